#pragma once

#include "platform/db/Routines.h"
#include "platform/db/Value.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db {

class Backend;
struct ResultRows;

using Params = std::vector<std::pair<std::string, Value>>;  // :NAME -> value, names without the colon

// Sets :name in `params` (stored upper-case), replacing an earlier value of
// the same name in any letter case.
void setParam(Params& params, const std::string& name, Value value);

struct OpenOptions {
    int busyTimeoutMs = 10000;  // another workstation's write lock: wait this long before failing
    bool createIfMissing = true;
};

// One connection to the hospital database. Transactions are implicit, as on
// the hospital's server: the first statement that writes (or locks rows with
// SELECT ... FOR UPDATE) after a commit or rollback begins one, and only
// Commit or Rollback (as calls or as the statement texts "Commit"/"Rollback"
// in any letter case, comments allowed) ends it. Reading begins nothing and
// holds no lock. Nothing commits on its own; destroying the connection rolls
// back what is open.
//
// A transaction that holds work which could not be undone (a rollback or the
// undo of a failed unit of work failed) is never committed: Commit then rolls
// it back and raises "ORA-02091: transaction rolled back". When the engine
// ends a transaction on its own after an error, the connection follows it.
//
// Statements are written in the Oracle dialect and translated once per
// distinct text (the translations are cached, bounded).
class Database {
public:
    // path ":memory:" opens a private in-memory database.
    static std::unique_ptr<Database> openSqlite(const std::string& path, const OpenOptions& options = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement that returns no rows; answers the rows affected.
    int execute(std::string_view sql, const Params& params = {});

    // Runs one statement and keeps its whole result in `rows` (when given);
    // answers the rows affected. Query and the cached data set run on it.
    int run(std::string_view sql, const Params& params, ResultRows* rows);

    // Runs `work` as one unit of the transaction: when `work` throws, what it
    // wrote is undone, the transaction's earlier work stays, the exception
    // passes on unchanged, and the caller decides whether to commit. A unit
    // that writes nothing begins no transaction.
    void atomically(const std::function<void()>& work);

    // Runs a statement in the backend's own language, untranslated: for the
    // few schema objects the Oracle dialect has no portable form for
    // (triggers). backendName() tells which language that is ("sqlite").
    void executeNative(std::string_view backendSql);
    std::string backendName() const;

    bool inTransaction() const;
    void commit();
    void rollback();

    // Stand-ins for the schema's stored code. Registering replaces an earlier
    // definition of the same name (names are compared case-insensitively).
    void registerProcedure(const std::string& name, ProcedureDef def);
    void registerFunction(const std::string& name, FunctionDef def);
    bool hasProcedure(const std::string& name) const;
    bool hasFunction(const std::string& name) const;
    void callProcedure(const std::string& name, ProcedureArgs& args);

    // The server clock behind SYSDATE: the local time, unless a test or the
    // console fixed it for this connection. std::nullopt returns to real time.
    QDateTime serverNow() const;
    void setServerClock(std::optional<QDateTime> fixedNow);

    // Support log of translated statements with their parameters; off unless
    // switched on here or by the environment variable SS_SQL_LOG (a file path,
    // or "-" for standard error).
    void setStatementLog(std::function<void(const std::string& line)> sink);
    // Values written to or compared with this column, and parameters named
    // after it, are masked in the statement log as password parameters are.
    void addSecretColumn(const std::string& column);

    // Fault seams for tests: the n-th statement from now (1 = the next) fails
    // with `message` as the server's text, before it reaches the backend (a
    // "Rollback" text failing so leaves the transaction open); the next
    // rollback, of the transaction or of a unit of work, fails likewise.
    void failStatementAfter(int n, std::string message);
    void failNextRollback(std::string message);

    // The text the backend would run for an Oracle-dialect statement.
    std::string translate(std::string_view sql);

    static constexpr std::size_t kStatementCacheCapacity = 512;
    std::size_t cachedStatementCount() const;

    Backend& backend();

private:
    explicit Database(std::unique_ptr<Backend> backend);
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::db
