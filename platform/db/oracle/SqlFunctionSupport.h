#pragma once

// Shared plumbing of the Oracle SQL functions: argument conversions with
// Oracle's rules and errors, results with Oracle's empty-is-NULL rule.

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::db::oracle {

struct SqlFunctionEnvironment;

// Thrown inside a function body; the wrapper reports it as the statement's error.
class SqlFunctionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
inline bool isNumeric(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::string oracleNumberText(double v);       // as Oracle prints a NUMBER: no trailing zeros, ".5"
std::string textOf(sqlite3_value* v);         // a number in Oracle's rendering; NULL as empty
std::optional<double> parseOracleNumber(std::string_view text);  // blanks around allowed
double numberOf(sqlite3_value* v);            // ORA-01722 for text that is no number
long long integerOf(sqlite3_value* v);        // truncated toward zero

// Rounds (or truncates) to `places` decimals on the decimal digits.
double decimalRound(double v, int places, bool truncate);
// TO_CHAR(number, model) for the models 9, 0, '.', ',', '$' and FM.
std::string formatOracleNumberModel(double v, std::string_view model);

void resultText(sqlite3_context* ctx, const std::string& text);  // empty text is NULL
void resultNumber(sqlite3_context* ctx, double v);                // integral values as INTEGER

// Registers fn under name; exceptions thrown by fn become the statement's error.
using SqlFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);
void defineFunction(sqlite3* db, const char* name, int argc, SqlFunctionBody fn, bool deterministic,
                    void* userData = nullptr);
void* functionUserData(sqlite3_context* ctx);

// Calendar of a Julian day in the server's local time.
struct CivilTime {
    int year, month, day, hour, minute, second;
};
CivilTime civilOf(double julian);
double julianOf(const CivilTime& t);
int daysInMonth(int year, int month);

void registerTextFunctions(sqlite3* db);
void registerNumberFunctions(sqlite3* db);
void registerDateFunctions(sqlite3* db, SqlFunctionEnvironment* environment);

}  // namespace platform::db::oracle
