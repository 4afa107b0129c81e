/*
 * Keeps a procedure call's named arguments in one map keyed by the upper-cased name, so a name
 * matches in any letter case.
 */
#include "platform/db/Routines.h"

#include "platform/db/oracle/SqlTokenizer.h"

namespace platform::db {

const Value& ProcedureArgs::in(const std::string& name) const {
    // A missing name reads as this shared NULL rather than adding an entry, so the const lookup
    // leaves the map unchanged.
    static const Value null;
    const auto found = values_.find(oracle::upper(name));
    return found == values_.end() ? null : found->second;
}

void ProcedureArgs::setOut(const std::string& name, Value value) { values_[oracle::upper(name)] = std::move(value); }

Value& ProcedureArgs::operator[](const std::string& name) { return values_[oracle::upper(name)]; }

}  // namespace platform::db
