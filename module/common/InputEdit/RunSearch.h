#pragma once

#include "module/common/InputEdit/SearchResultModel.h"
#include "module/common/InputEdit/SearchStatement.h"

namespace platform::db {
class Database;
}

// Runs a search statement with its pattern bound and reads every row as
// texts. A database error shows the query error dialog and ends the
// operation silently (as every query of the module).
SearchResult RunSearch(platform::db::Database& database, const SearchStatement& statement);
