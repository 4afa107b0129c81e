/*
 * Wraps one prepared SQLite statement behind BackendStatement, using zero-based parameter indexes
 * where SQLite binding is one-based. A caller binds, calls step until it answers false, then calls
 * reset before running again. When the statement takes sequence numbers and no transaction is
 * open, the first step opens a BEGIN IMMEDIATE transaction of its own. reset or the destructor
 * ends that transaction: it commits on success and otherwise rolls back.
 */
#include "platform/db/sqlite/SqliteStatement.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/oracle/SqlTokenizer.h"
#include "platform/db/sqlite/SqliteValues.h"

#include <sqlite3.h>

namespace platform::db::sqlite {

SqliteStatement::SqliteStatement(sqlite3* connection, sqlite3_stmt* statement, bool takesSequenceNumbers)
    : connection_(connection), statement_(statement), takesSequenceNumbers_(takesSequenceNumbers) {}

SqliteStatement::~SqliteStatement() {
    // A statement destroyed mid-run rolls its own transaction back.
    if (ownTransaction_) endOwnTransaction(false);
    sqlite3_finalize(statement_);
}

int SqliteStatement::parameterCount() const { return sqlite3_bind_parameter_count(statement_); }

std::string SqliteStatement::parameterName(int index) const {
    const char* name = sqlite3_bind_parameter_name(statement_, index + 1);
    // An anonymous "?" has no name; a named one keeps its prefix character, which the next line
    // drops, so ":id" goes to oracle::upper as "id".
    if (!name || !*name) return {};
    return oracle::upper(name + 1);
}

void SqliteStatement::bind(int index, const Value& value) {
    if (bindValue(statement_, index + 1, value) != SQLITE_OK) fail();
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement_); }

std::string SqliteStatement::columnName(int index) const {
    const char* name = sqlite3_column_name(statement_, index);
    return name ? name : "";
}

std::string SqliteStatement::columnDeclaredType(int index) const {
    const char* type = sqlite3_column_decltype(statement_, index);
    return type ? type : "";
}

bool SqliteStatement::isReadOnly() const { return sqlite3_stmt_readonly(statement_) != 0; }

bool SqliteStatement::step() {
    if (!started_) {
        started_ = true;
        // Autocommit on means no transaction is open; inside the caller's transaction the numbers
        // are kept through SqliteSequences instead.
        if (takesSequenceNumbers_ && sqlite3_get_autocommit(connection_)) {
            // IMMEDIATE takes the write lock before any number is taken.
            executeScript(connection_, "BEGIN IMMEDIATE");
            ownTransaction_ = true;
        }
    }
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        // The count is read at DONE, before any later statement on the connection changes it.
        changes_ = sqlite3_changes(connection_);
        return false;
    }
    fail();
}

void SqliteStatement::appendRow(std::vector<Value>& out) const { appendColumns(out, statement_); }

int SqliteStatement::changes() const { return changes_; }

void SqliteStatement::reset() {
    // sqlite3_reset reports the error of a failed last step, so a failed run ends its own
    // transaction with ROLLBACK.
    const bool completed = sqlite3_reset(statement_) == SQLITE_OK;
    if (ownTransaction_) endOwnTransaction(completed);
    started_ = false;
}

void SqliteStatement::endOwnTransaction(bool success) {
    ownTransaction_ = false;
    // A COMMIT that fails falls back to ROLLBACK, so the connection is not left inside a
    // transaction.
    if (!success || sqlite3_exec(connection_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteStatement::fail() {
    // The message is copied first because reset may run COMMIT or ROLLBACK, which replace SQLite's
    // error text.
    std::string message = sqlite3_errmsg(connection_);
    reset();
    throw DatabaseError(message, sqlite3_sql(statement_));
}

void executeScript(sqlite3* connection, std::string_view sql) {
    // The copy supplies the terminating zero that sqlite3_prepare_v2 with length -1 needs.
    std::string text(sql);
    const char* tail = text.c_str();
    while (*tail) {
        sqlite3_stmt* statement = nullptr;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(connection, tail, -1, &statement, &next) != SQLITE_OK)
            throw DatabaseError(sqlite3_errmsg(connection), text);
        tail = next;
        // A null statement with success means only whitespace or a comment was consumed.
        if (!statement) continue;  // whitespace or a comment
        int rc;
        // Any rows produced are stepped through and discarded.
        do rc = sqlite3_step(statement);
        while (rc == SQLITE_ROW);
        if (rc != SQLITE_DONE) {
            std::string message = sqlite3_errmsg(connection);
            sqlite3_finalize(statement);
            throw DatabaseError(message, text);
        }
        sqlite3_finalize(statement);
    }
}

}  // namespace platform::db::sqlite
