#pragma once

// The database a test runs on, on the backend the run is for: the embedded
// SQLite, or the PostgreSQL server named by SS_TEST_PG (a conninfo) when the
// environment variable SS_TEST_BACKEND is "postgres". ctest runs the
// database suites once for each backend; without SS_TEST_PG the PostgreSQL
// run of a test is skipped, saying why.

#include "platform/db/Database.h"

#include <functional>
#include <memory>
#include <string>

namespace test_support {

enum class TestBackend { Sqlite, Postgres };

TestBackend backendUnderTest();
const char* backendName(TestBackend backend);  // "sqlite", "postgres"

// Why this run cannot happen: the PostgreSQL run without a server. Empty when it can.
std::string skipReason();

// A private database for one test, gone when this object is.
// - SQLite: an in-memory database (one connection), or a file in a
//   temporary folder when several connections are wanted.
// - PostgreSQL: a schema of its own on the test server; every connection
//   opened here works in it.
// Connections opened here must be closed before this object is destroyed.
class TestDatabase {
public:
    // An empty database.
    explicit TestDatabase(bool severalConnections = false);
    // A database holding the objects `build` creates on an empty one (and
    // commits). On PostgreSQL, where creating a whole schema takes seconds,
    // prepared schemas are kept on the server and handed out again, emptied of
    // rows and with their sequences restarted; `key` names what `build` makes
    // and must change whenever that changes.
    TestDatabase(const std::string& key, const std::function<void(platform::db::Database&)>& build,
                 bool severalConnections = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // A connection. On an in-memory SQLite database there is only one: the
    // first call hands it out, built, and later calls fail.
    std::unique_ptr<platform::db::Database> open(const platform::db::OpenOptions& options = {});

    // The database as the programs take it (hisdb, ss_host --db): the
    // conninfo, the file, or ":memory:", a database of its own each time.
    std::string location() const;

private:
    void useSqlite(bool severalConnections);

    struct Server;
    std::unique_ptr<Server> server_;                  // PostgreSQL: the connection that owns the schema
    std::unique_ptr<platform::db::Database> memory_;  // SQLite in memory, until open() hands it out
    std::string sqlitePath_;
    std::string conninfo_;
    std::string temporaryFolder_;
};

}  // namespace test_support
