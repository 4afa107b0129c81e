#pragma once

namespace platform::db { class Database; }

namespace schema::routines {

// Installs the stand-ins for the schema's stored functions (SF_*) and
// procedures (SP_*) on one connection. Stored code is not kept in the
// database file, so every connection to a hospital database needs this.
void registerAll(platform::db::Database& db);

}  // namespace schema::routines
