#pragma once

#include "platform/db/Database.h"
#include "platform/db/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

enum class RowState { Unchanged, Modified, Inserted, Deleted };

// Rows read by a query and edited in memory, written back on applyUpdates
// through the insert, modify and delete statements. Those statements name
// the row's fields as :FIELD (the new value) and :OLD_FIELD (the value as read).
class CachedDataSet {
public:
    explicit CachedDataSet(Database& db);
    ~CachedDataSet();

    void setSelectSql(std::string_view sql);
    void setInsertSql(std::string_view sql);
    void setModifySql(std::string_view sql);
    void setDeleteSql(std::string_view sql);
    void setParam(const std::string& name, Value value);  // for the select statement

    void open();
    void close();
    bool isOpen() const;

    int fieldCount() const;
    std::string fieldName(int index) const;  // upper-case
    int fieldIndex(const std::string& name) const;  // -1 when absent

    // Rows visible to the user: deleted rows are hidden.
    int rowCount() const;
    const Value& value(int row, const std::string& field) const;
    void setValue(int row, const std::string& field, Value value);
    int appendRow();  // answers the new row's index; its fields are NULL
    void deleteRow(int row);
    RowState rowState(int row) const;
    bool hasPendingUpdates() const;

    // Runs the statements for every changed row inside the connection's
    // transaction (it does not commit). On an error nothing of the cache is
    // marked applied, so the caller may roll back and try again.
    void applyUpdates();
    void commitUpdates();   // marks everything applied: the cache becomes the new original
    void cancelUpdates();   // forgets every edit

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::db
