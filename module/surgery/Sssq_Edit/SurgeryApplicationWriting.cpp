// Saving an application: the surgery record, then one order, link row and
// item row per item, all in one transaction.

#include "module/surgery/Sssq_Edit/SurgeryApplicationWriting.h"

#include "module/common/Orders/OrderMaintenance.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

namespace {

using platform::db::Params;
using platform::db::Value;

// A 0 is written as null; the optional overload also gives null when the value is empty.
Value numberOrNull(qint64 value) { return value == 0 ? Value() : Value(value); }
Value numberOrNull(const std::optional<qint64>& value) { return value ? numberOrNull(*value) : Value(); }

// The columns the insert and the modification write alike.
Params applicationValues(const SurgeryApplication& app, const ApplicationSettings& settings) {
    // The date is parsed again from the typed text; the save relies on CheckApplication having
    // already refused an invalid one.
    const RequestedDate requested = ParseRequestedDate(app.requestedDateTime, settings.dateOnly);
    // A surgeon code of 0 counts as no surgeon, so both SSYS00 and SSYSXM are written as null.
    const bool withSurgeon = app.surgeon && *app.surgeon != 0;
    return {{"SQYS00", numberOrNull(app.applyingDoctor)},
            {"SQZD00", Value(app.diagnosisCode)},
            {"SQZDMC", Value(app.diagnosisText)},
            {"SQBQSM", Value(app.condition)},
            {"BZ0000", Value(app.remark)},
            {"SQCWH0", Value(app.bed)},
            {"YYBZ00", Value(requested.requested ? "Y" : "N")},
            {"YYSSRQ", Value(requested.dateText)},
            {"YYSSSJ", Value(requested.timeText)},
            {"JZBZ00", Value(app.emergency ? "Y" : "N")},
            {"SSYS00", withSurgeon ? Value(QString::number(*app.surgeon)) : Value()},
            {"SSYSXM", withSurgeon ? Value(app.surgeonName) : Value()},
            {"SSZS00", Value(app.assistants.codes())},
            {"SSZSXM", Value(app.assistants.names())},
            {"BX0000", Value(BloodMillilitres(app.blood).value_or(0))},
            {"BWMC00", Value(app.bodyPart)},
            {"MZBH00", Value(app.anaesthesia.codes())},
            {"MZMC00", Value(app.anaesthesia.names())},
            {"YYX000", Value(app.infection)},
            {"XX0000", Value(app.bloodType)}};
}

qint64 insertApplication(const SurgeryApplication& app, const ApplicationSettings& settings,
                         const SessionValues& who) {
    // The number is fetched before the insert so that the status updates and every order link and
    // item row in this transaction can refer to it.
    const qint64 surgery = NextSurgeryNumber();
    Params params = applicationValues(app, settings);
    // Columns written only by the insert are appended to those shared with the modification.
    params.insert(params.end(), {{"SSDH00", Value(surgery)},
                                 {"MZZYBZ", Value(app.category)},
                                 {"ZYHGHH", Value(app.typedNumber.trimmed())},
                                 {"ZYGHID", Value(app.admissionId)},
                                 {"BRID00", Value(app.patientId)},
                                 {"SQKS00", numberOrNull(app.applyingDepartment)},
                                 {"SQR000", Value(who.operatorId)},
                                 {"XTBH00", Value(who.systemCode)},
                                 {"SQBQ00", numberOrNull(app.ward)},
                                 {"SSKS00", Value(who.departmentId)},
                                 {"YSSDH0", numberOrNull(app.reappliedNumber)},
                                 {"XM0000", Value(app.patientName)},
                                 {"XB0000", Value(app.sex)}});
    // The statement fixes SSZT00 at '0', writes SQR000 into both SQR000 and CZY000 and YYX000 into
    // both YYX000 and GRQK00, and takes the application dates and times from the database's
    // sysdate.
    writing::Exec(
        "insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, SSZT00, SQYS00, SQZD00, SQZDMC, SQBQSM,"
        " BZ0000, SQKS00, SQR000, CZY000, SRKSLB, YYBZ00, YYSSRQ, YYSSSJ, JZBZ00, SQBQ00, SSKS00, SSYS00, SSYSXM,"
        " SSZS00, SSZSXM, MZBH00, MZMC00, BX0000, YYX000, GRQK00, BWMC00, XX0000, YSSDH0, XM0000, XB0000, CSRQ00,"
        " SQRQ00, SQSJ00, SSQSRQ, SSQSSJ, CZRQ00, SQCWH0)"
        " values (:SSDH00, :MZZYBZ, :ZYHGHH, :ZYGHID, :BRID00, '0', :SQYS00, :SQZD00, :SQZDMC, :SQBQSM,"
        " :BZ0000, :SQKS00, :SQR000, :SQR000, SF_SS_YW0000_SRKSLB(:XTBH00), :YYBZ00, :YYSSRQ, :YYSSSJ, :JZBZ00,"
        " :SQBQ00, :SSKS00, :SSYS00, :SSYSXM, :SSZS00, :SSZSXM, :MZBH00, :MZMC00, :BX0000, :YYX000, :YYX000,"
        " :BWMC00, :XX0000, :YSSDH0, :XM0000, :XB0000, (select BRCSRQ from BM_BRXXB0 where BRID00=:BRID00),"
        " to_char(sysdate,'yyyymmdd'), to_char(sysdate,'hh24:mi:ss'), to_char(sysdate,'yyyymmdd'),"
        " to_char(sysdate,'hh24:mi:ss'), to_char(sysdate,'yyyymmddhh24:mi:ss'), :SQCWH0)",
        params);
    // With the audit step enabled, the new record is moved on to state '6' within the same
    // transaction.
    if (settings.auditStep)
        writing::Exec("update ss_yw0000 set sszt00 = '6' where ssdh00 = :SSDH00", {{"SSDH00", Value(surgery)}});
    // A re-application moves the old record to state '3'.
    if (settings.reapplyEnabled && app.reappliedNumber != 0)
        writing::Exec("update ss_yw0000 set sszt00 = '3' where ssdh00 = :SSDH00",
                      {{"SSDH00", Value(app.reappliedNumber)}});
    return surgery;
}

// Only a record still in state "0" is changed: another workstation may have
// audited, scheduled or deleted it since the form read it.
void modifyApplication(const SurgeryApplication& app, const ApplicationSettings& settings) {
    Params params = applicationValues(app, settings);
    params.emplace_back("SSDH00", Value(app.surgeryNumber));
    const int changed = writing::Exec(
        "update ss_yw0000 set SQYS00=:SQYS00, SQZD00=:SQZD00, SQZDMC=:SQZDMC, SQBQSM=:SQBQSM, BZ0000=:BZ0000,"
        " SQCWH0=:SQCWH0, YYBZ00=:YYBZ00, YYSSRQ=:YYSSRQ, YYSSSJ=:YYSSSJ, JZBZ00=:JZBZ00, SSYS00=:SSYS00,"
        " SSYSXM=:SSYSXM, SSZS00=:SSZS00, SSZSXM=:SSZSXM, BX0000=:BX0000, BWMC00=:BWMC00, MZBH00=:MZBH00,"
        " MZMC00=:MZMC00, yyx000=:YYX000, grqk00=:YYX000, XX0000=:XX0000"
        " where SSDH00=:SSDH00 and SSZT00='0'",
        params);
    // No row changed means the record has left state '0'. The thrown Refusal ends the transaction
    // body before any item is written.
    if (changed == 0)
        throw writing::Refusal{
            writing::Outcome::Failure(QStringLiteral("该申请已被其他工作站审核、安排或删除，不能保存修改！"))};
}

// Modify: the ordering department of the first existing order; otherwise
// the applying department, or the current one.
qint64 orderingDepartment(const SurgeryApplication& app, const SessionValues& who) {
    // Only the first item that has an order is looked up. If its KDKSBH is null the loop stops and
    // the fallback below is used: for orders 0, 501 and 502, only order 501 is read.
    if (app.mode == SurgeryApplication::Modify) {
        for (const ApplicationItem& item : app.items) {
            if (item.orderNumber == 0) continue;
            const Value department = writing::Scalar("select KDKSBH from YJ_YW0000 where YJDJH0=:YJDJH0",
                                                     {{"YJDJH0", Value(item.orderNumber)}});
            if (!department.isNull()) return department.asInt();
            break;
        }
    }
    if (app.applyingDepartment && *app.applyingDepartment != 0) return *app.applyingDepartment;
    return who.departmentId;
}

// call is taken by value, so each item fills its own code, quantity, number and operation into a
// copy of the shared base.
void saveItem(const ApplicationItem& item, qint64 surgery, OrderCall call, const QString& departmentCategory) {
    call.treatmentItem = item.surgeryCode;
    call.quantity = item.quantity;
    const bool newOrder = item.orderNumber == 0;
    // A row without an order gets a new number from the sequence and is added; a row with one
    // modifies that order.
    call.orderNumber = newOrder ? writing::Scalar("select SQ_YJ_YW0000_YJDJH0.nextval from dual").asInt()
                                : item.orderNumber;
    call.operation = newOrder ? OrderCall::Add : OrderCall::Modify;
    MaintainOrderOrRefuse(call);

    // The link row between surgery and order is only inserted for a new order.
    if (newOrder)
        writing::Exec("insert into SS_SSYJD0(SSDH00,YJDJH0,SSMZBZ) values(:SSDH00,:YJDJH0,:SSMZBZ)",
                      {{"SSDH00", Value(surgery)},
                       {"YJDJH0", Value(call.orderNumber)},
                       {"SSMZBZ", Value(departmentCategory)}});
    // An item saved earlier without an order keeps its row and gains the order.
    ApplicationItem ordered = item;
    ordered.orderNumber = call.orderNumber;
    WriteItemRow(ordered, surgery);
}

void saveItems(const SurgeryApplication& app, qint64 surgery, const ApplicationSettings& settings,
               const SessionValues& who) {
    OrderCall call;
    const bool categoryGiven = !app.orderCategory.isEmpty();
    // A non-empty orderCategory switches both order fields to the order values; otherwise the
    // application's own admission and category are used.
    call.admissionId = categoryGiven ? app.orderAdmissionId : app.admissionId;
    call.category = categoryGiven ? app.orderCategory : app.category;
    // The doctor is only passed when the surgeon fields are shown; otherwise it is 0, as it is for
    // an empty surgeon.
    call.doctor = settings.showSurgeonFields ? app.surgeon.value_or(0) : 0;
    // Resolved once per save, before any order is added, so every item's order gets the same
    // ordering department.
    call.orderingDepartment = orderingDepartment(app, who);
    call.executingDepartment = who.departmentId;
    call.operatorId = who.operatorId;
    call.operatorDepartment = who.departmentId;
    for (const ApplicationItem& item : app.items) saveItem(item, surgery, call, settings.departmentCategory);
}

}  // namespace

WriteOutcome SaveApplication(const SurgeryApplication& app, const ApplicationSettings& settings,
                             const SessionValues& who) {
    // Modify keeps the loaded number; Apply replaces it with the inserted one inside the
    // transaction.
    qint64 surgery = app.surgeryNumber;
    const writing::Outcome outcome = writing::InTransaction([&] {
        if (app.mode == SurgeryApplication::Apply)
            surgery = insertApplication(app, settings, who);
        else
            modifyApplication(app, settings);
        // Items are saved after the record, so a new application's number already exists for their
        // link and item rows.
        saveItems(app, surgery, settings, who);
        return writing::Outcome::Success(QStringLiteral("项目保存成功！"));
    });
    // A failed save answers surgery number 0, so the caller has no number to reload.
    return {outcome, outcome.ok ? surgery : 0};
}
