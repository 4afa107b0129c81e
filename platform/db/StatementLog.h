#pragma once

// The support log of statements: one line per statement, the SQL as the
// backend runs it followed by its parameters.

#include "platform/db/Value.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

using StatementLogSink = std::function<void(const std::string& line)>;

// The sink SS_SQL_LOG names: a file path (appended to; created readable by
// its owner only, as it holds patients' values), or "-" for standard error;
// empty when the variable is not set.
StatementLogSink statementLogFromEnvironment();

// The parameters of an Oracle-dialect statement whose values must not be
// logged: those whose names mark them as passwords or name a secret column
// (upper-case), and those written to or compared with a secret column
// (MM0000 = :NEW, INSERT INTO T (MM0000) VALUES (:X)). Upper-case names.
std::set<std::string> secretParameters(std::string_view sql, const std::set<std::string>& secretColumns);

// Whether a parameter's name (upper-case) marks it as secret.
bool isSecretName(const std::string& upperName, const std::set<std::string>& secretColumns);

// "<sql> -- A='text', B=12, C=NULL", the values of `secret` ones masked.
std::string statementLogLine(std::string_view sql, const std::vector<std::pair<std::string, const Value*>>& params,
                             const std::set<std::string>& secret);

}  // namespace platform::db
