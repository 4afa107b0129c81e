/*
 * Gives each test a private database on the backend chosen by SS_TEST_BACKEND: a SQLite database
 * in memory or in a temporary folder, or a schema of its own on the PostgreSQL server named by
 * SS_TEST_PG. A Server holds one libpq administrative connection that creates, locks, resets or
 * drops that schema, and every connection open() hands out reaches it through the search_path in
 * the conninfo. Prepared schemas are pooled by key: a slot is claimed with a session advisory lock
 * held while the Server lives, and it is reused when its recorded object count still matches,
 * otherwise rebuilt and recounted.
 */
#include "tests/support/TestDatabase.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>

namespace test_support {
namespace {

// An unset variable and an empty one both give an empty string, so callers test only for
// emptiness.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Runs administrative SQL on the test server; answers the first value.
std::string adminValue(PGconn* connection, const std::string& sql) {
    // Success is either a row-returning query or a plain command; anything else throws with the
    // server's message and at most 200 characters of the SQL.
    PGresult* result = PQexec(connection, sql.c_str());
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error("test server: " + message + " in: " + sql.substr(0, 200));
    }
    // No rows or a NULL first value both give an empty string, which is what a schema without a
    // comment yields in the pool.
    std::string value = PQntuples(result) > 0 && !PQgetisnull(result, 0, 0) ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    return value;
}

std::string schemaConninfo(const std::string& schema) {
    // The options clause sets search_path at connect time, so unqualified names resolve into the
    // schema; for example "ss_test_42_1" gives the SS_TEST_PG conninfo followed by
    // options='-csearch_path=ss_test_42_1'.
    return environment("SS_TEST_PG") + " options='-csearch_path=" + schema + "'";
}

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The objects of a prepared schema: tables, views, sequences, indexes,
// functions and triggers. A test that made or dropped one leaves the schema
// unfit to hand out again.
std::string objectCountSql(const std::string& schema) {
    // The three counts are summed into one number, which the pool compares as text with the
    // schema's comment.
    return "SELECT (SELECT count(*) FROM pg_class WHERE relnamespace = " + quoted(schema)
           + "::regnamespace)"
             " + (SELECT count(*) FROM pg_proc WHERE pronamespace = "
           + quoted(schema)
           + "::regnamespace)"
             " + (SELECT count(*) FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
             "    WHERE c.relnamespace = "
           + quoted(schema) + "::regnamespace)";
}

// Empties the tables that hold rows and restarts every sequence.
std::string resetSql(const std::string& schema) {
    const std::string space = quoted(schema) + "::regnamespace";
    // Only tables found holding rows are truncated, together in one statement with CASCADE; when
    // none has rows, no TRUNCATE runs at all.
    return "DO $$ DECLARE r record; filled text[] := '{}'; has_rows boolean; BEGIN"
           " FOR r IN SELECT oid::regclass AS t FROM pg_class WHERE relnamespace = "
           + space
           + " AND relkind = 'r' LOOP"
             "  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s)', r.t) INTO has_rows;"
             "  IF has_rows THEN filled := filled || r.t::text; END IF;"
             " END LOOP;"
             " IF cardinality(filled) > 0 THEN EXECUTE 'TRUNCATE ' || array_to_string(filled, ', ') || ' CASCADE'; END "
             "IF;"
             " FOR r IN SELECT oid::regclass AS s FROM pg_class WHERE relnamespace = "
           + space
           + " AND relkind = 'S' LOOP"
             "  EXECUTE format('ALTER SEQUENCE %s RESTART', r.s);"
             " END LOOP; END $$";
}

// Without a server, the PostgreSQL run of a suite skips every test. The
// marker makes ctest count the tests as skipped, not passed.
class ServerRequirement : public ::testing::Environment {
public:
    void SetUp() override {
        const std::string why = skipReason();
        // Skipping in a global environment's SetUp skips every test of the program.
        if (!why.empty()) GTEST_SKIP() << "[  SKIPPED ] " << why;
    }
};

// Registration happens during static initialization, so the check runs before any test without
// tests calling it.
[[maybe_unused]] ::testing::Environment* const kServerRequirement =
    ::testing::AddGlobalTestEnvironment(new ServerRequirement);

}  // namespace

TestBackend backendUnderTest() {
    return environment("SS_TEST_BACKEND") == "postgres" ? TestBackend::Postgres : TestBackend::Sqlite;
}

const char* backendName(TestBackend backend) { return backend == TestBackend::Postgres ? "postgres" : "sqlite"; }

std::string skipReason() {
    if (backendUnderTest() == TestBackend::Postgres && environment("SS_TEST_PG").empty())
        return "the PostgreSQL run needs a test server: set SS_TEST_PG to its conninfo (./run test starts one)";
    return {};
}

// The administrative connection of one test: it owns the test's schema, by
// creating it, or by holding the session lock of a prepared one.
struct TestDatabase::Server {
    PGconn* connection = nullptr;
    std::string schema;
    bool dropAtEnd = true;

    // Setting client_min_messages to warning keeps notices, such as those from DROP SCHEMA IF
    // EXISTS on a missing schema, out of the test output.
    Server() {
        connection = PQconnectdb(environment("SS_TEST_PG").c_str());
        if (PQstatus(connection) != CONNECTION_OK) {
            const std::string message = PQerrorMessage(connection);
            PQfinish(connection);
            throw std::runtime_error("cannot reach the test server SS_TEST_PG: " + message);
        }
        adminValue(connection, "SET client_min_messages = warning");
    }
    ~Server() {
        // Pooled schemas clear dropAtEnd so they survive for the next test; closing the connection
        // below also releases the session advisory lock on the slot.
        if (dropAtEnd && !schema.empty()) {
            try {
                adminValue(connection, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
            } catch (const std::exception&) {
                // a leftover schema of a private test server does no harm
            }
        }
        PQfinish(connection);
    }
};

void TestDatabase::useSqlite(bool severalConnections) {
    if (!severalConnections) {
        memory_ = platform::db::Database::openSqlite(":memory:");
        return;
    }
    // The folder outlives the QTemporaryDir object; the destructor removes it.
    QTemporaryDir folder;
    folder.setAutoRemove(false);
    temporaryFolder_ = folder.path().toStdString();
    sqlitePath_ = temporaryFolder_ + "/his.db";
}

TestDatabase::TestDatabase(bool severalConnections) {
    if (backendUnderTest() == TestBackend::Sqlite) {
        useSqlite(severalConnections);
        return;
    }
    // The process id and a per-process counter keep schema names distinct within a run and between
    // processes sharing the server.
    static int counter = 0;
    server_ = std::make_unique<Server>();
    server_->schema = "ss_test_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    adminValue(server_->connection, "DROP SCHEMA IF EXISTS " + server_->schema + " CASCADE");
    adminValue(server_->connection, "CREATE SCHEMA " + server_->schema);
    conninfo_ = schemaConninfo(server_->schema);
}

TestDatabase::TestDatabase(const std::string& key, const std::function<void(platform::db::Database&)>& build,
                           bool severalConnections) {
    if (backendUnderTest() == TestBackend::Sqlite) {
        useSqlite(severalConnections);
        if (memory_) {
            build(*memory_);
        } else {
            // For a SQLite file, build runs on its own connection, which is closed before the
            // constructor returns.
            auto db = open();
            build(*db);
        }
        return;
    }
    server_ = std::make_unique<Server>();
    server_->dropAtEnd = false;
    PGconn* admin = server_->connection;
    // Slots are tried from 0 upward until a lock is won; slots held by other processes are
    // skipped, with no upper bound.
    for (int slot = 0;; ++slot) {
        const std::string schema = "ss_pool_" + key + "_" + std::to_string(slot);
        if (adminValue(admin, "SELECT pg_try_advisory_lock(hashtext(" + quoted(schema) + "))") != "t") continue;
        server_->schema = schema;
        conninfo_ = schemaConninfo(schema);
        const std::string recorded =
            adminValue(admin, "SELECT obj_description(to_regnamespace(" + quoted(schema) + "), 'pg_namespace')");
        // A test that created or dropped an object changes the count, so the schema is rebuilt
        // rather than reset.
        if (!recorded.empty() && recorded == adminValue(admin, objectCountSql(schema))) {
            adminValue(admin, resetSql(schema));
            return;
        }
        adminValue(admin, "DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        adminValue(admin, "CREATE SCHEMA " + schema);
        {
            auto db = open();
            build(*db);
        }
        // The count is recorded only after build finishes, so an interrupted build leaves no
        // comment and the slot is rebuilt next time.
        adminValue(admin, "COMMENT ON SCHEMA " + schema + " IS " + quoted(adminValue(admin, objectCountSql(schema))));
        return;
    }
}

TestDatabase::~TestDatabase() {
    // The in-memory connection closes first, then the Server drops the schema or releases its
    // lock, and only then is the folder removed.
    memory_.reset();
    server_.reset();
    if (!temporaryFolder_.empty()) QDir(QString::fromStdString(temporaryFolder_)).removeRecursively();
}

std::string TestDatabase::location() const {
    if (server_) return conninfo_;
    return sqlitePath_.empty() ? ":memory:" : sqlitePath_;
}

std::unique_ptr<platform::db::Database> TestDatabase::open(const platform::db::OpenOptions& options) {
    if (server_) return platform::db::Database::openPostgres(conninfo_, options);
    if (!sqlitePath_.empty()) return platform::db::Database::openSqlite(sqlitePath_, options);
    // open() moves memory_ out, leaving it null; reopening ":memory:" would give a new empty
    // database instead.
    if (!memory_) throw std::logic_error("an in-memory test database has one connection only");
    return std::move(memory_);
}

}  // namespace test_support
