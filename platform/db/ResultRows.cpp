/*
 * Maps result column names to indexes and turns a backend's declared column type text into a
 * ValueType. Query uses indexOf for fields read by name.
 */
#include "platform/db/ResultRows.h"

#include "platform/db/SqlText.h"

#include <cstdlib>

namespace platform::db {

// When several columns match, the lowest index wins. The case-insensitive pass runs only when the
// first pass finds nothing.
int ResultColumns::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names.size(); ++i)  // callers mostly write the names as stored
        if (isSameName(names[i], name)) return static_cast<int>(i);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (equalsIgnoreCase(names[i], name)) return static_cast<int>(i);
    return -1;
}

ValueType declaredValueType(std::string_view declaration) {
    std::string type;
    for (char c : declaration) type += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    const auto has = [&](const char* word) { return type.find(word) != std::string::npos; };
    // The order of these substring tests decides overlaps. "DATETIME" and "TIMESTAMP" give
    // DateTime before the INT test, while "BIGINT" and "INTEGER" give Integer.
    if (has("DATE") || has("TIME")) return ValueType::DateTime;
    if (has("INT")) return ValueType::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT")) return ValueType::Text;
    if (has("BLOB") || has("RAW")) return ValueType::Blob;
    if (has("NUMBER") || has("NUMERIC") || has("DECIMAL")) {
        // NUMBER(p) and NUMBER(p,0) hold whole numbers only.
        const auto open = type.find('(');
        if (open == std::string::npos) return ValueType::Float;
        const auto comma = type.find(',', open);
        if (comma == std::string::npos) return ValueType::Integer;
        // NUMBER(10,2) reads 2 after the comma and gives Float. NUMBER(10,0) and NUMBER(10) give
        // Integer, and a bare NUMBER gives Float.
        return std::atoi(type.c_str() + comma + 1) == 0 ? ValueType::Integer : ValueType::Float;
    }
    if (has("REAL") || has("FLOA") || has("DOUB")) return ValueType::Float;
    // An empty declaration gives Null, which Query treats as an expression column. Any
    // unrecognised type gives Text.
    return type.empty() ? ValueType::Null : ValueType::Text;
}

}  // namespace platform::db
