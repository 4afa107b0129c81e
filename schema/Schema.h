#pragma once

#include <string>
#include <vector>

namespace platform::db { class Database; }

namespace schema {

// Creates every table, index, sequence, view and trigger of the reference
// hospital schema on an empty database, attaches the connection (see attach)
// and commits. Throws DatabaseError, leaving nothing behind, when an object
// already exists or a statement fails.
void createSchema(platform::db::Database& db);

// What every connection to a hospital database needs before use: the
// stand-ins for the stored functions and procedures, and the SQL functions
// the schema's own triggers and views call.
void attach(platform::db::Database& db);

// One readable line per problem: a missing table, column, view or sequence,
// or a view that does not open. Empty when the schema is complete.
std::vector<std::string> checkSchema(platform::db::Database& db);

}  // namespace schema
