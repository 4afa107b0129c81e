#include "module/common/InputEdit/RunSearch.h"

#include "module/framework/QueryFunctions.h"
#include "platform/db/Query.h"

SearchResult RunSearch(platform::db::Database& database, const SearchStatement& statement) {
    // A query per search: the statement's translation and preparation are
    // cached by the database, as the text stays the same while typing.
    platform::db::Query query(database);
    platform::db::Params params = statement.filterParams;
    platform::db::setParam(params, kSearchPatternParam, statement.pattern);
    ::OpenQuery(query, statement.sql, params);
    SearchResult result;
    result.columns = statement.columns;
    result.rows.reserve(static_cast<std::size_t>(query.recordCount()));
    for (; !query.eof(); query.next()) {
        QStringList row;
        row.reserve(query.fieldCount());
        for (int i = 0; i < query.fieldCount(); ++i) row << query.field(i).asQString();
        result.rows.push_back(std::move(row));
    }
    return result;
}
