#pragma once

#include "platform/db/Value.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::db {

class Database;

enum class ParamDirection { In, Out, InOut };

struct ProcedureParam {
    std::string name;  // as declared; matched case-insensitively
    ParamDirection direction = ParamDirection::In;
};

// The named parameters of one procedure call. Keys are upper-case names.
class ProcedureArgs {
public:
    const Value& in(const std::string& name) const;     // NULL when not given
    void setOut(const std::string& name, Value value);
    Value& operator[](const std::string& name);
    const std::map<std::string, Value>& all() const { return values_; }

private:
    std::map<std::string, Value> values_;
};

// A stand-in for a stored procedure of the hospital schema. It runs on the
// calling connection, inside the caller's transaction, and reports business
// failures through its output parameters as the real one does; it throws
// DatabaseError only where the server would raise an error.
using ProcedureBody = std::function<void(Database&, ProcedureArgs&)>;

// A stand-in for a stored function, callable anywhere in SQL; a function
// registered with no arguments may be written without parentheses.
using FunctionBody = std::function<Value(Database&, const std::vector<Value>&)>;

struct ProcedureDef {
    std::vector<ProcedureParam> params;
    ProcedureBody body;
};

struct FunctionDef {
    int argCount = -1;  // -1: any number
    FunctionBody body;
};

}  // namespace platform::db
