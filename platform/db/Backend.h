#pragma once

// The seam between Database/Query and one database engine. Everything above
// it speaks the Oracle dialect and Values; a backend translates the dialect
// for its engine, prepares and runs statements, and owns the engine's
// transaction, clock and sequence plumbing.

#include "platform/db/Value.h"
#include "platform/db/oracle/SqliteDialect.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

// One prepared statement. Indexes are 0-based. Errors raise DatabaseError
// with the engine's message.
class BackendStatement {
public:
    virtual ~BackendStatement() = default;

    virtual int parameterCount() const = 0;
    virtual std::string parameterName(int index) const = 0;  // upper-case, without ':'
    virtual void bind(int index, const Value& value) = 0;    // empty text binds NULL

    virtual int columnCount() const = 0;
    virtual std::string columnName(int index) const = 0;
    virtual std::string columnDeclaredType(int index) const = 0;  // empty for an expression
    virtual bool isReadOnly() const = 0;

    virtual bool step() = 0;  // true: a row is ready to read
    // Appends the current row's values to `out`.
    virtual void appendRow(std::vector<Value>& out) const = 0;
    virtual int changes() const = 0;  // rows written by the last completed run
    virtual void reset() = 0;         // ready to run again; keeps no lock or snapshot
};

using BackendFunction = std::function<Value(const std::vector<Value>& args)>;

class Backend {
public:
    virtual ~Backend() = default;

    virtual std::string name() const = 0;
    virtual oracle::Translation translate(std::string_view oracleSql, const oracle::TranslationContext& context) = 0;
    virtual std::unique_ptr<BackendStatement> prepare(const std::string& backendSql) = 0;
    virtual void executeNative(std::string_view backendSql) = 0;  // one or more statements, no rows

    // Write transaction; the engine makes a second writer wait for it.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Whether the engine holds an open transaction. An engine may end one on
    // its own after some errors (SQLite rolls back after a full disk, an
    // interrupted statement or an ON CONFLICT ROLLBACK constraint).
    virtual bool inTransaction() const = 0;
    // After the engine ended a transaction on its own: keeps what must
    // outlive it (the sequence numbers taken in it). Never throws.
    virtual void recoverAfterEngineRollback() = 0;

    // Named points inside the open transaction. Rolling back to one undoes
    // the work since it and releases it; the transaction stays open.
    virtual void savepoint(const std::string& name) = 0;
    virtual void rollbackToSavepoint(const std::string& name) = 0;
    virtual void releaseSavepoint(const std::string& name) = 0;

    // A function callable from SQL; argCount -1 takes any number. Errors the
    // body throws become the failing statement's error text.
    virtual void registerFunction(const std::string& upperName, int argCount, BackendFunction body) = 0;

    // The clock SYSDATE reads.
    virtual void setClock(std::function<QDateTime()> now) = 0;
};

}  // namespace platform::db
