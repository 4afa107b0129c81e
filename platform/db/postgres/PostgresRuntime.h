#pragma once

// The server side of the Oracle dialect: the schema ss_oracle with the
// functions and operators translated statements call. A connection installs
// it on first use (or upgrades an older one), which takes the right to create
// a schema in the database: the database's owner has it, so `hisdb --init`
// run by the owner prepares a new database for every workstation.

#include <string_view>

namespace platform::db::postgres {

class PostgresSession;

// Installs the runtime when the database lacks this version of it (told by a
// digest of its script, kept as the schema's comment), then sets the
// session up: the search path (the connection's own schema, then ss_oracle
// before the catalog, so its operators win), ISO dates, and how long a
// statement waits for another workstation's row lock.
void prepareSession(PostgresSession& session, int lockTimeoutMs);

// The installation script, in the order it runs, and its digest.
std::string_view runtimeText();
std::string_view runtimeNumbers();
std::string_view runtimeAggregates();
std::string_view runtimeDates();
std::string_view runtimeOperators();
std::string runtimeDigest();

}  // namespace platform::db::postgres
