// Returning a surgery to the ward with a reason.

#include "module/surgery/Ssap/SchedulingWriting.h"

#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/DatabaseError.h"

namespace {

using platform::db::Params;
using platform::db::Value;
using writing::Check;

// Wraps a UTF-8 message as a warning Check; every refusal here is shown as a warning.
Check warning(const char* message) { return {Check::Warning, QString::fromUtf8(message)}; }

// The refusals in their order; database errors pass to the caller.
Check refusal(qint64 surgeryNumber) {
    // One key serves all three queries below.
    const Params key = {{"SSDH00", Value(surgeryNumber)}};
    // Charged when either the surgery fee flag or the anaesthesia fee flag is "2".
    const bool charged =
        writing::Scalar("select count(*) from SS_YW0000 where SSDH00=:SSDH00 and (SSFYBZ='2' or MZFYBZ='2')", key)
            .asInt()
        > 0;
    if (charged) return warning("已产生手术或麻醉费用，不允许退回！");
    // decode turns a null sum, meaning no matching order rows, into 0, so a surgery without orders
    // is not refused here.
    const double amount = writing::Scalar("select decode(sum(zje000),NULL,0,sum(zje000)) from yj_yw0000 a,ss_ssyjd0 b"
                                          " where (a.yjdjh0=b.yjdjh0 or a.cxdjh0=b.yjdjh0) and b.ssdh00=:SSDH00"
                                          " and YJLRBZ='S' and sfdjh0 is not null",
                                          key)
                              .asDouble();
    // Any non-zero total refuses the return, negative totals included.
    if (amount != 0) return warning("该手术有未收费项目需删除，请先处理完再进行退回操作!");
    // Counts only prescriptions still in state "0" that are linked to this surgery through
    // ss_sscf00.
    const qint64 prescriptions = writing::Scalar("select count(*) from YJ_CFXX00 a,ss_sscf00 b where b.SSDH00=:SSDH00"
                                                 " and a.cflsh0=b.cflsh0 and a.CFZT00='0'",
                                                 key)
                                     .asInt();
    if (prescriptions > 0) return warning("该手术有开药品处方需先删除后再进行退回操作!");
    return {};
}

}  // namespace

// Runs outside a transaction and turns a database error into a DatabaseError Check instead of
// letting it escape to the form.
Check ReturnRefusal(qint64 surgeryNumber) {
    try {
        return refusal(surgeryNumber);
    } catch (const platform::db::DatabaseError& error) {
        return {Check::DatabaseError, QString::fromUtf8(error.what())};
    }
}

writing::Outcome ReturnSurgery(qint64 surgeryNumber, const QString& listedState, const QString& reason) {
    // The trimmed text is both checked and stored, so surrounding spaces never reach QXSM00.
    const QString trimmed = reason.trimmed();
    if (trimmed.isEmpty()) return writing::Outcome::Failure(QStringLiteral("退回原因为空,取消退回！"));
    // A non-empty result is the message to show; an empty one means the reason fits.
    const QString tooLong = ReasonTooLongMessage(trimmed, "退回");
    if (!tooLong.isEmpty()) return writing::Outcome::Failure(tooLong);
    const Params key = {{"SSDH00", Value(surgeryNumber)}};
    return writing::InTransaction(
        [&] {
            // Checked again inside the transaction: a fee may have been
            // charged since the form asked.
            const Check refused = refusal(surgeryNumber);
            if (!refused.ok()) return writing::Outcome::Failure(refused.message, {}, refused.kind);
            // Guarded the same way as scheduling: when the state has changed since the list was
            // shown, changed is 0 and nothing further runs.
            const int changed = writing::Exec(
                "update SS_YW0000 set SSZT00='1', QXSM00=:QXSM00 where SSDH00=:SSDH00 and SSZT00=:LISTED"
                " and SSZT00 in ('0','2')",
                {{"SSDH00", Value(surgeryNumber)}, {"QXSM00", Value(trimmed)}, {"LISTED", Value(listedState)}});
            if (changed == 0)
                return writing::Outcome::Failure(MovedOnMessage(surgeryNumber, "不能退回"), {}, Check::Warning);
            // Only orders still at "1" move to "6"; orders in any other state are left alone.
            writing::Exec(
                "update yj_yw0000 set xmzt00='6' where yjdjh0 in (select yjdjh0 from ss_ssyjd0 where ssdh00=:SSDH00)"
                " and xmzt00='1'",
                key);
            // Deleting no row is not an error, so an outpatient's return still succeeds.
            writing::Exec("delete from bq_ssmzxx where SSDH00=:SSDH00", key);
            return writing::Outcome::Success(QStringLiteral("退回成功！"));
        },
        [](const QString& serverMessage) {
            return writing::Outcome::Failure(QStringLiteral("退回出错"), serverMessage, Check::Warning);
        });
}
