/*
 * Wraps Query, CachedDataSet and statement execution on DBHis so that each DatabaseError becomes
 * one error dialog followed by SilentAbort, which the surrounding guard ends quietly. Callers
 * therefore never receive a DatabaseError from these functions, and a call that hits one never
 * returns.
 */
#include "module/framework/QueryFunctions.h"

#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace {

// Closes before changing the text, and clears parameters so that none from the previous statement
// is bound to the new one.
void prepare(platform::db::Query& query, const QString& sql, const platform::db::Params& params) {
    query.close();
    query.clearParams();
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
}

[[noreturn]] void failWith(const char* caption, const platform::db::DatabaseError& error) {
    ShowError(QString::fromUtf8(caption) + QString::fromUtf8(error.what()));
    throw SilentAbort();
}

}  // namespace

bool OpenQuery(platform::db::Query& query, const QString& sql, const platform::db::Params& params) {
    try {
        prepare(query, sql, params);
        query.open();
        return true;
    } catch (const platform::db::DatabaseError& error) {
        failWith("查询语句错误！错误信息", error);
    }
}

void OpenDataSet(platform::db::CachedDataSet& dataSet, const QString& sql, const platform::db::Params& params) {
    try {
        dataSet.close();
        dataSet.setSelectSql(sql.toStdString());
        for (const auto& [name, value] : params) dataSet.setParam(name, value);
        dataSet.open();
    } catch (const platform::db::DatabaseError& error) {
        failWith("查询语句错误！错误信息", error);
    }
}

// Creating the query sits in its own try, so a failure to reach DBHis is also reported with the
// query caption.
std::unique_ptr<platform::db::Query> OpenNewQuery(const QString& sql, const platform::db::Params& params) {
    std::unique_ptr<platform::db::Query> query;
    try {
        query = std::make_unique<platform::db::Query>(DLLDM().DBHis());
    } catch (const platform::db::DatabaseError& error) {
        failWith("查询语句错误！错误信息", error);
    }
    OpenQuery(*query, sql, params);
    return query;
}

void ExecSql(const QString& sql, bool commit, const platform::db::Params& params) {
    try {
        platform::db::Query query(DLLDM().DBHis());
        prepare(query, sql, params);
        query.exec();
        if (commit) {
            // The commit reuses the same query; a failing commit is reported with the statement
            // caption, like the statement itself.
            prepare(query, QStringLiteral("Commit"), {});
            query.exec();
        }
    } catch (const platform::db::DatabaseError& error) {
        failWith("执行语句错误！错误信息", error);
    }
}

void ExecStatement(const QString& sql, const platform::db::Params& params) { ExecSql(sql, false, params); }

// The failing call has already shown its dialog and thrown SilentAbort, and the rollback runs
// before that is rethrown; if the rollback itself fails, its own SilentAbort replaces the
// original.
void ExecSqlOrRollback(const QString& sql, bool commit, const platform::db::Params& params) {
    try {
        ExecSql(sql, commit, params);
    } catch (...) {
        ExecSql(QStringLiteral("RollBack"), true);
        throw;
    }
}
