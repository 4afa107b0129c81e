#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/text/Gbk.h"

#include <algorithm>

namespace {

using platform::db::Value;

const QChar kSeparator = QLatin1Char(';');

QStringList splitList(const QString& joined) {
    return joined.isEmpty() ? QStringList() : joined.split(kSeparator);
}

bool isOneOf(const QString& state, std::initializer_list<const QString*> states) {
    for (const QString* s : states)
        if (state == *s) return true;
    return false;
}

QString surgeryCheck(const char* procedure, qint64 surgeryNumber) {
    platform::db::StoredProc check(DLLDM().DBHis(), procedure);
    check.setParam("PSSDH00", Value(std::int64_t(surgeryNumber)));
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
    return {};
}

using namespace SurgeryState;

bool CanApprove(const QString& state) { return isOneOf(state, {&AwaitingAudit, &Returned}); }
bool CanSchedule(const QString& state) { return isOneOf(state, {&Applied, &Scheduled}); }
bool CanReturn(const QString& state) { return isOneOf(state, {&Applied, &Scheduled}); }
bool CanCancel(const QString& state) { return isOneOf(state, {&Applied, &Scheduled}); }
bool CanRegister(const QString& state) { return isOneOf(state, {&Applied, &Scheduled, &Registered}); }
bool CanModifyApplication(const QString& state) { return state == Applied; }

CodeNameList CodeNameList::FromColumns(const QString& codes, const QString& names) {
    CodeNameList list;
    list.codes_ = splitList(codes);
    list.names_ = splitList(names);
    return list;
}

QString CodeNameList::codes() const { return codes_.join(kSeparator); }

QString CodeNameList::names() const { return names_.join(kSeparator); }

bool CodeNameList::Append(const QString& code, const QString& name) {
    if (name.isEmpty() || names_.contains(name)) return false;
    codes_.append(code);
    names_.append(name);
    return true;
}

bool CodeNameList::RemoveAtCursor(int cursorPosition) {
    if (names_.isEmpty()) return false;
    const QString joined = names();
    const int position = std::clamp(cursorPosition, 0, int(joined.size()));
    const int index = int(joined.left(position).count(kSeparator));
    names_.removeAt(index);
    if (index < codes_.size()) codes_.removeAt(index);
    return true;
}

QString CodeNameList::WidthError(const QString& listLabel) const {
    const bool codesFit = platform::text::gbkLength(codes().toStdString()) <= std::size_t(kCodeWidth);
    const bool namesFit = platform::text::gbkLength(names().toStdString()) <= std::size_t(kNameWidth);
    if (codesFit && namesFit) return {};
    return QStringLiteral("%1太多：编码最多%2个字符，名称最多%3个字符（一个汉字算两个），请删去一些！")
        .arg(listLabel)
        .arg(kCodeWidth)
        .arg(kNameWidth);
}

qint64 NextSurgeryNumber() {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select SQ_SS_YW0000_SSDH00.Nextval as SSDH00 from DUAL");
    query.open();
    return query.asInt("SSDH00");
}

QString ChargedItemsMessage(qint64 surgeryNumber) { return surgeryCheck("SP_SS_YSFXMJC", surgeryNumber); }

QString CancelBlockMessage(qint64 surgeryNumber) { return surgeryCheck("SP_SS_SSDFY", surgeryNumber); }

QString FeeFlag(qint64 surgeryNumber, int kind) {
    platform::db::Query query(DLLDM().DBHis());
    query.setSql("select SF_SS_GETFYBZ(:SSDH00, :LB0000) as FYBZ00 from DUAL");
    query.setParam("SSDH00", Value(std::int64_t(surgeryNumber)));
    query.setParam("LB0000", Value(QString::number(kind)));
    query.open();
    return query.asString("FYBZ00");
}
