// The audit's list, what it allows per state, and the checks of a save and
// of an approval, in the order the form has always made them.

#include "module/surgery/Sssh/SurgeryAuditWriting.h"

#include "module/common/BranchRestriction.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

#include <algorithm>

using platform::db::Value;
using writing::Check;

// Appends its binds to the caller's params: the dates first, then the operator only under the
// grade rule, then whatever the branch condition adds. The dates are compared as text against
// SSQSRQ.
QString AuditListSql(const AuditSettings& settings, const QString& from, const QString& to, qint64 operatorId,
                     platform::db::Params& params) {
    params.emplace_back("SQQSRQ", Value(from));
    params.emplace_back("SQJSRQ", Value(to));
    QString sql =
        QStringLiteral("select * from VW_SS_YW0000 a where SSQSRQ>=:SQQSRQ and SSQSRQ<=:SQJSRQ"
                       " and (upper(SSZT00)='0' or upper(SSZT00)='1' or upper(SSZT00)='2' or upper(SSZT00)='6')");
    // Keeps only the grades whose number is at or above the operator's own grade level.
    if (settings.gradeLevelRule) {
        sql += QStringLiteral(" and ssdjmc in (select ssdjmc from bm_ssdj00 g, bm_ygbm00 h where g.ssdjbh>=h.ssdj00 "
                              "and h.ygbh00=:YGBH00)");
        params.emplace_back("YGBH00", Value(operatorId));
    }
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    return sql + QStringLiteral(" order by ssdh00 ");
}

// Editable states allow both modify and delete. deleteAnyState adds delete to any other state,
// while modify stays false there.
AuditActions AllowedActions(const QString& state, const AuditSettings& settings) {
    using namespace SurgeryState;
    const bool editable =
        state == Applied || state == AwaitingAudit || (state == Returned && settings.returnedModifiable);
    return {editable, editable || settings.deleteAnyState};
}

namespace {

Check refuse(Check::Kind kind, const char* message) { return {kind, QString::fromUtf8(message)}; }

bool blank(const QString& text) { return text.trimmed().isEmpty(); }
bool noSurgeon(const AuditedSurgery& s) { return !s.surgeon || *s.surgeon == 0; }

// The first failure wins. A diagnosis text that differs from the chosen diagnosis's name is
// refused with the ICD-code message. A flagged item without a grade is only an Info check.
Check checkInfectionPanel(const AuditedSurgery& s) {
    if (noSurgeon(s)) return refuse(Check::Error, "未指定手术医生，不能保存！");
    if (blank(s.diagnosisText) || blank(s.diagnosisCode)) return refuse(Check::Error, "术前诊断为空，不能保存！");
    if (s.diagnosisText.trimmed() != s.diagnosisName.trimmed())
        return refuse(Check::Error, "术前诊断ICD码为空，不能保存！");
    if (blank(s.infection)) return refuse(Check::Error, "感染情况为空，不能保存！");
    for (const SurgeryItem& item : s.items)
        if (!blank(item.mainFlag) && blank(item.grade)) return refuse(Check::Info, "手术等级不能为空");
    return {};
}

// This changes the surgery: rows without a main/secondary flag are dropped first. So a grid with
// only unflagged rows counts as having no items. At least one row must be flagged "0".
Check checkItems(AuditedSurgery& s) {
    s.items.erase(std::remove_if(s.items.begin(), s.items.end(),
                                 [](const SurgeryItem& item) { return blank(item.mainFlag); }),
                  s.items.end());
    const bool unnamed =
        std::any_of(s.items.begin(), s.items.end(), [](const SurgeryItem& item) { return blank(item.name); });
    if (s.items.empty() || unnamed) return refuse(Check::Error, "手术名称未指定，不能保存！");
    if (std::none_of(s.items.begin(), s.items.end(),
                     [](const SurgeryItem& item) { return item.mainFlag == QLatin1String("0"); }))
        return refuse(Check::Error, "应至少安排一个主手术！");
    return {};
}

// The values that must fit their columns before anything is written.
Check checkValues(const AuditedSurgery& s) {
    if (!DurationMinutes(s.duration))
        return refuse(Check::Error, "手术时长必须是整数（分钟），不能保存！");
    if (!TableOrderValue(s.tableOrder)) return refuse(Check::Error, "台次必须是整数，不能保存！");
    // Checks the width of the assistants first, then the anaesthesia list, and returns the first
    // error.
    for (const auto& [list, label] : {std::pair{&s.assistants, "手术助手"}, std::pair{&s.anaesthesia, "麻醉方法"}}) {
        const QString error = list->WidthError(QString::fromUtf8(label));
        if (!error.isEmpty()) return {Check::Error, error};
    }
    return {};
}

}  // namespace

// Checks run in a fixed order, and the first failure is returned. Because checkItems comes late,
// unflagged rows are dropped only when every earlier check passed.
Check CheckAudit(AuditedSurgery& s, const AuditSettings& settings, const QDateTime& serverNow) {
    if (s.applyingDoctor == 0) return refuse(Check::Error, "未指定申请医生，不能保存！");
    if (settings.infectionPanel)
        if (Check check = checkInfectionPanel(s); !check.ok()) return check;
    if (settings.anaesthesiaRequired && s.anaesthesia.isEmpty())
        return refuse(Check::Error, "麻醉方法为空，不能保存！");
    if (settings.staffRequired) {
        if (noSurgeon(s)) return refuse(Check::Error, "未指定手术医生，不能保存！");
        if (s.assistants.isEmpty()) return refuse(Check::Error, "未指定手术助手，不能保存！");
    }
    const RequestedDate requested = ParseRequestedDate(s.requestedDateTime, false);
    if (!requested.valid) return refuse(Check::Error, "手术日期及时间无效，不能保存！");
    // A requested time equal to the server clock is refused as well as an earlier one.
    if (requested.requested
        && QDateTime(requested.date, QTime::fromString(requested.timeText, QStringLiteral("HH:mm:ss"))) <= serverNow)
        return refuse(Check::Error, "预约日期不能小于系统日期!");
    if (Check check = checkItems(s); !check.ok()) return check;
    return checkValues(s);
}

// A missing or blank surgeon is only an Info check. Missing anaesthesia is an error, and only when
// it is required.
Check CheckApproval(const Value& surgeon, const QString& anaesthesiaCodes, const AuditSettings& settings) {
    if (surgeon.isNull() || blank(surgeon.asQString())) return refuse(Check::Info, "手术医生不能为空");
    if (settings.anaesthesiaRequired && blank(anaesthesiaCodes))
        return refuse(Check::Error, "麻醉方法为空，不能发送！请修改！");
    return {};
}
