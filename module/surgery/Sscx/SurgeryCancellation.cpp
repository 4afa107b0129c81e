// Cancelling a surgery with a reason, after the database's charging checks.

#include "module/surgery/Sscx/SurgeryCancellation.h"

#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/DatabaseError.h"

namespace {

using platform::db::Value;
using writing::Check;

// The refusals in their order; database errors pass to the caller.
Check refusal(qint64 surgeryNumber, bool chargesRequired) {
    const QString none = QStringLiteral("0");
    // Fee flag "0" for both kind 0 and kind 1 means nothing was charged. This refusal applies only
    // when chargesRequired is set.
    if (chargesRequired && FeeFlag(surgeryNumber, 0) == none && FeeFlag(surgeryNumber, 1) == none)
        return {Check::Error, QStringLiteral("该手术未经过任何收费操作，请回【手术安排】界面进行退回操作")};
    const QString blocked = CancelBlockMessage(surgeryNumber);
    // Any non-empty message from the database's block check refuses the cancellation and is
    // reported as a database error.
    if (!blocked.isEmpty()) return {Check::DatabaseError, blocked};
    return {};
}

}  // namespace

Check CancellationRefusal(qint64 surgeryNumber, bool chargesRequired) {
    // A database exception from either check becomes a DatabaseError Check carrying its text, so a
    // failing check never reads as a pass.
    try {
        return refusal(surgeryNumber, chargesRequired);
    } catch (const platform::db::DatabaseError& error) {
        return {Check::DatabaseError, QString::fromUtf8(error.what())};
    }
}

writing::Outcome CancelSurgery(const SurgeryCancellation& cancellation, const SessionValues& session) {
    // The reason is trimmed before the empty and length checks, so a reason of only spaces is
    // refused before any database work.
    const QString reason = cancellation.reason.trimmed();
    if (reason.isEmpty()) return writing::Outcome::Failure(QStringLiteral("撤销原因为空,取消操作！"));
    const QString tooLong = ReasonTooLongMessage(reason, "撤销");
    if (!tooLong.isEmpty()) return writing::Outcome::Failure(tooLong);
    const qint64 surgery = cancellation.surgeryNumber;
    return writing::InTransaction([&] {
        // The checks are repeated inside the transaction; here their exceptions are not caught and
        // go to InTransaction.
        const Check refused = refusal(surgery, cancellation.chargesRequired);
        if (!refused.ok()) return writing::Outcome::Failure(refused.message, {}, refused.kind);
        const int changed =
            writing::Exec("update SS_YW0000 set SSZT00='3', QXSM00=:QXSM00, CXY000=:CXY000, CXKS00=:CXKS00,"
                          " CXRQ00=to_char(sysdate,'yyyymmdd'), CXSJ00=to_char(sysdate,'hh24:mi:ss')"
                          " where SSDH00=:SSDH00 and SSZT00 in ('0','2')",
                          {{"QXSM00", Value(reason)},
                           {"CXY000", Value(session.operatorId)},
                           {"CXKS00", Value(session.departmentId)},
                           {"SSDH00", Value(surgery)}});
        // Zero rows changed means the surgery left applied/scheduled meanwhile: a warning with its
        // current state, and nothing written.
        if (changed == 0) return writing::Outcome::Failure(MovedOnMessage(surgery, "不能撤销"), {}, Check::Warning);
        return writing::Outcome::Success();
    });
}
