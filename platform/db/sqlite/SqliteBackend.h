/*
 * Declares the SQLite implementation of Backend: one connection that translates Oracle SQL,
 * prepares and runs backend statements, manages transactions and savepoints, and hosts registered
 * SQL functions and a replaceable clock. The sequence store and the function environment are
 * per-connection state kept beside the raw handle.
 */
#pragma once

#include "platform/db/Backend.h"
#include "platform/db/sqlite/SqliteSequences.h"

#include <memory>

// Forward declaration, so users of this header do not need sqlite3.h.
struct sqlite3;

namespace platform::db::sqlite {

// One SQLite connection: a file in WAL mode with a busy timeout, so a second
// workstation waits for a writer instead of failing, or ":memory:".
class SqliteBackend : public Backend {
public:
    SqliteBackend(const std::string& path, int busyTimeoutMs, bool createIfMissing);
    ~SqliteBackend() override;

    std::string name() const override { return "sqlite"; }
    oracle::Translation translate(std::string_view oracleSql, const oracle::TranslationContext& context) override;
    std::unique_ptr<BackendStatement> prepare(const std::string& backendSql) override;
    void executeNative(std::string_view backendSql) override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;
    void recoverAfterEngineRollback() override;
    void savepoint(const std::string& name) override;
    void rollbackToSavepoint(const std::string& name) override;
    void releaseSavepoint(const std::string& name) override;

    void registerFunction(const std::string& upperName, int argCount, BackendFunction body) override;
    void setClock(std::function<QDateTime()> now) override;

private:
    // Raw SQLite handle; every statement and the sequence store work through it.
    sqlite3* connection_ = nullptr;
    std::function<QDateTime()> now_;
    // Holds a copy of the raw handle and uses it on every call, so it must not be used once the
    // connection is closed.
    std::unique_ptr<SqliteSequences> sequences_;
    oracle::SqlFunctionEnvironment environment_;
};

}  // namespace platform::db::sqlite
