/*
 * Holds the database calls the fee pricing steps share: one SP_YJ_YWJJCZ call per fee line,
 * creating a surgery's order together with its SS_SSYJD0 link, and the insurance cost-control
 * link. Each call throws writing::Refusal on a refusal, so it ends whichever step called it. The
 * steps call them inside their transaction, lines first and cost control after them.
 */
#include "module/charging/Ssfyhj/FeeLineCalls.h"

#include "module/common/Orders/OrderMaintenance.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/framework/XmlTags.h"
#include "module/interfaces/PaymentLinks/InsuranceCostControl.h"
#include "platform/db/Query.h"

using platform::db::Value;

namespace {

// Ids of zero or below go to the procedure as a null value. For example, packageMaterial 0 clears
// PBZYPNM.
Value idOrCleared(qint64 id) { return id > 0 ? Value(id) : Value(); }

}  // namespace

void MaintainFeeLineOrRefuse(const FeeLineCall& call, const FeeSession& session) {
    platform::db::StoredProc proc(DLLDM().DBHis(), "SP_YJ_YWJJCZ");
    proc.setParam("POPFLAG", Value(QString::number(int(call.operation))));
    proc.setParam("PYJDJH0", idOrCleared(call.order));
    // The master order goes only when no order is given: order 7 sends PYJDJH0=7 and a null
    // PZYJDJH, while order 0 with masterOrder 5 sends a null PYJDJH0 and PZYJDJH=5.
    proc.setParam("PZYJDJH", idOrCleared(call.order > 0 ? 0 : call.masterOrder));
    // The line id goes only with Change. An Add passes a null PID0000 even when call.line is set.
    proc.setParam("PID0000", idOrCleared(call.operation == FeeLineCall::Change ? call.line : 0));
    proc.setParam("PSFXMID", Value(call.chargeItem));
    proc.setParam("PSL0000", call.count);
    proc.setParam("PSFCS00", call.multiple);
    proc.setParam("PBHMXID", idOrCleared(call.stockDetail));
    proc.setParam("PYPNM00", idOrCleared(call.material));
    proc.setParam("PPCTXM0", Value(call.batchBarcode));
    proc.setParam("PBZYPNM", idOrCleared(call.packageMaterial));
    proc.setParam("PSSDH00", Value(call.surgeryNumber));
    // The expiry goes inside PXMLSTR as a YPSXRQ tag, not as a parameter of its own.
    proc.setParam("PXMLSTR", Value(AppendTag({}, QStringLiteral("YPSXRQ"), call.expiry)));
    proc.setParam("PCZY000", Value(session.operatorId));
    proc.setParam("PCZYKS0", Value(session.departmentId));
    proc.exec();
    // Only the flag "0" counts as a refusal. The failure carries the procedure's PTSXX00 text as
    // its detail.
    if (proc.param("PZXCGBZ").asQString() == QLatin1String("0"))
        throw writing::Refusal{
            writing::Outcome::Failure(QStringLiteral("定价时发生出错!"), proc.param("PTSXX00").asQString())};
}

qint64 CreateSurgeryOrder(const PricingSurgery& surgery, const OrderValues& entry, qint64 item, const QString& bodySite,
                          const QString& purpose, const FeeSession& session) {
    OrderCall call;
    call.operation = OrderCall::Add;
    // The number comes from the sequence before the order is written, so the same number can go to
    // SP_YJ_YJSQWH and to the SS_SSYJD0 link.
    call.orderNumber = writing::Scalar("select SQ_YJ_YW0000_YJDJH0.nextval from dual").asInt();
    call.admissionId = surgery.stayId;
    call.category = surgery.category;
    call.treatmentItem = item;
    call.doctor = entry.doctor;
    call.orderingDepartment = entry.requestingDepartment;
    call.executingDepartment = session.departmentId;
    // The form's coefficient becomes the order's quantity.
    call.quantity = entry.coefficient;
    call.operatorId = session.operatorId;
    call.operatorDepartment = session.departmentId;
    call.surgeryNumber = surgery.surgeryNumber;
    call.bodySite = bodySite;
    call.taggedTexts = AppendTag({}, QStringLiteral("BQZY00"), purpose);
    call.chargeFlag = 0;
    // A refusal throws here, before the link is inserted, so a refused order gets no SS_SSYJD0
    // row.
    MaintainOrderOrRefuse(call);
    // The link carries the login side. FeeOrderListSql looks orders up by SSDH00 and
    // nvl(SSMZBZ,'0'), so this row is what makes the order show in the grid.
    writing::Exec("insert into SS_SSYJD0(SSDH00,YJDJH0,SSMZBZ) values(:SSDH00,:YJDJH0,:SSMZBZ)",
                  {{"SSDH00", Value(surgery.surgeryNumber)},
                   {"YJDJH0", Value(call.orderNumber)},
                   {"SSMZBZ", Value(session.theatreSide)}});
    return call.orderNumber;
}

void RequireCostControl(qint64 order, const PricingSurgery& surgery, const FeeSession& session, int scene) {
    CostControlRequest request;
    request.order = order;
    request.operatorId = session.operatorId;
    request.departmentId = session.departmentId;
    request.hostValue = session.hostValue;
    request.scene = scene;
    request.admissionNumber = surgery.number;
    request.category = surgery.category;
    request.departmentName = session.departmentName;
    request.patient = surgery.patientId;
    // The refusal is Declined and carries no message of its own.
    if (!InsuranceCostControl::Instance().Allows(request)) throw writing::Refusal{writing::Outcome::Declined()};
}

