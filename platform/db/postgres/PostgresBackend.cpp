/*
 * Runs the backend over one PostgreSQL session: translation goes to translateForPostgres,
 * statements become named server-side prepared statements, and transaction control is passed to
 * the session. begin only marks a BEGIN to go out with the next statement, so commit or rollback
 * with nothing run just drop that pending begin and send nothing. After any rollback the session
 * is told its clock may be undone. Registering functions and setClock do nothing; only a fixed
 * clock is handed on.
 */
#include "platform/db/postgres/PostgresBackend.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/postgres/PostgresRuntime.h"
#include "platform/db/postgres/PostgresStatement.h"
#include "platform/db/postgres/PostgresTranslation.h"

namespace platform::db::postgres {

PostgresBackend::PostgresBackend(const std::string& conninfo, int lockTimeoutMs) : session_(conninfo) {
    // The session is prepared with the lock timeout before any statement runs.
    prepareSession(session_, lockTimeoutMs);
}

oracle::Translation PostgresBackend::translate(std::string_view oracleSql, const oracle::TranslationContext& context) {
    return translateForPostgres(oracleSql, context);
}

std::unique_ptr<BackendStatement> PostgresBackend::prepare(const std::string& backendSql) {
    // The counter rises on every prepare, giving names ss_1, ss_2 and so on, distinct for this
    // backend object.
    return std::make_unique<PostgresStatement>(session_, "ss_" + std::to_string(++statementCount_), backendSql);
}

void PostgresBackend::executeNative(std::string_view backendSql) { session_.execute(std::string(backendSql)); }

void PostgresBackend::begin() { session_.beginWithNextStatement(); }

// A transaction the server has aborted ends in a rollback, reported as one.
void PostgresBackend::commit() {
    // A BEGIN still pending means nothing reached the server, so there is nothing to end.
    if (session_.dropPendingBegin()) return;
    // Read before COMMIT, since PostgreSQL ends an aborted transaction by rolling it back on
    // COMMIT.
    const bool aborted = session_.transactionFailed();
    session_.executeDirect("COMMIT");
    if (aborted) {
        session_.clockMayBeUndone();
        throw DatabaseError("ORA-02091: transaction rolled back", "COMMIT");
    }
}

void PostgresBackend::rollback() {
    if (session_.dropPendingBegin()) return;
    session_.executeDirect("ROLLBACK");
    session_.clockMayBeUndone();
}

void PostgresBackend::savepoint(const std::string& name) {
    // A savepoint needs an open transaction, so a pending BEGIN is sent at once.
    session_.beginNow();
    session_.executeDirect("SAVEPOINT " + name);
}

void PostgresBackend::rollbackToSavepoint(const std::string& name) {
    // PostgreSQL keeps a savepoint after rolling back to it; the RELEASE in the same text drops it
    // too.
    session_.executeDirect("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    session_.clockMayBeUndone();
}

void PostgresBackend::releaseSavepoint(const std::string& name) { session_.executeDirect("RELEASE SAVEPOINT " + name); }

// Stand-ins written in C++ cannot run inside the server: the schema installs
// server functions of the same names instead.
void PostgresBackend::registerFunction(const std::string&, int, BackendFunction) {}

// SYSDATE is the server's clock, unless a fixed moment is set.
void PostgresBackend::setClock(std::function<QDateTime()>) {}

void PostgresBackend::setFixedClock(const std::optional<QDateTime>& fixedNow) {
    // The fixed moment is formatted to whole seconds; with none set an empty string is passed.
    session_.setClock(fixedNow ? fixedNow->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()
                               : std::string());
}

}  // namespace platform::db::postgres
