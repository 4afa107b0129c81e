/*
 * Runs statements on one libpq connection so that a failure inside a transaction undoes only that
 * statement. run() sends, in one pipeline, a pending BEGIN, a pending clock setting, a savepoint,
 * the caller's steps and the savepoint's release. It reads one result per step. On the first
 * failure it rolls back to the savepoint, or the whole transaction when this run sent its BEGIN.
 * execute() wraps simple-protocol text in the same savepoint, and executeDirect() sends text bare.
 * The beginPending_ and clockPending_ flags hold BEGIN and the clock back until the next
 * statement.
 */
#include "platform/db/postgres/PostgresSession.h"

#include "platform/db/DatabaseError.h"

#include <libpq-fe.h>

namespace platform::db::postgres {
namespace {

constexpr const char* kStatementSavepoint = "SAVEPOINT ss_statement";
constexpr const char* kReleaseStatement = "RELEASE SAVEPOINT ss_statement";
constexpr const char* kUndoStatement = "ROLLBACK TO SAVEPOINT ss_statement; RELEASE SAVEPOINT ss_statement";

bool failed(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_FATAL_ERROR || status == PGRES_BAD_RESPONSE || status == PGRES_PIPELINE_ABORTED;
}

PostgresSession::Sender simpleStep(const char* sql) {
    // Pipeline mode accepts only extended-protocol sends, so fixed text also goes through
    // PQsendQueryParams. sql is kept by pointer, which suits the string literals passed here.
    return [sql](PGconn* c) { return PQsendQueryParams(c, sql, 0, nullptr, nullptr, nullptr, nullptr, 0); };
}

}  // namespace

void ResultDeleter::operator()(pg_result* result) const { PQclear(result); }

PostgresSession::PostgresSession(const std::string& conninfo) {
    // Defaults first: what the connection string says overrides them. A
    // server that does not answer is given up after a while, not waited for.
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "ss_talo", conninfo.c_str(), nullptr};
    // The final 1 reads the dbname value as a full connection string or URI, which is how
    // conninfo's settings come to override the defaults.
    connection_ = PQconnectdbParams(keywords, values, 1);
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
        std::string message = connection_ ? PQerrorMessage(connection_) : "out of memory";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        // Freed here because no destructor runs for a constructor that throws.
        PQfinish(connection_);
        connection_ = nullptr;
        throw DatabaseError("ORA-12541: cannot connect to the database server: " + message);
    }
    PQsetClientEncoding(connection_, "UTF8");
    // The server's notices (a long column name shortened, an object already
    // there) are for administrators; a workstation's standard error is no place for them.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PostgresSession::~PostgresSession() { PQfinish(connection_); }

bool PostgresSession::inTransaction() const {
    // A BEGIN not yet sent counts, so the statement that will carry it is already wrapped in a
    // savepoint.
    return beginPending_ || PQtransactionStatus(connection_) != PQTRANS_IDLE;
}

void PostgresSession::beginNow() {
    if (!beginPending_) return;
    executeDirect("BEGIN");
    beginPending_ = false;
}

bool PostgresSession::dropPendingBegin() {
    const bool pending = beginPending_;
    beginPending_ = false;
    return pending;
}

bool PostgresSession::transactionFailed() const { return PQtransactionStatus(connection_) == PQTRANS_INERROR; }

void PostgresSession::failConnection(const std::string& sql) const {
    throw DatabaseError(connectionLostMessage(PQerrorMessage(connection_)), sql);
}

std::vector<Result> PostgresSession::run(const std::vector<Sender>& steps, StatementAction action,
                                         const std::string& sql) {
    const bool begins = beginPending_;
    const bool guarded = inTransaction();
    std::vector<Sender> all;
    if (begins) all.push_back(simpleStep("BEGIN"));
    // Copied so the pointer the clock step sends stays valid, and so the value sent can be
    // compared with clock_ afterwards.
    std::string clock = clock_;
    const char* clockValue = clock.c_str();
    if (clockPending_)
        all.push_back([&](PGconn* c) {
            return PQsendQueryParams(c, "select set_config('ss.sysdate', $1, false)", 1, nullptr, &clockValue, nullptr,
                                     nullptr, 0);
        });
    // Index of the caller's first step among the results. Example: a pending BEGIN, a pending
    // clock and one step send BEGIN, set_config, SAVEPOINT, step, RELEASE, so first is 3.
    const std::size_t first = all.size() + (guarded ? 1 : 0);
    if (guarded) all.push_back(simpleStep(kStatementSavepoint));
    all.insert(all.end(), steps.begin(), steps.end());
    if (guarded) all.push_back(simpleStep(kReleaseStatement));

    if (!PQenterPipelineMode(connection_)) failConnection(sql);
    for (const Sender& send : all)
        if (!send(connection_)) failConnection(sql);
    if (!PQpipelineSync(connection_)) failConnection(sql);

    std::vector<Result> results;
    for (std::size_t k = 0; k < all.size(); ++k) {
        // In pipeline mode a null ends each step's results. Only the last result is kept, and a
        // step with none means the connection broke.
        Result last;
        while (PGresult* r = PQgetResult(connection_)) last.reset(r);
        if (!last) failConnection(sql);
        results.push_back(std::move(last));
    }
    Result sync(PQgetResult(connection_));
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(connection_))
        failConnection(sql);

    for (std::size_t k = 0; k < results.size(); ++k) {
        if (!failed(results[k].get())) continue;
        if (PQresultStatus(results[k].get()) == PGRES_PIPELINE_ABORTED) continue;  // reported by the step before
        const std::string message = oracleMessage(results[k].get(), action);
        if (PQstatus(connection_) != CONNECTION_OK) failConnection(sql);
        // A transaction this statement began holds nothing else: it ends.
        const char* undoText = begins ? "ROLLBACK" : guarded && k >= first ? kUndoStatement : nullptr;
        // The undo text chosen just above is ROLLBACK when this run sent BEGIN. It is the
        // savepoint undo only for a failure at or after the first caller step. It is nothing for
        // an earlier failure, where no savepoint exists yet.
        beginPending_ = false;
        if (undoText) {
            Result undo(PQexec(connection_, undoText));
            if (failed(undo.get())) throw DatabaseError(message + "\n" + PQresultErrorMessage(undo.get()), sql);
        }
        throw DatabaseError(message, sql);
    }
    beginPending_ = false;
    // Reached only when nothing failed, so a run that threw leaves the clock pending for the next
    // statement. It is cleared only if the value sent is still clock_.
    if (clockPending_ && clock == clock_) clockPending_ = false;
    // Continuing the example: erasing three results leaves step and RELEASE, and resizing to
    // steps.size() drops RELEASE.
    results.erase(results.begin(), results.begin() + static_cast<std::ptrdiff_t>(first));
    results.resize(steps.size());
    return results;
}

void PostgresSession::execute(const std::string& sql) {
    // run() with no steps sends the pending clock together with any pending BEGIN and clears that
    // BEGIN, so beginNow() then has nothing to send.
    if (clockPending_) run({}, StatementAction::Other, sql);
    beginNow();
    const bool guarded = inTransaction();
    // The newline ends a trailing line comment of the text.
    const std::string text = guarded ? std::string(kStatementSavepoint) + ";\n" + sql + "\n;" + kReleaseStatement : sql;
    Result result(PQexec(connection_, text.c_str()));
    if (!result) failConnection(sql);
    if (!failed(result.get())) return;
    const std::string message = oracleMessage(result.get(), StatementAction::Other);
    if (PQstatus(connection_) != CONNECTION_OK) failConnection(sql);
    // The undo's result is discarded; the statement's own error is thrown either way.
    if (guarded) Result undo(PQexec(connection_, kUndoStatement));
    throw DatabaseError(message, sql);
}

void PostgresSession::executeDirect(const std::string& sql) {
    Result result(PQexec(connection_, sql.c_str()));
    if (!result) failConnection(sql);
    if (failed(result.get())) {
        if (PQstatus(connection_) != CONNECTION_OK) failConnection(sql);
        throw DatabaseError(oracleMessage(result.get(), StatementAction::Other), sql);
    }
}

void PostgresSession::setClock(std::string fixedMoment) {
    clock_ = std::move(fixedMoment);
    clockSet_ = true;
    clockPending_ = true;
}

void PostgresSession::clockMayBeUndone() {
    // Nothing is resent before the first setClock(), when no clock could have been undone.
    if (clockSet_) clockPending_ = true;
}

}  // namespace platform::db::postgres
