#pragma once

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

// A statement with :NAME parameters, run on a Database. Opened, it holds its
// whole result set (as the hospital's client library does for record counts),
// positioned on the first row.
class Query {
public:
    explicit Query(Database& db);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Database& database() const;

    void setSql(std::string_view sql);  // closes the query; parameters are kept by name
    void setSql(const QString& sql) { setSql(sql.toStdString()); }
    void setSql(const char* sql) { setSql(std::string_view(sql)); }
    const std::string& sql() const;

    void setParam(const std::string& name, Value value);  // name without ':', case ignored
    bool hasParam(const std::string& name) const;         // the statement names :name
    std::vector<std::string> paramNames() const;          // upper-case, in order of first use
    void clearParams();

    void open();   // a statement that returns rows; throws DatabaseError
    int exec();    // a statement without rows; answers the rows affected
    void close();
    bool isOpen() const;

    bool eof() const;
    bool bof() const;
    void next();
    void prior();
    void first();
    void last();
    int recordNo() const;     // 0-based
    int recordCount() const;
    int rowsAffected() const;

    int fieldCount() const;
    std::string fieldName(int index) const;          // upper-case, as the server names it
    bool hasField(std::string_view name) const;    // case ignored
    int fieldIndex(std::string_view name) const;   // -1 when absent
    ValueType fieldType(int index) const;             // declared type of the column
    const Value& field(int index) const;
    const Value& field(std::string_view name) const;  // throws DatabaseError naming an unknown field

    // Typed shortcuts on the current row.
    QString asString(std::string_view name) const { return field(name).asQString(); }
    std::int64_t asInt(std::string_view name) const { return field(name).asInt(); }
    double asDouble(std::string_view name) const { return field(name).asDouble(); }
    QDateTime asDateTime(std::string_view name) const { return field(name).asDateTime(); }
    bool isNull(std::string_view name) const { return field(name).isNull(); }

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A call of a stored procedure (or its stand-in) with named parameters.
class StoredProc {
public:
    StoredProc(Database& db, std::string name);
    void setParam(const std::string& name, Value value);  // case ignored
    const Value& param(const std::string& name) const;     // after exec: the out values
    void exec();

private:
    Database& db_;
    std::string name_;
    ProcedureArgs args_;
};

}  // namespace platform::db
