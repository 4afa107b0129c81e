#pragma once

// One libpq connection and the way every statement runs on it. Oracle undoes
// a failed statement alone and keeps the transaction; PostgreSQL would abort
// the whole transaction. So inside a transaction each statement runs between
// a savepoint and its release, sent together in one pipeline (one round trip),
// and a failure rolls back to that savepoint only.

#include "platform/db/postgres/PostgresErrors.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace platform::db::postgres {

struct ResultDeleter {
    void operator()(pg_result* result) const;
};
using Result = std::unique_ptr<pg_result, ResultDeleter>;

class PostgresSession {
public:
    // conninfo: "host=... dbname=..." or a postgresql:// URI. Throws DatabaseError.
    explicit PostgresSession(const std::string& conninfo);
    ~PostgresSession();
    PostgresSession(const PostgresSession&) = delete;
    PostgresSession& operator=(const PostgresSession&) = delete;

    pg_conn* connection() const { return connection_; }

    // A transaction begins with the next statement, sent with it: when that
    // statement fails, the transaction it would have begun is not left open.
    void beginWithNextStatement() { beginPending_ = true; }
    // Sends a pending BEGIN now (before a savepoint, say).
    void beginNow();
    // Forgets a pending BEGIN (a commit or rollback with nothing run).
    bool dropPendingBegin();

    bool inTransaction() const;
    bool transactionFailed() const;  // the server aborted the open transaction

    // One protocol message (PQsend...); answers libpq's 1 for sent.
    using Sender = std::function<int(pg_conn*)>;
    // Runs the steps as one unit with the rules above; answers one result per
    // step. Throws DatabaseError with the Oracle-style message of the first
    // step that failed; `sql` names the statement in the error.
    std::vector<Result> run(const std::vector<Sender>& steps, StatementAction action, const std::string& sql);

    // Runs text in the simple protocol (several statements allowed), under
    // the same rules. Throws DatabaseError.
    void execute(const std::string& sql);
    // Runs text outside those rules (transaction control, savepoints).
    void executeDirect(const std::string& sql);

    // The server clock behind SYSDATE for this session: a fixed moment
    // ("YYYY-MM-DD HH24:MI:SS"), or the server's own time when empty.
    // Sent with the next statement, and again after a rollback undid it.
    void setClock(std::string fixedMoment);
    void clockMayBeUndone();

private:
    [[noreturn]] void failConnection(const std::string& sql) const;

    pg_conn* connection_ = nullptr;
    std::string clock_;
    bool clockSet_ = false;  // a clock was sent once: a rollback may have undone a later one
    bool clockPending_ = false;
    bool beginPending_ = false;
};

}  // namespace platform::db::postgres
