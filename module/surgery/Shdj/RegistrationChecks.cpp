// The checks of a registration in the order the form has always made them,
// and the end time a start proposes.

#include "module/surgery/Shdj/RegistrationWriting.h"

#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

#include <algorithm>

using platform::db::Value;
using writing::Check;

namespace {

// Builds a failing Check of the given kind from a UTF-8 message.
Check refuse(Check::Kind kind, const char* message) { return {kind, QString::fromUtf8(message)}; }

// Text that is only whitespace counts as blank.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// An end at most this far ahead of the server's clock: the form is often
// filled in just before the patient leaves the theatre.
constexpr qint64 kEndAheadSeconds = 30 * 60;

// An empty item list is a Warning. With gradeRequired set, any item without a grade is an Info. A
// default Check means the check passed.
Check checkItemGrades(const SurgeryRegistration& r, const RegistrationSettings& settings) {
    if (r.items.empty()) return refuse(Check::Warning, "手术明细为空无法保存");
    if (settings.gradeRequired
        && std::any_of(r.items.begin(), r.items.end(), [](const SurgeryItem& item) { return blank(item.grade); }))
        return refuse(Check::Info, "手术等级不能为空");
    return {};
}

// Both times must parse, and the start may not be after the server clock. The admission rule
// applies only to category "1" with a known admission, and a start equal to the admission time is
// refused as well (<=).
Check checkTimes(const SurgeryRegistration& r, const RegistrationSettings& settings, const QDateTime& serverNow,
                 const std::optional<QDateTime>& admission) {
    const std::optional<QDateTime> start = ParseScheduledDateTime(r.start);
    if (!start) return refuse(Check::Error, "开始日期时间不完整或有误");
    if (!ParseScheduledDateTime(r.end)) return refuse(Check::Error, "结束日期时间不完整或有误");
    if (*start > serverNow) return refuse(Check::Error, "开始时间大于系统时间，不能保存");
    if (settings.admissionDateRule && r.category == QLatin1String("1") && admission && *start <= *admission)
        return refuse(Check::Error, "手术日期小于入院日期，不能保存");
    return {};
}

Check checkPlace(const SurgeryRegistration& r) {
    if (blank(r.theatre)) return refuse(Check::Error, "未指定手术间，不能保存");
    if (blank(r.tableOrder)) return refuse(Check::Error, "未指定手术台次，不能保存");
    if (!r.surgeryDepartment) return refuse(Check::Error, "未指定手术科室，不能保存");
    if (blank(r.type)) return refuse(Check::Error, "未指定手术类型，不能保存");
    if (blank(r.grade)) return refuse(Check::Error, "未指定手术等级，不能保存");
    return {};
}

// Rows without a main/secondary flag are no items; every kept row needs its
// name. Without any item left there is nothing to register.
Check checkItemNames(SurgeryRegistration& r) {
    // stable_partition keeps the kept rows in their order and moves the flagless rows to the end.
    // Those flagless rows that already have an itemId are queued in removedItems, so
    // RegisterSurgery deletes them from the database. This changes r.
    const auto dropped = std::stable_partition(r.items.begin(), r.items.end(),
                                               [](const SurgeryItem& item) { return !blank(item.mainFlag); });
    for (auto item = dropped; item != r.items.end(); ++item)
        if (item->itemId != 0) r.removedItems.push_back(item->itemId);
    r.items.erase(dropped, r.items.end());
    if (r.items.empty()) return refuse(Check::Warning, "手术明细为空无法保存");
    if (std::any_of(r.items.begin(), r.items.end(), [](const SurgeryItem& item) { return blank(item.name); }))
        return refuse(Check::Error, "手术名称未指定，不能保存！");
    return {};
}

// A part (transfusion, blood loss) set while its whole (total input,
// output) is empty or smaller.
bool exceeds(const QString& part, const QString& whole) {
    // FluidMillilitres gives an outer optional for "readable" and an inner one for "present". A
    // blank or zero part never exceeds. A part of 400 is refused when the whole is blank, zero or
    // 300, and passes when the whole is 500.
    const auto partMl = FluidMillilitres(part);
    const auto wholeMl = FluidMillilitres(whole);
    if (!partMl || !*partMl) return false;
    return !wholeMl || !*wholeMl || **partMl > **wholeMl;
}

Check checkFluids(const SurgeryRegistration& r) {
    // Every volume must be readable before any comparison, so exceeds is only called on values
    // that parsed.
    for (const QString* volume : {&r.transfusion, &r.bloodLoss, &r.totalInput, &r.totalOutput})
        if (!FluidMillilitres(*volume)) return refuse(Check::Error, "失血量、输血量、总入量和总出量须为整数毫升！");
    if (exceeds(r.transfusion, r.totalInput)) return refuse(Check::Error, "输血量不得大于总入量！");
    if (exceeds(r.bloodLoss, r.totalOutput)) return refuse(Check::Error, "失血量不得大于总出量！");
    return {};
}

Check checkEnd(const SurgeryRegistration& r, const RegistrationSettings& settings, const QDateTime& serverNow) {
    // Dereferenced without a test because checkTimes, run earlier, has already refused times that
    // do not parse.
    const QDateTime start = *ParseScheduledDateTime(r.start);
    const QDateTime end = *ParseScheduledDateTime(r.end);
    if (end <= start) return refuse(Check::Error, "结束时间小于开始时间，不能保存");
    // An end equal to the start is refused above. With endWithinServerClock set, the end may lie
    // up to 30 minutes past the server clock.
    if (settings.endWithinServerClock && end > serverNow.addSecs(kEndAheadSeconds))
        return refuse(Check::Error, "结束时间大于系统时间，不能保存");
    return {};
}

// The values that must fit their columns before anything is written.
Check checkWidths(const SurgeryRegistration& r) {
    // A table order that TableOrderValue cannot read is refused here. After that, the first list
    // too wide for its columns returns its own message.
    if (!TableOrderValue(r.tableOrder)) return refuse(Check::Error, "台次必须是整数，不能保存！");
    const std::pair<const CodeNameList*, const char*> lists[] = {
        {&r.surgeons, "手术医生"},          {&r.assistants, "手术助手"},        {&r.transfusionDoctors, "输血医生"},
        {&r.scrubNurses, "台上护士"},       {&r.circulatingNurses, "供应护士"}, {&r.anaesthetists, "麻醉医生"},
        {&r.anaesthesiaMethods, "麻醉方法"}};
    for (const auto& [list, label] : lists) {
        const QString error = list->WidthError(QString::fromUtf8(label));
        if (!error.isEmpty()) return {Check::Error, error};
    }
    return {};
}

}  // namespace

// With a stayId, the stay row is looked up by ZYID00; without one, the patient's admissions are
// sorted newest first. The text is tried with seconds, then with minutes, then as a bare date at
// midnight. An empty or unreadable value gives nullopt, and the admission rule then does not
// apply.
std::optional<QDateTime> AdmissionOf(qint64 patientId, std::optional<qint64> stayId) {
    // A patient admitted more than once: the stay the surgery belongs to,
    // else the latest.
    const Value admitted =
        stayId ? writing::Scalar("select RYRQ00 || ' ' || RYSJ00 from vw_ss_zybrxx where ZYID00=:ZYID00",
                                 {{"ZYID00", Value(*stayId)}})
               : writing::Scalar("select RYRQ00 || ' ' || RYSJ00 from vw_ss_zybrxx where BRID00=:BRID00"
                                 " order by RYRQ00 desc, RYSJ00 desc",
                                 {{"BRID00", Value(patientId)}});
    const QString text = admitted.asQString().trimmed();
    for (const char* format : {"yyyyMMdd HH:mm:ss", "yyyyMMdd HH:mm", "yyyyMMdd"}) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid()) return parsed;
    }
    return std::nullopt;
}

// Checks run in a fixed order and the first failure is returned. checkItemNames changes r, but
// only once the checks before it have passed. Absent incision or healing grades count as blank. A
// new registration (surgeryNumber 0) needs a patient number.
Check CheckRegistration(SurgeryRegistration& r, const RegistrationSettings& settings, const QDateTime& serverNow,
                        const std::optional<QDateTime>& admission) {
    if (Check check = checkItemGrades(r, settings); !check.ok()) return check;
    if (Check check = checkTimes(r, settings, serverNow, admission); !check.ok()) return check;
    if (Check check = checkPlace(r); !check.ok()) return check;
    if (Check check = checkItemNames(r); !check.ok()) return check;
    if (Check check = checkFluids(r); !check.ok()) return check;
    if (Check check = checkEnd(r, settings, serverNow); !check.ok()) return check;
    if (settings.itemGradesRequired && std::any_of(r.items.begin(), r.items.end(), [](const SurgeryItem& item) {
            return blank(item.grade) || blank(item.incisionClass.value_or(QString()))
                   || blank(item.healingGrade.value_or(QString()));
        }))
        return refuse(Check::Info, "手术明细中的手术等级、切口等级和愈合等级不能为空！");
    if (r.surgeryNumber == 0 && blank(r.number)) return refuse(Check::Error, "未指定病人，不能保存");
    return checkWidths(r);
}

QString ProposedEnd(const QString& start, const QString& setting) {
    // The setting must start with 'Y' and have minutes from its third character onward. For
    // example "Y:90" with a start of 08:00 proposes 09:30, formatted as yyyy-MM-dd HH:mm.
    // Unreadable minutes or an unreadable start give an empty string.
    if (!setting.startsWith(QLatin1Char('Y')) || setting.size() <= 2) return {};
    bool ok = false;
    const int minutes = setting.mid(2).trimmed().toInt(&ok);
    const std::optional<QDateTime> from = ParseScheduledDateTime(start);
    if (!ok || !from) return {};
    return from->addSecs(qint64(minutes) * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}
