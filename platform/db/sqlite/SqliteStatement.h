#pragma once

#include "platform/db/Backend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db::sqlite {

class SqliteSequences;

class SqliteStatement : public BackendStatement {
public:
    // Takes ownership of `statement`. A statement that takes sequence numbers
    // outside a write transaction runs in a short one of its own, so the
    // numbers are taken under the write lock and kept even if it fails later.
    SqliteStatement(sqlite3* connection, sqlite3_stmt* statement, bool takesSequenceNumbers);
    ~SqliteStatement() override;

    int parameterCount() const override;
    std::string parameterName(int index) const override;
    void bind(int index, const Value& value) override;

    int columnCount() const override;
    std::string columnName(int index) const override;
    std::string columnDeclaredType(int index) const override;
    bool isReadOnly() const override;

    bool step() override;
    void appendRow(std::vector<Value>& out) const override;
    int changes() const override;
    void reset() override;

private:
    void endOwnTransaction(bool success);
    [[noreturn]] void fail();

    sqlite3* connection_;
    sqlite3_stmt* statement_;
    bool takesSequenceNumbers_;
    bool ownTransaction_ = false;
    bool started_ = false;
    int changes_ = 0;
};

// Runs backend SQL without rows; throws DatabaseError with SQLite's text.
void executeScript(sqlite3* connection, std::string_view sql);

}  // namespace platform::db::sqlite
