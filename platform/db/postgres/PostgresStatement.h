#pragma once

#include "platform/db/Backend.h"
#include "platform/db/postgres/PostgresSession.h"
#include "platform/db/postgres/PostgresValues.h"

#include <string>
#include <vector>

namespace platform::db::postgres {

// A statement prepared on the server under its own name. Parameters are
// sent as text and typed by the server from where they stand; it runs on
// the first step() and holds its whole result.
class PostgresStatement : public BackendStatement {
public:
    // Throws DatabaseError when the server refuses the text.
    PostgresStatement(PostgresSession& session, std::string name, const std::string& backendSql);
    ~PostgresStatement() override;

    int parameterCount() const override { return static_cast<int>(parameterNames_.size()); }
    std::string parameterName(int index) const override { return parameterNames_[static_cast<std::size_t>(index)]; }
    void bind(int index, const Value& value) override;

    int columnCount() const override { return static_cast<int>(columns_.size()); }
    std::string columnName(int index) const override { return columns_[static_cast<std::size_t>(index)].name; }
    std::string columnDeclaredType(int index) const override;
    bool isReadOnly() const override { return readOnly_; }

    bool step() override;
    void appendRow(std::vector<Value>& out) const override;
    int changes() const override { return changes_; }
    void reset() override;

private:
    struct Column {
        std::string name;
        TypeOid type;
        int modifier;
    };

    void prepare(const std::string& sql);

    PostgresSession& session_;
    std::string name_;
    std::string sql_;
    StatementAction action_ = StatementAction::Other;
    std::vector<std::string> parameterNames_;
    std::vector<ParameterText> parameters_;
    std::vector<Column> columns_;
    bool readOnly_ = false;
    Result result_;
    int row_ = -1;
    int changes_ = 0;
};

}  // namespace platform::db::postgres
