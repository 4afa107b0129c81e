/*
 * Builds one INSERT for a table once, at construction, and write then only binds a row's values by
 * column name and executes it. Generated columns come first with their SQL expression inlined;
 * each named column follows as a `:name` parameter.
 */
#include "schema/demo/RowWriter.h"

#include <stdexcept>

namespace schema::demo {

RowWriter::RowWriter(platform::db::Database& db, std::string_view table, std::vector<std::string> columns,
                     const Generated& generated)
    : query_(db), columns_(std::move(columns)) {
    std::string names;
    std::string params;
    auto append = [&](const std::string& column, const std::string& value) {
        if (!names.empty()) {
            names += ", ";
            params += ", ";
        }
        names += column;
        params += value;
    };
    // For example, table T, generated {{"ID", "S.NEXTVAL"}} and columns {"A", "B"} give "INSERT
    // INTO T (ID, A, B) VALUES (S.NEXTVAL, :A, :B)".
    for (const auto& [column, expression] : generated) append(column, expression);
    for (const auto& column : columns_) append(column, ':' + column);
    query_.setSql("INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + params + ")");
}

void RowWriter::write(const std::vector<platform::db::Value>& values) {
    if (values.size() != columns_.size())
        throw std::logic_error("demo row has " + std::to_string(values.size()) + " values for "
                               + std::to_string(columns_.size()) + " columns");
    for (std::size_t i = 0; i < values.size(); ++i) query_.setParam(columns_[i], values[i]);
    query_.exec();
}

}  // namespace schema::demo
