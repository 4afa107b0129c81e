/*
 * Assembles the one ordered object list and pulls column names out of CREATE TABLE text for the
 * table check.
 */
#include "schema/ddl/Ddl.h"

#include <algorithm>
#include <cctype>

namespace schema::ddl {

std::vector<DdlObject> schemaObjects() {
    std::vector<DdlObject> all;
    // Group order is creation order: tables with their indexes, then sequences, views and
    // triggers.
    for (const auto* group : {&ssTableDdl(), &yjTableDdl(), &bmTableDdl(), &xtTableDdl(), &zyBqTableDdl(),
                              &pharmacyTableDdl(), &otherTableDdl(), &feeTemplateTableDdl(), &sequenceDdl(),
                              &bmViewDdl(), &ssViewDdl(), &otherViewDdl(), &sqliteTriggerDdl()}) {
        all.insert(all.end(), group->begin(), group->end());
    }
    return all;
}

std::vector<std::string> declaredColumns(std::string_view createTableSql) {
    std::vector<std::string> columns;
    const auto open = createTableSql.find('(');
    const auto close = createTableSql.rfind(')');
    // Without a '(' before the last ')' the result is empty.
    if (open == std::string_view::npos || close == std::string_view::npos || close <= open) {
        return columns;
    }
    const auto body = createTableSql.substr(open + 1, close - open - 1);
    int depth = 0;
    bool atItemStart = true;
    std::string name;
    // Only the first word of each top-level item is kept, upper-cased. Commas nested in
    // parentheses, as in NUMBER(10,4) or a key list, start no new item, and CONSTRAINT items are
    // dropped; e.g. "A NUMBER(12), CONSTRAINT PK (A, B)" gives A.
    for (char c : body) {
        if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            atItemStart = true;
            continue;
        }
        if (!atItemStart) {
            continue;
        }
        const auto uc = static_cast<unsigned char>(c);
        if (std::isalnum(uc) || c == '_') {
            name += static_cast<char>(std::toupper(uc));
        } else if (!name.empty()) {
            if (name != "CONSTRAINT") {
                columns.push_back(name);
            }
            name.clear();
            atItemStart = false;
        }
    }
    return columns;
}

}  // namespace schema::ddl
