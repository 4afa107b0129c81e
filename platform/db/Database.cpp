#include "platform/db/Database.h"

#include "platform/db/Backend.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StatementCache.h"
#include "platform/db/StatementLog.h"
#include "platform/db/oracle/SqlTokenizer.h"
#include "platform/db/postgres/PostgresBackend.h"
#include "platform/db/sqlite/SqliteBackend.h"

#include <map>
#include <set>
#include <utility>

namespace platform::db {
namespace {

const Value kNull;

const Value* findParam(const Params& params, std::string_view name) {
    for (const auto& [key, value] : params)
        if (equalsIgnoreCase(key, name)) return &value;
    return nullptr;
}

std::shared_ptr<const ResultColumns> describeColumns(const BackendStatement& statement) {
    auto columns = std::make_shared<ResultColumns>();
    for (int i = 0; i < statement.columnCount(); ++i) {
        columns->names.push_back(oracle::upper(statement.columnName(i)));
        columns->declaredTypes.push_back(declaredValueType(statement.columnDeclaredType(i)));
    }
    return columns;
}

bool isWriteKind(oracle::StatementKind kind) {
    using K = oracle::StatementKind;
    return kind == K::Insert || kind == K::Update || kind == K::Delete || kind == K::Ddl;
}

// Marks a prepared statement as running for as long as it runs.
class BusyGuard {
public:
    explicit BusyGuard(PreparedStatement& statement) : statement_(statement) { statement_.busy = true; }
    ~BusyGuard() { statement_.busy = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    PreparedStatement& statement_;
};

}  // namespace

struct Database::State {
    std::unique_ptr<Backend> backend;  // first: outlives the statements cached below
    StatementCache cache{kStatementCacheCapacity};
    oracle::TranslationContext context;
    bool inTransaction = false;
    int transactionNumber = 0;  // counts begins, so a unit of work knows its savepoint is still there
    int unitDepth = 0;
    // Why the open transaction may not be committed: it holds work that a
    // failed rollback or a failed undo left behind. Empty when it may.
    std::string untrusted;
    std::map<std::string, ProcedureDef> procedures;
    std::map<std::string, FunctionDef> functions;
    std::optional<QDateTime> fixedNow;
    StatementLogSink log;
    std::set<std::string> secretColumns;  // upper-case
    int failCountdown = 0;
    std::string failMessage;
    std::string rollbackFailure;

    void checkFault(std::string_view sql) {
        if (failCountdown <= 0 || --failCountdown > 0) return;
        throw DatabaseError(failMessage, std::string(sql));
    }

    void checkRollbackFault() {
        if (rollbackFailure.empty()) return;
        throw DatabaseError(std::exchange(rollbackFailure, {}));
    }

    // `sql` is the statement that needs the transaction, named if it cannot begin.
    void begin(std::string_view sql) {
        try {
            backend->begin();
        } catch (const DatabaseError& e) {
            throw DatabaseError(e.what(), std::string(sql));
        }
        inTransaction = true;
        ++transactionNumber;
    }

    // After an error: the engine may have ended the transaction on its own
    // (or, for a failed rollback, kept it); the connection follows the engine.
    void followEngine() {
        const bool open = backend->inTransaction();
        if (inTransaction && !open) {
            inTransaction = false;
            untrusted.clear();
            backend->recoverAfterEngineRollback();
        } else if (!inTransaction && open) {
            inTransaction = true;
            ++transactionNumber;
        }
    }

    void commit() {
        if (!inTransaction) return;
        if (!untrusted.empty()) {
            const std::string reason = untrusted;
            rollback();
            throw DatabaseError("ORA-02091: transaction rolled back: " + reason);
        }
        try {
            backend->commit();
        } catch (const DatabaseError&) {
            followEngine();
            throw;
        }
        inTransaction = false;
    }

    // `fault` runs first, inside the attempt, so a test can fail the rollback.
    void rollback(const std::function<void()>& fault = {}) {
        if (!inTransaction) return;
        try {
            if (fault) fault();
            checkRollbackFault();
            backend->rollback();
        } catch (const DatabaseError& e) {
            followEngine();
            if (inTransaction) untrusted = std::string("the rollback failed: ") + e.what();
            throw;
        }
        inTransaction = false;
        untrusted.clear();
    }

    // Undoes a failed unit of work back to its savepoint. Called while the
    // unit's exception is on its way out, which must stay the one reported:
    // when the undo fails, the transaction is marked instead.
    void undoUnit(const std::string& savepoint) noexcept {
        try {
            checkRollbackFault();
            backend->rollbackToSavepoint(savepoint);
        } catch (const std::exception& e) {
            followEngine();
            if (inTransaction) untrusted = std::string("a failed step could not be undone: ") + e.what();
        }
    }

    // The same for a unit that began the transaction itself: it is all the
    // unit's work.
    void undoTransaction() noexcept {
        try {
            rollback();
        } catch (const std::exception&) {
            // rollback() marked the transaction: it will not be committed.
        }
    }

    std::shared_ptr<PreparedStatement> prepared(std::string_view sql) {
        std::shared_ptr<PreparedStatement> cached = cache.find(sql);
        if (cached && !cached->busy) return cached;
        auto fresh = std::make_shared<PreparedStatement>();
        fresh->translation = cached ? cached->translation : backend->translate(sql, context);
        const std::vector<std::string>& leading = fresh->translation.leadingStatements;
        try {
            // A statement with leading statements (CREATE OR REPLACE VIEW drops the old
            // view first) can only be prepared after they ran, so it is never cached.
            if (!leading.empty() && !inTransaction) begin(sql);
            for (const std::string& first : leading) backend->executeNative(first);
            fresh->statement = backend->prepare(fresh->translation.sql);
        } catch (const DatabaseError& e) {
            followEngine();
            throw DatabaseError(e.what(), std::string(sql));
        }
        const BackendStatement& statement = *fresh->statement;
        fresh->columns = describeColumns(statement);
        for (int i = 0; i < statement.parameterCount(); ++i) fresh->parameterNames.push_back(statement.parameterName(i));
        fresh->writes = isWriteKind(fresh->translation.kind) || !statement.isReadOnly();
        fresh->needsTransaction = fresh->writes || fresh->translation.locksRows;
        if (!cached && leading.empty() && fresh->translation.trailingStatements.empty())
            cache.insert(std::string(sql), fresh);
        return fresh;
    }

    // `shown` is the text logged, `oracleSql` the statement as written, which
    // tells the parameters to mask.
    void writeLog(std::string_view shown, const std::vector<std::pair<std::string, const Value*>>& params,
                  std::string_view oracleSql = {}) {
        if (!log) return;
        log(statementLogLine(shown, params, params.empty() ? std::set<std::string>{} : secretParameters(oracleSql, secretColumns)));
    }
};

void setParam(Params& params, const std::string& name, Value value) {
    std::string upperName = oracle::upper(name);
    for (auto& [key, existing] : params) {
        if (key == upperName) {
            existing = std::move(value);
            return;
        }
    }
    params.emplace_back(std::move(upperName), std::move(value));
}

std::unique_ptr<Database> Database::openSqlite(const std::string& path, const OpenOptions& options) {
    return std::unique_ptr<Database>(
        new Database(std::make_unique<sqlite::SqliteBackend>(path, options.busyTimeoutMs, options.createIfMissing)));
}

std::unique_ptr<Database> Database::openPostgres(const std::string& conninfo, const OpenOptions& options) {
    return std::unique_ptr<Database>(
        new Database(std::make_unique<postgres::PostgresBackend>(conninfo, options.busyTimeoutMs)));
}

Database::Database(std::unique_ptr<Backend> backend) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.backend = std::move(backend);
    s.context.isFunctionWithoutArgs = [&s](const std::string& upperName) {
        const auto found = s.functions.find(upperName);
        return found != s.functions.end() && found->second.argCount == 0;
    };
    s.backend->setClock([this] { return serverNow(); });
    s.log = statementLogFromEnvironment();
}

Database::~Database() {
    if (!state_->inTransaction) return;
    try {
        state_->backend->rollback();
    } catch (const std::exception&) {
        // Closing the connection discards the transaction anyway.
    }
}

int Database::execute(std::string_view sql, const Params& params) { return run(sql, params, nullptr); }

int Database::run(std::string_view sql, const Params& params, ResultRows* rows) {
    State& s = *state_;
    if (rows) {
        rows->values.clear();
        rows->rowCount = 0;
    }
    if (const TransactionControl control = transactionControlOf(sql); control != TransactionControl::None) {
        static const auto kNoColumns = std::make_shared<const ResultColumns>();
        if (rows) rows->columns = kNoColumns;
        s.writeLog(sql, {});
        if (control == TransactionControl::Commit) {
            s.checkFault(sql);
            s.commit();
        } else {
            s.rollback([&] { s.checkFault(sql); });
        }
        return 0;
    }
    s.checkFault(sql);

    const std::shared_ptr<PreparedStatement> prepared = s.prepared(sql);
    BackendStatement& statement = *prepared->statement;
    if (prepared->needsTransaction && !s.inTransaction) s.begin(sql);
    BusyGuard busy(*prepared);
    try {
        std::vector<std::pair<std::string, const Value*>> logged;
        for (int i = 0; i < static_cast<int>(prepared->parameterNames.size()); ++i) {
            const std::string& name = prepared->parameterNames[i];
            const Value* value = findParam(params, name);
            statement.bind(i, value ? *value : kNull);
            if (s.log) logged.emplace_back(name, value);
        }
        s.writeLog(prepared->translation.sql, logged, sql);

        if (rows) rows->columns = prepared->columns;
        while (statement.step()) {
            if (!rows) continue;
            statement.appendRow(rows->values);
            ++rows->rowCount;
        }
        const bool ddl = prepared->translation.kind == oracle::StatementKind::Ddl;
        const int affected = prepared->writes && !ddl ? statement.changes() : 0;
        statement.reset();
        for (const std::string& after : prepared->translation.trailingStatements) s.backend->executeNative(after);
        if (ddl) s.cache.clear();  // cached statements may describe tables that changed
        return affected;
    } catch (const DatabaseError& e) {
        statement.reset();
        s.followEngine();
        throw DatabaseError(e.what(), std::string(sql));
    } catch (...) {
        statement.reset();
        s.followEngine();
        throw;
    }
}

void Database::atomically(const std::function<void()>& work) {
    State& s = *state_;
    if (!s.inTransaction) {
        // No earlier work to keep: a transaction the unit begins holds only
        // its own work, and a unit that writes nothing begins none.
        const int before = s.transactionNumber;
        try {
            work();
        } catch (...) {
            if (s.inTransaction && s.transactionNumber != before) s.undoTransaction();
            throw;
        }
        return;
    }
    const int transaction = s.transactionNumber;
    const std::string savepoint = "SS_UNIT_" + std::to_string(++s.unitDepth);
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } depthGuard{s.unitDepth};
    s.backend->savepoint(savepoint);
    // The work may itself end the transaction; its savepoint went with it.
    const auto savepointStands = [&] { return s.inTransaction && s.transactionNumber == transaction; };
    try {
        work();
    } catch (...) {
        if (savepointStands()) s.undoUnit(savepoint);
        else if (s.inTransaction) s.undoTransaction();  // begun after the work committed: the unit's own
        throw;
    }
    if (savepointStands()) s.backend->releaseSavepoint(savepoint);
}

void Database::executeNative(std::string_view backendSql) {
    State& s = *state_;
    s.checkFault(backendSql);
    s.writeLog(backendSql, {});
    if (!s.inTransaction) s.begin(backendSql);
    try {
        s.backend->executeNative(backendSql);
    } catch (...) {
        s.followEngine();
        throw;
    }
    s.cache.clear();
}

std::string Database::backendName() const { return state_->backend->name(); }

bool Database::inTransaction() const { return state_->inTransaction; }

void Database::commit() { state_->commit(); }

void Database::rollback() { state_->rollback(); }

void Database::registerProcedure(const std::string& name, ProcedureDef def) {
    state_->procedures[oracle::upper(name)] = std::move(def);
}

void Database::registerFunction(const std::string& name, FunctionDef def) {
    State& s = *state_;
    const std::string upperName = oracle::upper(name);
    // A new function may change how a bare name in a cached statement reads.
    s.cache.clear();
    s.backend->registerFunction(upperName, def.argCount,
                                [this, body = def.body](const std::vector<Value>& args) { return body(*this, args); });
    s.functions[upperName] = std::move(def);
}

bool Database::hasProcedure(const std::string& name) const {
    return state_->procedures.count(oracle::upper(name)) > 0;
}

bool Database::hasFunction(const std::string& name) const { return state_->functions.count(oracle::upper(name)) > 0; }

void Database::callProcedure(const std::string& name, ProcedureArgs& args) {
    State& s = *state_;
    const std::string upperName = oracle::upper(name);
    const std::string callText = "CALL " + upperName;
    s.checkFault(callText);
    if (s.log) {
        std::vector<std::pair<std::string, const Value*>> logged;
        std::set<std::string> secret;
        for (const auto& [key, value] : args.all()) {
            logged.emplace_back(key, &value);
            if (isSecretName(key, s.secretColumns)) secret.insert(key);
        }
        s.log(statementLogLine(callText, logged, secret));
    }
    const auto found = s.procedures.find(upperName);
    if (found == s.procedures.end())
        throw DatabaseError("ORA-06550: line 1, column 7:\nPLS-00201: identifier '" + upperName + "' must be declared",
                            callText);
    const ProcedureDef def = found->second;  // the body may register procedures itself
    if (!def.params.empty()) {
        for (const auto& [key, value] : args.all()) {
            bool declared = false;
            for (const ProcedureParam& param : def.params) declared = declared || equalsIgnoreCase(param.name, key);
            if (!declared)
                throw DatabaseError("ORA-06550: line 1, column 7:\nPLS-00306: wrong number or types of arguments in "
                                    "call to '" + upperName + "'",
                                    callText);
        }
        for (const ProcedureParam& param : def.params)
            if (param.direction == ParamDirection::Out) args[param.name] = Value();
    }
    atomically([&] { def.body(*this, args); });
}

QDateTime Database::serverNow() const {
    if (state_->fixedNow) return *state_->fixedNow;
    QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    now.setTime(QTime(t.hour(), t.minute(), t.second()));  // the server's dates carry whole seconds
    return now;
}

void Database::setServerClock(std::optional<QDateTime> fixedNow) {
    state_->backend->setFixedClock(fixedNow);
    state_->fixedNow = std::move(fixedNow);
}

void Database::setStatementLog(std::function<void(const std::string& line)> sink) { state_->log = std::move(sink); }

void Database::addSecretColumn(const std::string& column) { state_->secretColumns.insert(oracle::upper(column)); }

void Database::failStatementAfter(int n, std::string message) {
    state_->failCountdown = n;
    state_->failMessage = std::move(message);
}

void Database::failNextRollback(std::string message) { state_->rollbackFailure = std::move(message); }

std::string Database::translate(std::string_view sql) {
    // Commit and Rollback are the connection's own, never sent as written.
    if (transactionControlOf(sql) != TransactionControl::None) return std::string(sql);
    return state_->backend->translate(sql, state_->context).sql;
}

std::size_t Database::cachedStatementCount() const { return state_->cache.size(); }

Backend& Database::backend() { return *state_->backend; }

}  // namespace platform::db
