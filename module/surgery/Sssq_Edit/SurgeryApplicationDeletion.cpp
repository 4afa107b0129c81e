// Deleting an application or one of its items, and the check before a
// re-application.

#include "module/surgery/Sssq_Edit/SurgeryApplicationWriting.h"

#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryItems/SurgeryDeletion.h"
#include "platform/db/DatabaseError.h"

namespace {

using platform::db::Value;
using writing::Outcome;

Outcome info(const QString& text) { return Outcome::Failure(text, {}, ApplicationCheck::Info); }

// A failed statement is told with the step's own words before the server's.
writing::DatabaseFailureText toldAs(const char* caption) {
    return [caption](const QString& serverMessage) { return info(QString::fromUtf8(caption) + serverMessage); };
}

// Orders, items and the record, committed; a failure as the form shows it.
Outcome deleteRows(qint64 surgeryNumber, const SessionValues& who) {
    return writing::InTransaction(
        [&] {
            // Only an application still in state "0": another workstation may
            // have audited or scheduled it since the list was read.
            if (!DeleteSurgeryRows(surgeryNumber, SurgeryState::Applied, who))
                return info(QStringLiteral("该申请已被其他工作站审核、安排或删除，不能删除！"));
            return Outcome::Success(QStringLiteral("删除成功!"));
        },
        toldAs("删除主单失败！"));
}

}  // namespace

WriteOutcome DeleteApplication(qint64 surgeryNumber, qint64 applicant, const SessionValues& who) {
    if (applicant != who.operatorId) return info(QStringLiteral("非本人新增业务不能删除"));

    QString checkError;
    try {
        const QString charged = ChargedItemsMessage(surgeryNumber);
        if (!charged.isEmpty()) return Outcome::Failure(charged + QStringLiteral("，不能删除"));
    } catch (const platform::db::DatabaseError& error) {
        // The check could not run: its error is shown, the deletion goes on.
        checkError = QString::fromUtf8(error.what());
    }
    WriteOutcome outcome(deleteRows(surgeryNumber, who), surgeryNumber);
    outcome.notice = checkError;
    return outcome;
}

ApplicationCheck CheckItemDeletion(qint64 surgeryNumber, const ApplicationItem& item, int itemsInGrid) {
    if (item.orderNumber == 0) return {ApplicationCheck::Info, {}};
    if (itemsInGrid <= 1) return {ApplicationCheck::Info, QStringLiteral("最少要有一个手术！")};
    return CheckMainItemKept(surgeryNumber, item);
}

ApplicationCheck CheckItemOrderDepartment(const ApplicationItem& item, const SessionValues& who) {
    if (item.orderNumber == 0) return {};
    try {
        const qint64 foreign = writing::Scalar(
                                   "select count(*) from YJ_YW0000 where YJDJH0=:YJDJH0"
                                   " and coalesce(KDKSBH,YJKSBH) is not null"
                                   " and nvl(KDKSBH,-1)<>:KSBH00 and nvl(YJKSBH,-1)<>:KSBH00",
                                   {{"YJDJH0", Value(item.orderNumber)}, {"KSBH00", Value(who.departmentId)}})
                                   .asInt();
        if (foreign > 0) return {ApplicationCheck::Info, QStringLiteral("非本科室新增业务不能删除")};
    } catch (const platform::db::DatabaseError& error) {
        return {ApplicationCheck::DatabaseError, QString::fromUtf8(error.what())};
    }
    return {};
}

WriteOutcome DeleteItem(qint64 itemId) {
    return writing::InTransaction(
        [&] {
            DeleteItemRow(itemId);
            return Outcome::Success();
        },
        toldAs("删除出错!"));
}

QString ReapplyRefusal(qint64 oldNumber) {
    try {
        const QString charged = ChargedItemsMessage(oldNumber);
        return charged.isEmpty() ? QString() : charged + QStringLiteral("，不允许重新申请");
    } catch (const platform::db::DatabaseError& error) {
        return QString::fromUtf8(error.what());
    }
}
