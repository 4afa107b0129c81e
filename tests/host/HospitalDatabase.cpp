/*
 * Builds a fresh in-memory SQLite database with the schema from schema::createSchema.
 */
#include "HospitalDatabase.h"

#include "schema/Schema.h"

namespace host::test_support {

std::unique_ptr<platform::db::Database> emptyHospitalDatabase()
{
    auto db = platform::db::Database::openSqlite(":memory:");
    schema::createSchema(*db);
    return db;
}

}  // namespace host::test_support
