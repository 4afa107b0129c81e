/*
 * Runs a one-value lookup on the shared qryGeneral, resetting its SQL and parameters first.
 */
#include "module/common/DatabaseShortcuts.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

#include <exception>

QString QueryFirstValue(const QString& sql, const platform::db::Params& params) {
    try {
        platform::db::Query& query = DLLDM().qryGeneral();
        // Closing and clearing drop whatever SQL and parameters the shared query still held from
        // an earlier caller.
        query.close();
        query.clearParams();
        query.setSql(sql);
        for (const auto& [name, value] : params) query.setParam(name, value);
        query.open();
        if (query.eof()) return {};
        return query.field(0).asQString();
    } catch (const std::exception&) {
        return QStringLiteral("-1");
    }
}
