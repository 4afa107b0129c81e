#pragma once

// The support log of statements: one line per statement, the SQL as the
// backend runs it followed by its parameters.

#include "platform/db/Value.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

using StatementLogSink = std::function<void(const std::string& line)>;

// The sink SS_SQL_LOG names: a file path (appended to), or "-" for standard
// error; empty when the variable is not set.
StatementLogSink statementLogFromEnvironment();

// "<sql> -- A='text', B=12, C=NULL". Values of parameters whose names mark
// them as passwords are masked.
std::string statementLogLine(std::string_view sql, const std::vector<std::pair<std::string, const Value*>>& params);

}  // namespace platform::db
