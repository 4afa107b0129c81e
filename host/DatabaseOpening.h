#pragma once

#include <QString>

#include <memory>

namespace platform::db { class Database; }

namespace host {

// The demo database in the user's data folder, used when no --db is given.
QString defaultDemoDatabasePath();

// Opens the hospital database at path, ready for the module (the schema's
// stored-code stand-ins attached). path may name a PostgreSQL database (a
// postgresql:// URI or "host=... dbname=..."), which must hold the schema. A
// missing file is refused, except the default demo database, which is created
// with the reference schema and the demo data on first use: built beside its
// final place and renamed when complete, so a failed creation leaves nothing
// behind. Throws std::runtime_error or platform::db::DatabaseError with a
// readable message.
std::unique_ptr<platform::db::Database> openHospitalDatabase(const QString& path, bool createDemoIfMissing);

// Creates the reference schema with demo data in a new file at path.
void createDemoDatabase(const QString& path);

}  // namespace host
