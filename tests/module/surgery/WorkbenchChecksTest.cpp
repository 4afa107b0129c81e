/*
 * Tests the surgery workbench's pure rules, with no database. It covers which commands a row
 * enables for a given list and view, when notification printing shows, and the adjustment flag. It
 * also covers the required-field rules chosen by a rule letter and their marks, the registration
 * checks, the stale-row guard, and the texts of the secondary-surgery parameter and the questions.
 */
#include "module/surgery/Ssxxwh/WorkbenchButtons.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The enabled buttons as letters, in the order of WorkbenchButtons:
// s schedule, a adjust, r register, c cancel, w withdraw, A arrange
// anaesthesia, J adjust anaesthesia, p performed surgery, v record viewer.
std::string letters(const WorkbenchButtons& b) {
    // The fixed order turns each case's expectation into one string. The anaesthesia commands use
    // upper-case 'A' and 'J', keeping 'A' apart from adjust's 'a'.
    const std::pair<bool, char> flags[] = {{b.schedule, 's'},          {b.adjust, 'a'},
                                           {b.registerSurgery, 'r'},   {b.cancel, 'c'},
                                           {b.withdraw, 'w'},          {b.arrangeAnaesthesia, 'A'},
                                           {b.adjustAnaesthesia, 'J'}, {b.performedSurgery, 'p'},
                                           {b.recordViewer, 'v'}};
    std::string on;
    for (const auto& [flag, letter] : flags)
        if (flag) on += letter;
    return on;
}

TEST(WorkbenchButtons, TheRowAndTheViewEnableTheCommands) {
    using L = WorkbenchList;
    // Category "1" adds the record viewer. Arranged "Y" swaps arrange anaesthesia for adjust
    // anaesthesia, and hiding anaesthesia drops both. State 4 loses adjust, register and cancel,
    // but adjust returns when registered rows may be adjusted. Leaving the scheduling page removes
    // the scheduling commands. The last case shows that codes are trimmed: " 2 " in the
    // unscheduled list behaves as state 2 and adds withdraw and arrange anaesthesia.
    const struct {
        L list;
        bool schedulingPage, anaesthesiaShown, adjustRegistered;
        const char* state;
        const char* arranged;
        const char* category;
        const char* enabled;
    } cases[] = {
        {L::Unscheduled, true, true, false, "0", "N", "1", "scpv"},
        {L::Unscheduled, false, true, false, "0", "N", "0", "p"},  // anaesthesia page: no scheduling commands
        {L::Scheduled, true, true, false, "2", "N", "0", "arcwAp"},
        {L::Scheduled, true, true, false, "2", "Y", "0", "arcwJp"},
        {L::Scheduled, true, false, false, "2", "Y", "0", "arcwp"},  // anaesthesia fields hidden
        {L::Scheduled, true, true, false, "4", "N", "0", "wAp"},     // registered: no adjustment
        {L::Scheduled, true, true, true, "4", "N", "0", "awAp"},     // ... unless allowed
        {L::Scheduled, false, true, true, "4", "Y", "0", "Jp"},
        {L::Cancelled, true, true, false, "3", "Y", "1", "Jv"},
        {L::Cancelled, true, true, false, "3", "N", "0", ""},
        {L::Unscheduled, true, true, false, " 2 ", " N ", "0", "scwAp"},  // padded codes count
    };
    for (const auto& c : cases) {
        const WorkbenchView view{c.list, c.schedulingPage, c.anaesthesiaShown, c.adjustRegistered};
        const WorkbenchRowState row{QString::fromLatin1(c.state), QString::fromLatin1(c.arranged),
                                    QString::fromLatin1(c.category)};
        EXPECT_EQ(letters(EnabledButtons(view, row)), c.enabled)
            << int(c.list) << c.schedulingPage << c.anaesthesiaShown << c.adjustRegistered << c.state << c.arranged;
    }
    EXPECT_EQ(letters(EnabledButtons({}, std::nullopt)), "");  // an empty list: nothing to work on
}

TEST(WorkbenchButtons, NotificationPrintAndAdjustmentFlag) {
    // Printing shows for the scheduled list always, for the unscheduled list only when the flag is
    // true, and not for the cancelled list even then. The pop flag is 1 only for state "4" with
    // its flag on.
    EXPECT_TRUE(NotificationPrintShown(WorkbenchList::Scheduled, false));
    EXPECT_FALSE(NotificationPrintShown(WorkbenchList::Unscheduled, false));
    EXPECT_TRUE(NotificationPrintShown(WorkbenchList::Unscheduled, true));
    EXPECT_FALSE(NotificationPrintShown(WorkbenchList::Cancelled, true));

    EXPECT_EQ(AdjustmentPopflag(QStringLiteral("4"), true), 1);
    EXPECT_EQ(AdjustmentPopflag(QStringLiteral("4"), false), 0);
    EXPECT_EQ(AdjustmentPopflag(QStringLiteral("2"), true), 0);
}

// Every field that any rule can require is set, so each case below fails only on the field it
// clears.
WorkbenchSchedule filled() {
    WorkbenchSchedule s;
    s.room = QStringLiteral("第1手术间");
    s.tableOrder = QStringLiteral("2");
    s.tableOrderText = QStringLiteral("第二台");
    s.type = QStringLiteral("择期");
    s.grade = QStringLiteral("三级");
    s.incision = QStringLiteral("II");
    s.surgeon = QStringLiteral("王刀/A01");
    return s;
}

TEST(WorkbenchChecks, EachRuleRequiresItsFieldsInOrder) {
    using F = WorkbenchField;
    using Clear = void (*)(WorkbenchSchedule&);
    const Clear room = [](WorkbenchSchedule& s) { s.room = QStringLiteral("  "); };
    const Clear order = [](WorkbenchSchedule& s) { s.tableOrder.clear(); };
    const Clear orderText = [](WorkbenchSchedule& s) { s.tableOrderText.clear(); };
    const Clear type = [](WorkbenchSchedule& s) { s.type.clear(); };
    const Clear grade = [](WorkbenchSchedule& s) { s.grade.clear(); };
    const Clear incision = [](WorkbenchSchedule& s) { s.incision.clear(); };
    const Clear surgeon = [](WorkbenchSchedule& s) { s.surgeon.clear(); };
    const Clear all = [](WorkbenchSchedule& s) { s = WorkbenchSchedule{}; };
    // Y requires room, table order, type, grade, incision and surgeon, in that order. K requires
    // type and incision but not room or grade. S requires grade and incision but not type, M only
    // the surgeon, and N room and type but not grade or incision. textTableOrder picks which
    // table-order field counts, numeric when false and text when true, and the other is then
    // ignored. A room of spaces counts as empty.
    const struct {
        const char* rule;
        bool textTableOrder;
        Clear clear;
        F field;  // None: passes
        const char* message;
    } cases[] = {
        {"Y", false, all, F::Room, "未指定手术间，不能保存"},
        {"Y", false, order, F::TableOrder, "未指定手术台次，不能保存"},
        {"Y", false, orderText, F::None, ""},  // the numeric one is shown
        {"Y", true, orderText, F::TableOrder, "未指定手术台次，不能保存"},
        {"Y", true, order, F::None, ""},
        {"Y", false, type, F::Type, "未指定手术类型，不能保存"},
        {"Y", false, grade, F::Grade, "未指定手术等级，不能保存"},
        {"Y", false, incision, F::Incision, "未指定切口等级，不能保存"},
        {"Y", false, surgeon, F::Surgeon, "未指定手术医生，不能保存"},
        {"K", false, all, F::Type, "未指定手术类型，不能保存"},
        {"K", false, room, F::None, ""},
        {"K", false, grade, F::None, ""},
        {"K", false, incision, F::Incision, "未指定切口等级，不能保存"},
        {"S", false, all, F::Grade, "未指定手术等级，不能保存"},
        {"S", false, type, F::None, ""},
        {"S", false, incision, F::Incision, "未指定切口等级，不能保存"},
        {"M", false, [](WorkbenchSchedule& s) { s = WorkbenchSchedule{}, s.surgeon = QStringLiteral("王刀/A01"); },
         F::None, ""},
        {"M", false, all, F::Surgeon, "未指定手术医生，不能保存"},
        {"N", false, all, F::Room, "未指定手术间，不能保存"},
        {"N", false, type, F::Type, "未指定手术类型，不能保存"},
        {"N", false, grade, F::None, ""},
        {"N", false, incision, F::None, ""},
        {"", true, orderText, F::TableOrder, "未指定手术台次，不能保存"},
    };
    for (const auto& c : cases) {
        WorkbenchSchedule s = filled();
        c.clear(s);
        const FieldCheck check = CheckRequiredFields(s, QString::fromLatin1(c.rule), c.textTableOrder);
        const std::string label = std::string(c.rule) + " " + c.message;
        // A passing check carries F::None and an empty message, so all three comparisons also hold
        // for passes.
        EXPECT_EQ(check.ok(), c.field == F::None) << label;
        EXPECT_EQ(check.field, c.field) << label;
        EXPECT_EQ(check.check.message, QString::fromUtf8(c.message)) << label;
    }
}

TEST(WorkbenchChecks, MarksFollowTheRule) {
    // room, table number, type, grade, incision, surgeon
    const std::pair<const char*, const char*> cases[] = {{"Y", "111111"}, {"K", "001011"}, {"S", "000111"},
                                                         {"M", "000000"}, {"N", "111001"}, {"", "111001"}};
    // The empty rule marks the same fields as N. K and S also mark the surgeon, and M marks no
    // field.
    for (const auto& [rule, expected] : cases) {
        const RequiredMarks m = RequiredFieldMarks(QString::fromLatin1(rule));
        std::string shown;
        for (bool mark : {m.room, m.tableOrder, m.type, m.grade, m.incision, m.surgeon}) shown += mark ? '1' : '0';
        EXPECT_EQ(shown, expected) << rule;
    }
}

TEST(WorkbenchChecks, RegistrationChecks) {
    WorkbenchSchedule s = filled();
    // The end date is required only when the flag is set.
    EXPECT_TRUE(CheckRegistrationEnd(s, false).ok());
    const FieldCheck end = CheckRegistrationEnd(s, true);
    EXPECT_EQ(end.check.message, QStringLiteral("手术结束时间不能为空"));
    EXPECT_EQ(end.field, WorkbenchField::EndDate);
    s.endDate = QStringLiteral("20261213");
    EXPECT_TRUE(CheckRegistrationEnd(s, true).ok());

    // The flag sets both the order and the wording. When it is set, an empty grade is reported
    // first, with one message whatever the incision. When it is clear, the incision is checked
    // first and the grade gets a different message.
    const struct {
        const char* grade;
        const char* incision;
        bool gradeRequired;
        const char* message;
    } grades[] = {
        {"", "II", true, "手术等级不能为空"},  {"", "", true, "手术等级不能为空"}, {"", "", false, "切口等级是必输项"},
        {"", "II", false, "手术等级是必输项"}, {"三级", "II", true, ""},
    };
    for (const auto& c : grades) {
        s.grade = QString::fromUtf8(c.grade);
        s.incision = QString::fromUtf8(c.incision);
        EXPECT_EQ(CheckRegistrationGrades(s, c.gradeRequired).check.message, QString::fromUtf8(c.message))
            << c.grade << "/" << c.incision << c.gradeRequired;
    }

    const QDateTime now(QDate(2026, 12, 13), QTime(9, 30, 0));
    // StartsAfter is strict: one second past the clock counts as after and the same second does
    // not. A later day with no time counts, while an empty date or one written with dashes never
    // does.
    const struct {
        const char* date;
        const char* time;
        bool after;
    } starts[] = {{"20261213", "09:30:01", true},  {"20261213", "09:30:00", false}, {"20261214", "", true},
                  {"20261212", "23:00:00", false}, {"", "10:00:00", false},         {"2026-12-14", "10:00:00", false}};
    for (const auto& c : starts) {
        s.startDate = QString::fromLatin1(c.date);
        s.startTime = QString::fromLatin1(c.time);
        EXPECT_EQ(StartsAfter(s, now), c.after) << c.date << " " << c.time;
    }
}

TEST(WorkbenchChecks, StaleRowGuard) {
    EXPECT_TRUE(CheckCurrentRow(7, 7).ok());
    // A different current row and no current row both give the same message.
    for (const std::optional<qint64> current : {std::optional<qint64>(8), std::optional<qint64>()}) {
        const writing::Check check = CheckCurrentRow(7, current);
        EXPECT_FALSE(check.ok());
        EXPECT_EQ(check.message, QStringLiteral("信息有误，请重新选择患者手术记录！"));
    }
}

TEST(WorkbenchChecks, SecondarySurgeriesAndQuestions) {
    WorkbenchSchedule s;
    // The indices are set out of order, yet the output follows index order 1 then 3, joining
    // code^trimmed name with '|'. Code 0 is kept, while a blank name drops its entry.
    s.secondaries[1] = {301, QStringLiteral(" 肠粘连松解术 ")};
    s.secondaries[3] = {0, QStringLiteral("自定义")};
    s.secondaries[2] = {305, QStringLiteral("  ")};  // an empty picker is skipped, whatever its code
    EXPECT_EQ(SecondarySurgeriesParameter(s), QStringLiteral("301^肠粘连松解术|0^自定义"));
    EXPECT_EQ(SecondarySurgeriesParameter(WorkbenchSchedule{}), QString());

    // The two kinds differ only in the quoted verb. An empty progress state is named by a fixed
    // word in place of the state.
    EXPECT_EQ(CancelQuestion(QStringLiteral("张三"), QStringLiteral("阑尾切除术"), CancelKind::Cancel),
              QStringLiteral("病人：张三, 手术名称：阑尾切除术\n是否“撤销”该手术?"));
    EXPECT_EQ(CancelQuestion(QStringLiteral("张三"), QStringLiteral("阑尾切除术"), CancelKind::WithdrawSchedule),
              QStringLiteral("病人：张三, 手术名称：阑尾切除术\n是否“取消排台”该手术?"));
    EXPECT_EQ(ProgressStateQuestion(QStringLiteral("手术中")),
              QStringLiteral("确定要将手术进行状态修改为'手术中'吗？"));
    EXPECT_EQ(ProgressStateQuestion({}), QStringLiteral("确定要将手术进行状态修改为'空'吗？"));
}

}  // namespace
