#pragma once

// What the reference schema needs on a PostgreSQL server besides its tables,
// views and sequences: its stored functions as server functions (views and
// statements call them inside SQL, where no C++ stand-in can run), and its
// triggers. The stored procedures stay C++ stand-ins: they run on the
// caller's connection, in its transaction.

#include <string_view>

namespace platform::db {
class Database;
}

namespace schema::postgres {

// Before the views, which call them.
void createServerFunctions(platform::db::Database& db);
// Once the tables exist.
void createTriggers(platform::db::Database& db);

std::string_view serverFunctionsSql();
std::string_view triggersSql();

}  // namespace schema::postgres
