#pragma once

#include "platform/db/Value.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

// The shape of a statement's result, worked out once when it is prepared.
struct ResultColumns {
    std::vector<std::string> names;  // upper-case
    std::vector<ValueType> declaredTypes;

    int indexOf(std::string_view name) const;  // case ignored; -1 when absent
    int count() const { return static_cast<int>(names.size()); }
};

// Exact comparison of field names.
inline bool isSameName(std::string_view stored, std::string_view name) {
    return stored.size() == name.size() && std::memcmp(stored.data(), name.data(), name.size()) == 0;
}

// Type of a column as its declaration in the table names it.
ValueType declaredValueType(std::string_view declaration);

// All rows of one result, row after row.
struct ResultRows {
    std::shared_ptr<const ResultColumns> columns;
    std::vector<Value> values;
    int rowCount = 0;

    const Value& at(int row, int column) const {
        return values[static_cast<std::size_t>(row) * columns->names.size() + static_cast<std::size_t>(column)];
    }
};

}  // namespace platform::db
