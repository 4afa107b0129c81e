#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <memory>

namespace platform::db {
class CachedDataSet;
class Query;
}

// The module's way to run statements on DBHis. A database error shows
// "查询语句错误！错误信息" (queries) or "执行语句错误！错误信息" (statements)
// with the server's message and ends the operation with SilentAbort.
// Every value goes in params, never into the text.

// Closes query, makes sql its only statement with these parameters and opens
// it. Forms call their own OpenQuery, which checks the edit guard first.
bool OpenQuery(platform::db::Query& query, const QString& sql, const platform::db::Params& params = {});

// The same for a cached data set: closes it, makes sql its select with these
// parameters and opens it.
void OpenDataSet(platform::db::CachedDataSet& dataSet, const QString& sql, const platform::db::Params& params = {});

// The same on a new query on DBHis that the caller owns.
std::unique_ptr<platform::db::Query> OpenNewQuery(const QString& sql, const platform::db::Params& params = {});

// Runs a statement; with commit, then "Commit".
void ExecSql(const QString& sql, bool commit, const platform::db::Params& params = {});

// ExecSql without commit; also how the module ends its transactions, with the
// statement texts "Commit" and "Rollback".
void ExecStatement(const QString& sql, const platform::db::Params& params = {});

// ExecSql; when it fails in any way, "RollBack" (with commit), and the
// failure passes on (a database error as SilentAbort).
void ExecSqlOrRollback(const QString& sql, bool commit, const platform::db::Params& params = {});
