/*
 * Passes an OrderCall to SP_YJ_YJSQWH and reads back its success flag and messages.
 * MaintainOrderOrRefuse builds on MaintainOrder and OrderRefusal, turning a refused call into a
 * thrown writing::Refusal.
 */
#include "module/common/Orders/OrderMaintenance.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

OrderCallResult MaintainOrder(const OrderCall& call) {
    using platform::db::Value;
    // A default-constructed Value is used wherever a parameter is to be passed empty.
    const Value cleared;
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_YJ_YJSQWH");
    proc.setParam("POPFLAG", Value(int(call.operation)));
    proc.setParam("PYJDJH0", Value(call.orderNumber));
    proc.setParam("PZYGHID", Value(call.admissionId));
    proc.setParam("PMZZYBZ", Value(call.category));
    proc.setParam("PZLXMID", Value(call.treatmentItem));
    // These eight inputs are always sent empty.
    for (const char* name : {"PZXMID0", "PZDID00", "PZDMC00", "PBBID00", "PBH0000", "PJZBZ00", "PKDBQ00", "PBZ0000"})
        proc.setParam(name, cleared);
    proc.setParam("PYJLRBZ", Value("S"));
    proc.setParam("PKDYS00", Value(call.doctor));
    proc.setParam("PKDKSBH", Value(call.orderingDepartment));
    proc.setParam("PYJKSBH", Value(call.executingDepartment));
    proc.setParam("PSL0000", Value(call.quantity));
    proc.setParam("PFJDJBZ", Value("0"));
    proc.setParam("PCZY000", Value(call.operatorId));
    proc.setParam("PCZYKS0", Value(call.operatorDepartment));
    // "N" keeps the procedure from committing.
    proc.setParam("PCOMMIT", Value("N"));
    proc.setParam("PCXJJ00", Value(call.chargeFlag));
    // A surgery number of 0 is sent empty rather than as 0.
    proc.setParam("PSSDH00", call.surgeryNumber != 0 ? Value(call.surgeryNumber) : cleared);
    proc.setParam("PBWMC00", Value(call.bodySite));
    proc.setParam("PXMLSTR", Value(call.taggedTexts));
    proc.exec();

    OrderCallResult result;
    // The outputs are read only after exec, and any non-zero flag counts as success.
    result.ok = proc.param("PZXCGBZ").asInt() != 0;
    result.prompt = proc.param("PTSXX00").asQString();
    result.detail = proc.param("PXXXX00").asQString();
    return result;
}

writing::Outcome OrderRefusal(const OrderCallResult& result) {
    return writing::Outcome::Failure(QStringLiteral("出错!"), result.prompt);
}

void MaintainOrderOrRefuse(const OrderCall& call) {
    const OrderCallResult result = MaintainOrder(call);
    // Only a refused call throws here; an accepted call returns nothing, and its prompt and detail
    // are dropped.
    if (!result.ok) throw writing::Refusal{OrderRefusal(result)};
}
