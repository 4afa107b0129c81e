// The workbench's checks, marks and questions that need no database.

#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

namespace {

using writing::Check;

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

FieldCheck refusal(const char* message, WorkbenchField field) {
    return {Check(Check::Error, QString::fromUtf8(message)), field};
}

// One of the six fields a rule may require, with its refusal.
struct Required {
    WorkbenchField field;
    // The table-order test receives textTableOrder, so it checks the text combo or the numeric
    // edit to match the form's mode.
    bool (*isBlank)(const WorkbenchSchedule&, bool textTableOrder);
    const char* message;
};

const Required kRoom{WorkbenchField::Room, [](const WorkbenchSchedule& s, bool) { return blank(s.room); },
                     "未指定手术间，不能保存"};
const Required kTableOrder{WorkbenchField::TableOrder,
                           [](const WorkbenchSchedule& s, bool text) {
                               return blank(text ? s.tableOrderText : s.tableOrder);
                           },
                           "未指定手术台次，不能保存"};
const Required kType{WorkbenchField::Type, [](const WorkbenchSchedule& s, bool) { return blank(s.type); },
                     "未指定手术类型，不能保存"};
const Required kGrade{WorkbenchField::Grade, [](const WorkbenchSchedule& s, bool) { return blank(s.grade); },
                      "未指定手术等级，不能保存"};
const Required kIncision{WorkbenchField::Incision, [](const WorkbenchSchedule& s, bool) { return blank(s.incision); },
                         "未指定切口等级，不能保存"};
const Required kSurgeon{WorkbenchField::Surgeon, [](const WorkbenchSchedule& s, bool) { return blank(s.surgeon); },
                        "未指定手术医生，不能保存"};

// The fields each rule requires, in the order they are checked.
std::vector<const Required*> requiredBy(const QString& rule) {
    const QString r = rule.trimmed();
    // The first field in this order that is blank is the one reported. For example, rule "K"
    // checks type, then incision, then surgeon. Any other rule, including an empty one, falls back
    // to room, table order, type and surgeon.
    if (r == QLatin1String("Y")) return {&kRoom, &kTableOrder, &kType, &kGrade, &kIncision, &kSurgeon};
    if (r == QLatin1String("K")) return {&kType, &kIncision, &kSurgeon};
    if (r == QLatin1String("S")) return {&kGrade, &kIncision, &kSurgeon};
    if (r == QLatin1String("M")) return {&kSurgeon};
    return {&kRoom, &kTableOrder, &kType, &kSurgeon};
}

}  // namespace

// Builds "code^name" pairs joined by "|" and skips blank names. For example, codes 12 and 40 named
// A and B give "12^A|40^B".
QString SecondarySurgeriesParameter(const WorkbenchSchedule& schedule) {
    QStringList pairs;
    for (const WorkbenchSchedule::Secondary& secondary : schedule.secondaries)
        if (!blank(secondary.name))
            pairs << QString::number(secondary.code) + QLatin1Char('^') + secondary.name.trimmed();
    return pairs.join(QLatin1Char('|'));
}

FieldCheck CheckRequiredFields(const WorkbenchSchedule& schedule, const QString& rule, bool textTableOrder) {
    for (const Required* required : requiredBy(rule))
        if (required->isBlank(schedule, textTableOrder)) return refusal(required->message, required->field);
    return {};
}

RequiredMarks RequiredFieldMarks(const QString& rule) {
    RequiredMarks marks;
    // "M" checks the surgeon but has always shown no marks.
    if (rule.trimmed() == QLatin1String("M")) return marks;
    // The marks follow requiredBy, so the fields marked on screen are the same fields
    // CheckRequiredFields refuses.
    for (const Required* required : requiredBy(rule)) {
        switch (required->field) {
        case WorkbenchField::Room: marks.room = true; break;
        case WorkbenchField::TableOrder: marks.tableOrder = true; break;
        case WorkbenchField::Type: marks.type = true; break;
        case WorkbenchField::Grade: marks.grade = true; break;
        case WorkbenchField::Incision: marks.incision = true; break;
        case WorkbenchField::Surgeon: marks.surgeon = true; break;
        default: break;
        }
    }
    return marks;
}

FieldCheck CheckRegistrationEnd(const WorkbenchSchedule& schedule, bool endRequired) {
    if (endRequired && blank(schedule.endDate)) return refusal("手术结束时间不能为空", WorkbenchField::EndDate);
    return {};
}

FieldCheck CheckRegistrationGrades(const WorkbenchSchedule& schedule, bool gradeRequired) {
    // With gradeRequired set, a blank grade is refused before the incision check and with its own
    // message. Without it, incision is checked first and a blank grade is still refused
    // afterwards.
    if (gradeRequired && blank(schedule.grade)) return refusal("手术等级不能为空", WorkbenchField::Grade);
    if (blank(schedule.incision)) return refusal("切口等级是必输项", WorkbenchField::Incision);
    if (blank(schedule.grade)) return refusal("手术等级是必输项", WorkbenchField::Grade);
    return {};
}

bool StartsAfter(const WorkbenchSchedule& schedule, const QDateTime& now) {
    // startDate is the yyyyMMdd text and startTime the HH:mm:ss text that gatherSchedule produces.
    const QDate date = QDate::fromString(schedule.startDate.trimmed(), QStringLiteral("yyyyMMdd"));
    const QString timeText = schedule.startTime.trimmed();
    // An empty time counts as midnight. An invalid date or time returns false, so no question is
    // asked.
    const QTime time = timeText.isEmpty() ? QTime(0, 0) : QTime::fromString(timeText, QStringLiteral("hh:mm:ss"));
    if (!date.isValid() || !time.isValid()) return false;
    return QDateTime(date, time) > now;
}

writing::Check CheckCurrentRow(qint64 rememberedSurgery, std::optional<qint64> currentRowSurgery) {
    // The check passes only when a row is current and its surgery equals the remembered one. No
    // row, or a different number, gives the warning.
    if (currentRowSurgery && *currentRowSurgery == rememberedSurgery) return {};
    return {Check::Warning, QStringLiteral("信息有误，请重新选择患者手术记录！")};
}

bool AnaesthesiaArrangement::operator==(const AnaesthesiaArrangement& other) const {
    // Codes, names, staff and the pump flag are compared exactly, without trimming, so a change in
    // whitespace alone counts as a change.
    for (std::size_t i = 0; i < methods.size(); ++i)
        if (methods[i].code != other.methods[i].code || methods[i].name != other.methods[i].name) return false;
    return anaesthetists == other.anaesthetists && nurses == other.nurses && painPump == other.painPump;
}

QString CancelQuestion(const QString& patientName, const QString& surgeryName, CancelKind kind) {
    // The question's verb depends on the kind: cancelling or withdrawing the schedule.
    const QString word = kind == CancelKind::Cancel ? QStringLiteral("“撤销”") : QStringLiteral("“取消排台”");
    return QStringLiteral("病人：") + patientName + QStringLiteral(", 手术名称：") + surgeryName
           + QStringLiteral("\n是否") + word + QStringLiteral("该手术?");
}

QString ProgressStateQuestion(const QString& stateName) {
    // A blank state name is shown as "空" in the question.
    const QString name = stateName.trimmed().isEmpty() ? QStringLiteral("空") : stateName;
    return QStringLiteral("确定要将手术进行状态修改为'") + name + QStringLiteral("'吗？");
}
