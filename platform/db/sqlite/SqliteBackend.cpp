/*
 * Opens a SQLite file and adapts it to the Oracle-dialect layer. Statements are translated for
 * SQLite and prepared one at a time, and registered functions and sequences are wired into the
 * connection. Sequence numbers taken in a transaction must survive its rollback. So begin() sets a
 * savepoint right after BEGIN IMMEDIATE, and rollback() rolls back to that savepoint, re-applies
 * the taken numbers and commits. Commits and the re-applying rollback paths then call
 * forgetTaken().
 */
#include "platform/db/sqlite/SqliteBackend.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/sqlite/SqliteStatement.h"
#include "platform/db/sqlite/SqliteValues.h"

#include <sqlite3.h>

#include <strings.h>
#include <cctype>
#include <vector>

namespace platform::db::sqlite {
namespace {

// Marks the start of the work of a transaction, so a rollback can undo the
// work yet keep the write lock while it re-applies the sequence numbers taken.
constexpr const char* kWorkSavepoint = "SS_TRANSACTION_WORK";

bool mentionsNextval(const std::string& sql) {
    static const char kWord[] = "nextval";
    const std::size_t n = sizeof kWord - 1;
    // Matches nextval anywhere in the text, ignoring case, even inside a literal or a longer name.
    for (std::size_t i = 0; i + n <= sql.size(); ++i)
        if (strncasecmp(sql.data() + i, kWord, n) == 0) return true;
    return false;
}

void callFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    auto* body = static_cast<BackendFunction*>(sqlite3_user_data(context));
    try {
        std::vector<Value> args;
        args.reserve(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i) appendValue(args, argv[i]);
        setResult(context, (*body)(args));
    } catch (const std::exception& e) {
        // A C++ exception becomes an SQL error carrying its message, instead of passing through
        // SQLite.
        sqlite3_result_error(context, e.what(), -1);
    }
}

void destroyFunction(void* body) { delete static_cast<BackendFunction*>(body); }

// The server's words for the naming errors a statement can make.
std::string oracleMessage(const std::string& message) {
    static const std::string kNoColumn = "no such column: ";
    // Example: "no such column: t.a" becomes ORA-00904: "T"."A": invalid identifier.
    if (message.rfind(kNoColumn, 0) == 0) {
        std::string name = "\"";
        for (char c : message.substr(kNoColumn.size()))
            name += c == '.' ? std::string("\".\"") : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        return "ORA-00904: " + name + "\": invalid identifier";
    }
    if (message.rfind("no such table: ", 0) == 0) return "ORA-00942: table or view does not exist";
    return message;
}

}  // namespace

SqliteBackend::SqliteBackend(const std::string& path, int busyTimeoutMs, bool createIfMissing) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (createIfMissing) flags |= SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &connection_, flags, nullptr) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, so it is closed here before
        // throwing.
        std::string message = connection_ ? sqlite3_errmsg(connection_) : "out of memory";
        sqlite3_close(connection_);
        throw DatabaseError(message + ": " + path);
    }
    try {
        sqlite3_extended_result_codes(connection_, 1);
        sqlite3_busy_timeout(connection_, busyTimeoutMs);
        // WAL journaling is not applied to an in-memory database.
        if (path != ":memory:") executeScript(connection_, "PRAGMA journal_mode=WAL");
        executeScript(connection_, "PRAGMA foreign_keys=ON");
        SqliteSequences::createTable(connection_);
    } catch (...) {
        sqlite3_close(connection_);
        throw;
    }
    sequences_ = std::make_unique<SqliteSequences>(connection_);
    now_ = [] { return QDateTime::currentDateTime(); };
    // Reads now_ on each call, so a later setClock() takes effect without configuring the
    // connection again.
    environment_.nowSeconds = [this] { return dateSecondsOf(now_()); };
    environment_.nextval = [this](const std::string& name) { return sequences_->nextval(name); };
    environment_.currval = [this](const std::string& name) { return sequences_->currval(name); };
    oracle::configureForOracle(connection_, &environment_);
}

SqliteBackend::~SqliteBackend() {
    sqlite3_close_v2(connection_);
}

oracle::Translation SqliteBackend::translate(std::string_view oracleSql, const oracle::TranslationContext& context) {
    return oracle::translateForSqlite(oracleSql, context);
}

std::unique_ptr<BackendStatement> SqliteBackend::prepare(const std::string& backendSql) {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // The length counts the terminating NUL, and tail is set to the text after the first
    // statement.
    if (sqlite3_prepare_v3(connection_, backendSql.c_str(), static_cast<int>(backendSql.size() + 1),
                           SQLITE_PREPARE_PERSISTENT, &statement, &tail) != SQLITE_OK)
        throw DatabaseError(oracleMessage(sqlite3_errmsg(connection_)), backendSql);
    // Text with no statement in it, such as only blanks or a comment, yields no statement object.
    if (!statement) throw DatabaseError("ORA-00900: invalid SQL statement", backendSql);
    while (tail && (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';')) ++tail;
    // Anything but blanks and semicolons after the first statement means a second statement, which
    // is refused.
    if (tail && *tail) {
        sqlite3_finalize(statement);
        throw DatabaseError("ORA-00933: SQL command not properly ended", backendSql);
    }
    return std::make_unique<SqliteStatement>(connection_, statement, mentionsNextval(backendSql));
}

void SqliteBackend::executeNative(std::string_view backendSql) { executeScript(connection_, backendSql); }

void SqliteBackend::begin() {
    // IMMEDIATE takes the write lock at once. If the work savepoint cannot be set, the transaction
    // is rolled back so none is left half-begun.
    executeScript(connection_, "BEGIN IMMEDIATE");
    try {
        executeScript(connection_, std::string("SAVEPOINT ") + kWorkSavepoint);
    } catch (...) {
        executeScript(connection_, "ROLLBACK");
        throw;
    }
}

void SqliteBackend::commit() {
    executeScript(connection_, "COMMIT");
    sequences_->forgetTaken();
}

void SqliteBackend::rollback() {
    // Without numbers to keep, a plain rollback ends the transaction. Otherwise the rollback goes
    // only to the work savepoint. That keeps the transaction and its write lock, so the numbers
    // can be re-applied and committed before another writer acts.
    if (!sequences_->hasNumbersToKeep()) {
        executeScript(connection_, "ROLLBACK");
        return;
    }
    try {
        executeScript(connection_, std::string("ROLLBACK TO ") + kWorkSavepoint);
        sequences_->reapplyTaken();
        executeScript(connection_, "COMMIT");
        sequences_->forgetTaken();
    } catch (...) {
        sequences_->forgetTaken();
        // Ends any transaction still open through sqlite3_exec, which returns a code instead of
        // throwing over the first error.
        if (!sqlite3_get_autocommit(connection_)) sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteBackend::inTransaction() const { return sqlite3_get_autocommit(connection_) == 0; }

void SqliteBackend::recoverAfterEngineRollback() {
    // Opens a new transaction of its own, re-applies the numbers taken, and commits them.
    if (!sequences_->hasNumbersToKeep()) return;
    try {
        executeScript(connection_, "BEGIN IMMEDIATE");
        sequences_->reapplyTaken();
        executeScript(connection_, "COMMIT");
    } catch (const DatabaseError&) {
        // The numbers cannot be kept: nothing more can be done for them here.
        if (!sqlite3_get_autocommit(connection_)) sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    // The numbers are forgotten whether or not they could be written.
    sequences_->forgetTaken();
}

void SqliteBackend::savepoint(const std::string& name) { executeScript(connection_, "SAVEPOINT " + name); }

void SqliteBackend::rollbackToSavepoint(const std::string& name) {
    executeScript(connection_, "ROLLBACK TO " + name);
    // Numbers taken since the savepoint are re-applied, and the savepoint is then released, so it
    // no longer exists afterwards.
    sequences_->reapplyTaken();
    executeScript(connection_, "RELEASE " + name);
}

void SqliteBackend::releaseSavepoint(const std::string& name) { executeScript(connection_, "RELEASE " + name); }

void SqliteBackend::registerFunction(const std::string& upperName, int argCount, BackendFunction body) {
    // SQLite owns the copy from here on and frees it when the function is
    // replaced, when registering fails, or when the connection closes.
    auto* owned = new BackendFunction(std::move(body));
    if (sqlite3_create_function_v2(connection_, upperName.c_str(), argCount, SQLITE_UTF8, owned, callFunction,
                                   nullptr, nullptr, destroyFunction) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(connection_), upperName);
}

// Replaces the time source that nowSeconds reads.
void SqliteBackend::setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

}  // namespace platform::db::sqlite
