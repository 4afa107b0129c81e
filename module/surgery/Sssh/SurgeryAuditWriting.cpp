// Saving, approving and deleting in the audit: each one transaction, and
// each only while the surgery is still in the state the list showed.

#include "module/surgery/Sssh/SurgeryAuditWriting.h"

#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

using platform::db::Params;
using platform::db::Value;
using writing::Check;
using writing::Outcome;

namespace {

// Blank gives NULL. Text that is not a number gives 0, through toLongLong.
Value numberOrNull(const QString& typed) {
    return typed.trimmed().isEmpty() ? Value() : Value(typed.trimmed().toLongLong());
}

// Why a step found no row to change, as a warning.
Outcome movedOn(qint64 surgeryNumber, const char* what) {
    return Outcome::Failure(MovedOnMessage(surgeryNumber, what), {}, Check::Warning);
}

// SSDH00 and SSZT00 are only used as the update's keys. The surgeon's code and name are written
// only for a set, non-zero surgeon; otherwise both become NULL. The code is written as text.
Params recordValues(const AuditedSurgery& s) {
    const RequestedDate requested = ParseRequestedDate(s.requestedDateTime, false);
    const bool withSurgeon = s.surgeon && *s.surgeon != 0;
    return {{"SQYS00", Value(s.applyingDoctor)},
            {"SQZD00", Value(s.diagnosisCode)},
            {"SQZDMC", Value(s.diagnosisText.trimmed())},
            {"SQBQSM", Value(s.condition)},
            {"BZ0000", Value(s.remark)},
            {"SSJCSJ", Value(s.duration.trimmed())},
            {"GRQK00", Value(s.infection)},
            {"SSTC00", numberOrNull(s.tableOrder)},
            {"SSJH00", Value(s.theatre)},
            {"YYBZ00", Value(requested.requested ? "Y" : "N")},
            {"YYSSRQ", Value(requested.dateText)},
            {"YYSSSJ", Value(requested.timeText)},
            {"JZBZ00", Value(s.emergency ? "Y" : "N")},
            {"SSYS00", withSurgeon ? Value(QString::number(*s.surgeon)) : Value()},
            {"SSYSXM", withSurgeon ? Value(s.surgeonName) : Value()},
            {"SSZS00", Value(s.assistants.codes())},
            {"SSZSXM", Value(s.assistants.names())},
            {"MZBH00", Value(s.anaesthesia.codes())},
            {"MZMC00", Value(s.anaesthesia.names())},
            {"GLDJMC", Value(s.isolation)},
            {"SSDH00", Value(s.surgeryNumber)},
            {"SSZT00", Value(s.listedState)}};
}

}  // namespace

// The update matches only while SSZT00 is still the listed state. When no row matches, the warning
// returns before any item row is touched. Deletions run before the item writes.
Outcome SaveAudit(const AuditedSurgery& s) {
    return writing::InTransaction([&] {
        const int changed = writing::Exec(
            "update ss_yw0000 set SQYS00=:SQYS00, SQZD00=:SQZD00, SQZDMC=:SQZDMC, SQBQSM=:SQBQSM, BZ0000=:BZ0000,"
            " SSJCSJ=:SSJCSJ, GRQK00=:GRQK00, SSTC00=:SSTC00, SSJH00=:SSJH00, YYBZ00=:YYBZ00, YYSSRQ=:YYSSRQ,"
            " YYSSSJ=:YYSSSJ, JZBZ00=:JZBZ00, SSYS00=:SSYS00, SSYSXM=:SSYSXM, SSZS00=:SSZS00, SSZSXM=:SSZSXM,"
            " MZBH00=:MZBH00, MZMC00=:MZMC00, GLDJMC=:GLDJMC"
            " where SSDH00=:SSDH00 and SSZT00=:SSZT00",
            recordValues(s));
        if (changed == 0) return movedOn(s.surgeryNumber, "不能保存修改");
        for (const qint64 removed : s.removedItems) DeleteItemRow(removed);
        for (const SurgeryItem& item : s.items) WriteItemRow(item, s.surgeryNumber);
        return Outcome::Success(QStringLiteral("项目修改成功！"));
    });
}

// nvl(ZYGHID,0) lets admissionId 0 match records with no admission. The second callable turns a
// server message into an Info failure.
Outcome ApproveSurgery(qint64 surgeryNumber, qint64 admissionId, const SessionValues& who) {
    return writing::InTransaction(
        [&] {
            const int changed = writing::Exec("update ss_yw0000 set sszt00='0', SHRY00=:SHRY00"
                                              " where SSZT00 in ('6','1') and SSDH00=:SSDH00 and nvl(ZYGHID,0)=:ZYGHID",
                                              {{"SHRY00", Value(who.operatorId)},
                                               {"SSDH00", Value(surgeryNumber)},
                                               {"ZYGHID", Value(admissionId)}});
            if (changed == 0) return movedOn(surgeryNumber, "未审核");
            return Outcome::Success(QStringLiteral("审核成功！"));
        },
        [](const QString& serverMessage) { return Outcome::Failure(serverMessage, {}, Check::Info); });
}
