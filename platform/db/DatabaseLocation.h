#pragma once

// Where a hospital database is: a file of the embedded backend, or a
// PostgreSQL server given as a postgresql:// URI or a conninfo of key=value
// pairs ("host=db1 dbname=his"). The programs take either wherever they take
// a database.

#include "platform/db/Database.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::db {

bool isServerLocation(std::string_view location);

// Opens the database at `location`: a server connection, or the file as
// `options` say (created when missing unless createIfMissing is false).
std::unique_ptr<Database> openDatabase(const std::string& location, const OpenOptions& options = {});

// The location as it may be shown or logged: a server's database, user and
// host without its password; a file's path as given.
std::string displayLocation(const std::string& location);

}  // namespace platform::db
