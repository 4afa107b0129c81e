#pragma once

// Readings of the PostgreSQL text a translation produced, made once when a
// statement is prepared.

#include <string>
#include <string_view>
#include <vector>

namespace platform::db::postgres {

struct NumberedSql {
    std::string sql;                          // :NAME placeholders replaced by $1, $2 ...
    std::vector<std::string> parameterNames;  // by number, upper-case, each once
    bool readOnly = false;                    // a query that neither writes nor locks rows
};

// Replaces each :NAME outside literals and quoted names by its number; the
// same name gets the same number wherever it appears.
NumberedSql numberParameters(std::string_view sql);

}  // namespace platform::db::postgres
