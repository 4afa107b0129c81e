/*
 * Runs one call of the SP_YJ_YJSQWH stored procedure on the DBHis connection, with its inputs
 * taken from an OrderCall. Eight inputs are passed as null, and the entry flag, the commit flag
 * "N" and the remaining fixed flags are the same on every call. After exec, a success flag and two
 * texts are read back from output parameters into an OrderCallResult.
 */
#include "module/surgery/Sssq_Edit/OrderMaintenance.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

OrderCallResult MaintainOrder(const OrderCall& call) {
    using platform::db::Value;
    const Value cleared;
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_YJ_YJSQWH");
    proc.setParam("POPFLAG", Value(int(call.operation)));
    proc.setParam("PYJDJH0", Value(std::int64_t(call.orderNumber)));
    proc.setParam("PZYGHID", Value(std::int64_t(call.admissionId)));
    proc.setParam("PMZZYBZ", Value(call.category));
    proc.setParam("PZLXMID", Value(std::int64_t(call.treatmentItem)));
    // These eight inputs are passed as null on every call; OrderCall has no field for them.
    for (const char* name : {"PZXMID0", "PZDID00", "PZDMC00", "PBBID00", "PBH0000", "PJZBZ00", "PKDBQ00", "PBZ0000"})
        proc.setParam(name, cleared);
    proc.setParam("PYJLRBZ", Value("S"));
    proc.setParam("PKDYS00", Value(std::int64_t(call.doctor)));
    proc.setParam("PKDKSBH", Value(std::int64_t(call.orderingDepartment)));
    proc.setParam("PYJKSBH", Value(std::int64_t(call.executingDepartment)));
    proc.setParam("PSL0000", Value(call.quantity));
    proc.setParam("PFJDJBZ", Value("0"));
    proc.setParam("PCZY000", Value(std::int64_t(call.operatorId)));
    proc.setParam("PCZYKS0", Value(std::int64_t(call.operatorDepartment)));
    proc.setParam("PCOMMIT", Value("N"));
    proc.setParam("PCXJJ00", Value(1));
    proc.exec();

    OrderCallResult result;
    // Any nonzero PZXCGBZ counts as success.
    result.ok = proc.param("PZXCGBZ").asInt() != 0;
    result.prompt = proc.param("PTSXX00").asQString();
    result.detail = proc.param("PXXXX00").asQString();
    return result;
}
