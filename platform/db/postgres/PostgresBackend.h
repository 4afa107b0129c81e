#pragma once

#include "platform/db/Backend.h"
#include "platform/db/postgres/PostgresSession.h"

#include <memory>

namespace platform::db::postgres {

// One connection to a PostgreSQL database shared by many workstations.
// Statements arrive in the Oracle dialect and are translated for the server;
// the Oracle functions they call live in the schema ss_oracle, installed on
// first use. Stored functions of the hospital schema are server functions;
// functions registered on the connection are not callable from SQL here.
// Row locks wait at most lockTimeoutMs, then the statement fails (ORA-00054).
class PostgresBackend : public Backend {
public:
    PostgresBackend(const std::string& conninfo, int lockTimeoutMs);

    std::string name() const override { return "postgres"; }
    oracle::Translation translate(std::string_view oracleSql, const oracle::TranslationContext& context) override;
    std::unique_ptr<BackendStatement> prepare(const std::string& backendSql) override;
    void executeNative(std::string_view backendSql) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return session_.inTransaction(); }
    void recoverAfterEngineRollback() override { session_.clockMayBeUndone(); }
    void savepoint(const std::string& name) override;
    void rollbackToSavepoint(const std::string& name) override;
    void releaseSavepoint(const std::string& name) override;

    void registerFunction(const std::string& upperName, int argCount, BackendFunction body) override;
    void setClock(std::function<QDateTime()> now) override;
    void setFixedClock(const std::optional<QDateTime>& fixedNow) override;

private:
    PostgresSession session_;
    long long statementCount_ = 0;
};

}  // namespace platform::db::postgres
