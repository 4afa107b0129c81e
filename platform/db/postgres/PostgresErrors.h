#pragma once

// The server's errors in the form the forms expect: the Oracle error number
// and text a hospital's Oracle server gives for the same fault (a unique
// key, a value too large, a missing value, a bad number, a lock held too
// long ...), so that messages and the code that reads them stay the same on
// both backends. Errors without an Oracle counterpart keep the server's text.

#include <string>

struct pg_result;

namespace platform::db::postgres {

// What the failing statement did, for the errors Oracle words by statement.
enum class StatementAction { Other, Insert, Update };

std::string oracleMessage(const pg_result* result, StatementAction action);

// A connection-level failure (no result): the server went away.
std::string connectionLostMessage(const std::string& libpqMessage);

}  // namespace platform::db::postgres
