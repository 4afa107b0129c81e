// The checks of a save, in the order the form has always made them, then
// the values that must fit their columns.

#include "module/surgery/Ssap/SchedulingWriting.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

namespace {

using writing::Check;

// Wraps a UTF-8 message as an error Check, so each failed rule below returns in a single line.
Check error(const char* message) { return {Check::Error, QString::fromUtf8(message)}; }

// Whitespace-only text counts as blank, so a field holding spaces fails its required check.
bool blank(const QString& text) { return text.trimmed().isEmpty(); }

// Runs only when the settings say anaesthesia is scheduled on this form. It returns the first
// missing field among methods, anaesthetists and department, in that order.
Check checkAnaesthesia(const SurgerySchedule& schedule) {
    if (schedule.anaesthesiaMethods.isEmpty()) return error("未指定麻醉方法，不能保存");
    if (schedule.anaesthetists.isEmpty()) return error("未指定麻醉医生，不能保存");
    if (!schedule.anaesthesiaDepartment) return error("未指定麻醉科室，不能保存");
    return {};
}

// Reached only after every required field is present. It checks that the date parses, that the
// table order is an integer and that the duration parses, and then that each staff and method list
// fits its column.
Check checkValues(const SurgerySchedule& schedule) {
    if (!ParseScheduledDateTime(schedule.dateTime)) return error("日期不完整或有误");
    if (!TableOrderValue(schedule.tableOrder)) return error("台次必须是整数，不能保存");
    if (!DurationMinutes(schedule.duration)) return error("手术时长必须是整数（分钟），不能保存");
    const std::pair<const CodeNameList*, const char*> lists[] = {
        {&schedule.surgeons, "手术医生"},           {&schedule.assistants, "手术助手"},
        {&schedule.transfusionDoctors, "输血医生"}, {&schedule.instrumentNurses, "器械护士"},
        {&schedule.circulatingNurses, "巡回护士"},  {&schedule.scrubNurses, "洗手护士"},
        {&schedule.anaesthetists, "麻醉医生"},      {&schedule.anaesthesiaMethods, "麻醉方法"}};
    // Lists are checked in the order above, and the first one whose WidthError is non-empty is
    // returned.
    for (const auto& [list, label] : lists) {
        const QString width = list->WidthError(QString::fromUtf8(label));
        if (!width.isEmpty()) return {Check::Error, width};
    }
    return {};
}

}  // namespace

Check CheckSchedule(const SurgerySchedule& schedule, const ScheduleSettings& settings) {
    if (IsBlankDateTime(schedule.dateTime)) return error("未指定手术时间，不能保存");
    if (blank(schedule.theatre)) return error("未指定手术间，不能保存");
    if (blank(schedule.tableOrder)) return error("未指定手术台次，不能保存");
    if (schedule.surgeons.isEmpty()) return error("未指定手术医生，不能保存");
    // Hospital "700002" may save without a grade; scheduleValues writes its grade as null.
    if (blank(schedule.grade) && settings.hospitalCode != QLatin1String("700002")) return error("未指定等级，不能保存");
    if (!schedule.surgeryDepartment) return error("未指定手术科室，不能保存");
    if (settings.anaesthesiaScheduled) {
        const Check anaesthesia = checkAnaesthesia(schedule);
        if (!anaesthesia.ok()) return anaesthesia;
    }
    return checkValues(schedule);
}

ScheduledSlot ScheduleSlot(const SurgerySchedule& schedule, const QString& patientName) {
    ScheduledSlot slot;
    slot.surgeryNumber = schedule.surgeryNumber;
    slot.patientId = schedule.patientId;
    slot.patientName = patientName;
    // Dereferenced without a test because ScheduleSlot requires a schedule that CheckSchedule
    // passed.
    slot.start = *ParseScheduledDateTime(schedule.dateTime);
    const auto minutes = DurationMinutes(schedule.duration);
    // The outer optional is what checkValues requires. The inner one may still be empty, and a
    // zero or negative value is ignored too, leaving slot.minutes at its default.
    if (minutes && *minutes && **minutes > 0) slot.minutes = **minutes;
    slot.theatre = schedule.theatre;
    slot.table = schedule.tableNumber;
    slot.tableOrder = *TableOrderValue(schedule.tableOrder);
    slot.staff = {schedule.surgeons,         schedule.assistants,        schedule.anaesthetists,
                  schedule.instrumentNurses, schedule.circulatingNurses, schedule.scrubNurses};
    return slot;
}
