/*
 * Opens the hospital database for the host and creates the demo SQLite file when that file is
 * asked for and missing. openHospitalDatabase sends server locations straight to
 * platform::db::openDatabase. For a file path, it either refuses a missing file or calls
 * createDemoDatabase first. Both routes call schema::attach before returning the database.
 * Failures surface as std::runtime_error through fail or as exceptions from the database layer.
 */
#include "host/DatabaseOpening.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

namespace host {

namespace {

// [[noreturn]] lets callers use it like a throw statement after a condition.
[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

}  // namespace

QString defaultDemoDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("demo-hospital.db"));
}

void createDemoDatabase(const QString& path)
{
    // Refusing an existing path keeps the rename below from replacing a database already there.
    if (QFileInfo::exists(path))
        fail(QStringLiteral("%1 exists already").arg(path));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("Cannot create the folder %1").arg(folder));

    // The file is built under a sibling name and renamed only when complete, so the final path
    // never names a half-built database; demo-hospital.db, for example, is built as
    // demo-hospital.db.building.
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);  // the remains of an interrupted earlier attempt
    try {
        auto db = platform::db::Database::openSqlite(QFile::encodeName(building).toStdString());
        schema::createSchema(*db);
        schema::attach(*db);
        schema::demo::generate(*db);
    } catch (...) {
        QFile::remove(building);
        throw;
    }
    // db goes out of scope at the end of the try block, before the file is renamed.
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        fail(QStringLiteral("Cannot move the new demo database to %1").arg(path));
    }
}

std::unique_ptr<platform::db::Database> openHospitalDatabase(const QString& path, bool createDemoIfMissing)
{
    // A server database is prepared by its administrator (hisdb --init).
    if (platform::db::isServerLocation(path.toStdString())) {
        auto db = platform::db::openDatabase(path.toStdString());
        schema::attach(*db);
        return db;
    }
    if (!QFileInfo::exists(path)) {
        if (!createDemoIfMissing)
            fail(QStringLiteral("The database %1 does not exist").arg(path));
        createDemoDatabase(path);
    }
    platform::db::OpenOptions options;
    // By now the file exists; with createIfMissing off, a path that vanished in between fails to
    // open instead of being created anew.
    options.createIfMissing = false;
    auto db = platform::db::Database::openSqlite(QFile::encodeName(path).toStdString(), options);
    schema::attach(*db);
    return db;
}

}  // namespace host
