#pragma once

// Reading one value back in a test: the first column of the first row, NULL
// when there is none.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <string>

namespace test_support {

inline platform::db::Value scalarOf(platform::db::Database& db, const std::string& sql,
                                    const platform::db::Params& params = {}) {
    platform::db::Query query(db);
    query.setSql(std::string_view(sql));
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    return query.eof() ? platform::db::Value() : query.field(0);
}

}  // namespace test_support
