/*
 * Implements Oracle sequences as rows of ORA_SEQUENCES (NAME, LAST_NUMBER, INCREMENT_BY). nextval
 * advances a row with one UPDATE ... RETURNING, records the result as this session's currval and,
 * inside an open transaction, also in taken_. After a rollback, reapplyTaken pushes LAST_NUMBER
 * forward again so no number is reissued. For example, with LAST_NUMBER 10 and INCREMENT_BY 1,
 * nextval returns 11; a rollback restores 10, and reapplyTaken sets it back to 11.
 */
#include "platform/db/sqlite/SqliteSequences.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/sqlite/SqliteStatement.h"

#include <sqlite3.h>

#include <memory>

namespace platform::db::sqlite {
namespace {

// Finalizes on every exit path, including the throws below.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

StatementPtr prepare(sqlite3* connection, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(connection), sql);
    return StatementPtr(statement);
}

}  // namespace

SqliteSequences::SqliteSequences(sqlite3* connection) : connection_(connection) {}

void SqliteSequences::createTable(sqlite3* connection) {
    executeScript(connection,
                  "CREATE TABLE IF NOT EXISTS ORA_SEQUENCES(NAME TEXT PRIMARY KEY, LAST_NUMBER INTEGER, "
                  "INCREMENT_BY INTEGER)");
}

long long SqliteSequences::nextval(const std::string& upperName) {
    const char* sql =
        "UPDATE ORA_SEQUENCES SET LAST_NUMBER = LAST_NUMBER + INCREMENT_BY WHERE NAME = ?1 RETURNING LAST_NUMBER";
    StatementPtr statement = prepare(connection_, sql);
    // SQLITE_STATIC is enough because upperName outlives the statement, which is finalized on
    // return.
    sqlite3_bind_text(statement.get(), 1, upperName.c_str(), -1, SQLITE_STATIC);
    const int rc = sqlite3_step(statement.get());
    // DONE on the first step means the UPDATE matched no row, so no such sequence exists.
    if (rc == SQLITE_DONE) throw DatabaseError("ORA-02289: sequence does not exist", upperName);
    if (rc != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(connection_), sql);
    const long long value = sqlite3_column_int64(statement.get(), 0);
    // Steps to DONE so that the UPDATE finishes before the statement is finalized.
    if (sqlite3_step(statement.get()) != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(connection_), sql);
    current_[upperName] = value;
    // With autocommit on, the update is already committed and cannot be undone, so only numbers
    // taken inside a transaction need keeping.
    if (!sqlite3_get_autocommit(connection_)) taken_[upperName] = value;
    return value;
}

long long SqliteSequences::currval(const std::string& upperName) const {
    const auto found = current_.find(upperName);
    if (found == current_.end())
        throw DatabaseError("ORA-08002: sequence " + upperName + ".CURRVAL is not yet defined in this session",
                            upperName);
    return found->second;
}

void SqliteSequences::reapplyTaken() {
    const char* sql =
        "UPDATE ORA_SEQUENCES SET LAST_NUMBER = ?2 WHERE NAME = ?1 AND "
        "((INCREMENT_BY >= 0 AND LAST_NUMBER < ?2) OR (INCREMENT_BY < 0 AND LAST_NUMBER > ?2))";
    StatementPtr statement = prepare(connection_, sql);
    for (const auto& [name, value] : taken_) {
        sqlite3_bind_text(statement.get(), 1, name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int64(statement.get(), 2, value);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(connection_), sql);
        // Resets so the same prepared statement can run for the next name; both parameters are
        // rebound each time.
        sqlite3_reset(statement.get());
    }
}

}  // namespace platform::db::sqlite
