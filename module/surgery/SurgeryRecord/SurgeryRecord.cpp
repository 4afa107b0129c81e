/*
 * Shared helpers of the surgery forms: state names and which states each command allows, and the
 * next record number taken from its sequence. It also builds the messages for a record that moved
 * on and for a reason too long for QXSM00, and runs the checks that two procedures answer through
 * VERRMSG. Every database read here uses DLLDM().DBHis(), and none of them catches a database
 * error.
 */
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Gbk.h"

namespace {

using platform::db::Value;

bool isOneOf(const QString& state, std::initializer_list<const QString*> states) {
    for (const QString* s : states)
        if (state == *s) return true;
    return false;
}

// The answer is trimmed, so a message of only blanks counts as empty, which DeleteSurgery takes to
// mean that nothing blocks.
QString surgeryCheck(const char* procedure, qint64 surgeryNumber) {
    platform::db::StoredProc check(DLLDM().DBHis(), procedure);
    check.setParam("PSSDH00", Value(surgeryNumber));
    check.exec();
    return check.param("VERRMSG").asQString().trimmed();
}

}  // namespace

QString SurgeryState::StateName(const QString& code) {
    if (code == Applied) return QStringLiteral("已申请");
    if (code == Returned) return QStringLiteral("已退回");
    if (code == Scheduled) return QStringLiteral("已安排");
    if (code == Cancelled) return QStringLiteral("已撤销");
    if (code == Registered) return QStringLiteral("已登记");
    if (code == AwaitingAudit) return QStringLiteral("待审核");
    // An unknown code answers empty, and MovedOnMessage then shows the raw code instead.
    return {};
}

using namespace SurgeryState;

bool CanApprove(const QString& state) { return isOneOf(state, {&AwaitingAudit, &Returned}); }
bool CanSchedule(const QString& state) { return isOneOf(state, {&Applied, &Scheduled}); }
bool CanReturn(const QString& state) { return isOneOf(state, {&Applied, &Scheduled}); }
bool CanCancel(const QString& state) { return isOneOf(state, {&Applied, &Scheduled}); }
// Registration is the only command that also accepts an already registered surgery.
bool CanRegister(const QString& state) { return isOneOf(state, {&Applied, &Scheduled, &Registered}); }
bool CanModifyApplication(const QString& state) { return state == Applied; }

qint64 NextSurgeryNumber() {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select SQ_SS_YW0000_SSDH00.Nextval as SSDH00 from DUAL");
    query.open();
    return query.asInt("SSDH00");
}

QString MovedOnMessage(qint64 surgeryNumber, const char* what) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select SSZT00 from SS_YW0000 where SSDH00=:SSDH00");
    query.setParam("SSDH00", Value(surgeryNumber));
    query.open();
    const QString outcome = QString::fromUtf8(what);
    // No row means the record is gone. For example, "不能删除" gives "该手术已被删除，不能删除！".
    if (query.eof()) return QStringLiteral("该手术已被删除，%1！").arg(outcome);
    const QString state = query.asString("SSZT00");
    const QString name = StateName(state).isEmpty() ? state : StateName(state);
    return QStringLiteral("该手术当前状态为“%1”，%2！").arg(name, outcome);
}

QString ReasonTooLongMessage(const QString& reason, const char* kind) {
    constexpr std::size_t kReasonWidth = 60;  // QXSM00 in GBK bytes
    // The limit is 60 as counted by gbkLength, and an empty answer means the reason fits. By the
    // message's rule, 30 Chinese characters fit and 31 do not.
    if (platform::text::gbkLength(reason.toStdString()) <= kReasonWidth) return {};
    return QStringLiteral("%1原因太长：最多%2个字符（一个汉字算两个），请删去一些！")
        .arg(QString::fromUtf8(kind))
        .arg(kReasonWidth);
}

QString ChargedItemsMessage(qint64 surgeryNumber) { return surgeryCheck("SP_SS_YSFXMJC", surgeryNumber); }

QString CancelBlockMessage(qint64 surgeryNumber) { return surgeryCheck("SP_SS_SSDFY", surgeryNumber); }

QString FeeFlag(qint64 surgeryNumber, int kind) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select SF_SS_GETFYBZ(:SSDH00, :LB0000) as FYBZ00 from DUAL");
    query.setParam("SSDH00", Value(surgeryNumber));
    // The kind is passed to SF_SS_GETFYBZ as its decimal text, and the function's answer comes
    // back unchanged as a string.
    query.setParam("LB0000", Value(QString::number(kind)));
    query.open();
    return query.asString("FYBZ00");
}
