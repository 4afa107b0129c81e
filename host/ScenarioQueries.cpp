/*
 * Runs a scenario's SQL through the database layer, binding every parameter from the remembered
 * values. returnsRows sorts text into queries and statements by its first keyword: opened accepts
 * only queries and binds, then opens them, while executeAndCommit accepts only statements and
 * commits or rolls back. bound is shared by both paths and fails before anything runs if a name
 * was never remembered. rowsText formats rows for failure messages and caps them at kRowsShown.
 */
#include "host/ScenarioQueries.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

#include <memory>
#include <stdexcept>

namespace host {

namespace {

// The most rows rowsText prints; a longer result ends with a line giving the total instead.
constexpr std::size_t kRowsShown = 10;

[[noreturn]] void refuse(const QString& reason)
{
    throw std::runtime_error(reason.toStdString());
}

bool returnsRows(const QString& sql)
{
    // Leading whitespace and opening parentheses are skipped, so " (SELECT ..." and "with x as
    // ..." count as queries; \b keeps "selection" from matching, and anything else, empty text
    // included, is a statement.
    static const QRegularExpression query(QStringLiteral("^[\\s(]*(select|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return query.match(sql).hasMatch();
}

std::unique_ptr<platform::db::Query> bound(platform::db::Database& db, const QString& sql,
                                           const ScenarioValues& values)
{
    auto query = std::make_unique<platform::db::Query>(db);
    query->setSql(sql);
    for (const std::string& name : query->paramNames()) {
        // Upper-cased to match how values are remembered, so a parameter "dept" looks up "DEPT".
        const QString key = QString::fromStdString(name).toUpper();
        // Throws before the query is opened or executed.
        if (!values.contains(key))
            refuse(QStringLiteral("nothing was remembered as %1").arg(key));
        query->setParam(name, values.value(key));
    }
    return query;
}

std::unique_ptr<platform::db::Query> opened(platform::db::Database& db, const QString& sql,
                                            const ScenarioValues& values)
{
    if (!returnsRows(sql))
        refuse(QStringLiteral("sql and remember run queries (select, with); exec runs statements"));
    std::unique_ptr<platform::db::Query> query = bound(db, sql, values);
    query->open();
    return query;
}

}  // namespace

std::vector<QStringList> queryRows(platform::db::Database& db, const QString& sql, const ScenarioValues& values)
{
    std::vector<QStringList> rows;
    const std::unique_ptr<platform::db::Query> query = opened(db, sql, values);
    for (; !query->eof(); query->next()) {
        QStringList cells;
        for (int c = 0; c < query->fieldCount(); ++c)
            cells << query->field(c).asQString();
        rows.push_back(cells);
    }
    return rows;
}

platform::db::Value firstValue(platform::db::Database& db, const QString& sql, const ScenarioValues& values)
{
    const std::unique_ptr<platform::db::Query> query = opened(db, sql, values);
    // Only the first column of the first row is read; further rows and columns are ignored.
    if (query->eof())
        refuse(QStringLiteral("the query answers no row"));
    return query->field(0);
}

void executeAndCommit(platform::db::Database& db, const QString& sql, const ScenarioValues& values)
{
    if (returnsRows(sql))
        refuse(QStringLiteral("exec runs statements; sql runs queries"));
    // bound runs inside the try, so a name that was never remembered also triggers the rollback
    // before the error is rethrown.
    try {
        bound(db, sql, values)->exec();
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }
}

QString rowsText(const std::vector<QStringList>& rows)
{
    if (rows.empty())
        return QStringLiteral("  (no rows)\n");
    QString text;
    // With 25 rows this prints the first 10 and then "... 25 rows in all".
    for (std::size_t i = 0; i < rows.size() && i < kRowsShown; ++i)
        text += QStringLiteral("  | %1 |\n").arg(rows[i].join(QStringLiteral(" | ")));
    if (rows.size() > kRowsShown)
        text += QStringLiteral("  ... %1 rows in all\n").arg(rows.size());
    return text;
}

}  // namespace host
