#pragma once

#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::db { class Database; }

namespace schema::demo {

// Inserts rows into one table through a single prepared statement: the
// statement text is built once from the column list and every row only binds
// its values, so the layer translates and prepares it once. Generated
// columns take a fixed SQL expression of this program (a sequence's NEXTVAL
// or CURRVAL), never a value.
class RowWriter {
public:
    using Generated = std::vector<std::pair<std::string, std::string>>;  // column, expression

    RowWriter(platform::db::Database& db, std::string_view table, std::vector<std::string> columns,
              const Generated& generated = {});

    // Values in the order of the columns; throws std::logic_error on a count mismatch.
    void write(const std::vector<platform::db::Value>& values);

private:
    platform::db::Query query_;
    std::vector<std::string> columns_;
};

}  // namespace schema::demo
