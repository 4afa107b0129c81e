/*
 * Each helper works on DLLDM().DBHis(). Exec runs one statement, Open binds every parameter by
 * name before opening, and Scalar opens a query of its own. Commit and Rollback are sent as plain
 * statements.
 */
#include "module/framework/Writing/Statements.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace writing {

int Exec(const char* sql, const platform::db::Params& params) { return DLLDM().DBHis().execute(sql, params); }

void Open(platform::db::Query& query, const char* sql, const platform::db::Params& params) {
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
}

platform::db::Value Scalar(const char* sql, const platform::db::Params& params) {
    platform::db::Query query(DLLDM().DBHis());
    Open(query, sql, params);
    return query.eof() ? platform::db::Value() : query.field(0);
}

void Commit() { Exec("Commit"); }

QString Rollback() {
    try {
        Exec("Rollback");
        return {};
    } catch (const platform::db::DatabaseError& error) {
        // Only a DatabaseError becomes a message for the user, with the rollback's failure text
        // after the fixed prefix.
        return QStringLiteral("回滚失败！错误信息") + QString::fromUtf8(error.what());
    }
}

}  // namespace writing
