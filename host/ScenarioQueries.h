#pragma once

#include "platform/db/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db { class Database; }

namespace host {

// The values a scenario keeps with `remember`, by upper-case name.
using ScenarioValues = QHash<QString, platform::db::Value>;

// A scenario's SQL, run through the database layer in the Oracle dialect.
// Every :NAME of a statement is bound to the kept value of that name, never
// spliced into its text. Each throws std::runtime_error saying what is
// wrong (a name nothing was kept as, a statement of the wrong kind) and
// platform::db::DatabaseError for the database's own errors.

// The rows of a query (select, with), each as its cells' texts (NULL empty).
std::vector<QStringList> queryRows(platform::db::Database& db, const QString& sql, const ScenarioValues& values);
// The first value of a query's first row; a query without rows throws.
platform::db::Value firstValue(platform::db::Database& db, const QString& sql, const ScenarioValues& values);
// Runs a statement that is no query and commits it (rolls back on error).
void executeAndCommit(platform::db::Database& db, const QString& sql, const ScenarioValues& values);

// Rows as a scenario writes them ("| a | b |"), one a line, the first few.
QString rowsText(const std::vector<QStringList>& rows);

}  // namespace host
