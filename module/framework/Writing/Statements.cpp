#include "module/framework/Writing/Statements.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

namespace writing {

int Exec(const char* sql, const platform::db::Params& params) { return DLLDM().DBHis().execute(sql, params); }

platform::db::Value Scalar(const char* sql, const platform::db::Params& params) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql(sql);
    for (const auto& [name, value] : params) query.setParam(name, value);
    query.open();
    return query.eof() ? platform::db::Value() : query.field(0);
}

void Commit() { Exec("Commit"); }

void Rollback() {
    try {
        Exec("Rollback");
    } catch (const platform::db::DatabaseError&) {
    }
}

}  // namespace writing
