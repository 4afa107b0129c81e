#pragma once

// Reading values back in a test.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <string>

namespace test_support {

// The first column of the first row, NULL when there is none.
inline platform::db::Value scalarOf(platform::db::Database& db, const std::string& sql,
                                    const platform::db::Params& params = {}) {
    platform::db::Query query(db);
    query.setSql(std::string_view(sql));
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    return query.eof() ? platform::db::Value() : query.field(0);
}

// Every row of the query, its columns joined by "|", each row ended by a
// line feed (NULL as empty).
inline std::string rowsOf(platform::db::Database& db, const std::string& sql, const platform::db::Params& params = {}) {
    platform::db::Query query(db);
    query.setSql(std::string_view(sql));
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    std::string out;
    for (; !query.eof(); query.next()) {
        for (int i = 0; i < query.fieldCount(); ++i) out += (i ? "|" : "") + query.field(i).asString();
        out += "\n";
    }
    return out;
}

}  // namespace test_support
