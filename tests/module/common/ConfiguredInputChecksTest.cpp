/*
 * Tests PassesConfiguredInputChecks, which reads the rules in XT_MKKJJC for a system code, form
 * class and operation and checks each named control against the rule's refused values. The fixture
 * builds a form with one line edit, memo, combo and date edit, named as the rules name them, and
 * rule() stores and commits one rule. Each case queues the answer to the prompt through dialogs
 * before calling passes(). It then checks the outcome, the prompt's text and buttons, and where
 * the focus went.
 */
#include "../SchemaModuleFixture.h"

#include "module/common/InputChecks/ConfiguredInputChecks.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Button captions with their accelerators, as the prompts show them; dialogs clicks buttons by
// these texts.
const QString Yes = QStringLiteral("是(&Y)");
const QString No = QStringLiteral("否(&N)");
const QString OK = QStringLiteral("确定(&Q)");
const QString Cancel = QStringLiteral("取消(&C)");

// A form of class TFrmTest with one control of each kind the rules name.
class ConfiguredInputChecks : public SchemaModuleFixture {
protected:
    ConfiguredInputChecks() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        form.setObjectName(QStringLiteral("frmTest"));
        auto* layout = new QVBoxLayout(&form);
        room = add(new QLineEdit, "edtRoom");
        remark = add(new QPlainTextEdit, "mmoRemark");
        type = add(new QComboBox, "cmbType");
        // Index 0 is an empty item, so a fresh combo shows empty text and index 1 gives 急诊.
        type->addItems({QString(), QStringLiteral("急诊"), QStringLiteral("择期")});
        date = add(new QDateEdit(QDate(2026, 12, 13)), "dtpDate");
        // The date case refuses 2026-12-13, which matches the text this format shows.
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        for (QWidget* control : std::initializer_list<QWidget*>{room, remark, type, date}) layout->addWidget(control);
    }
    // Drops the data module built over this fixture's database, so Module() keeps nothing that
    // refers to it after the test.
    ~ConfiguredInputChecks() override { Module().dataModule.reset(); }

public:  // the cases fill the controls
    // The object name is what a rule's KJNAME is matched against.
    template <class Control>
    Control* add(Control* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        control->setParent(&form);
        return control;
    }

    // A rule in force for operation "手术安排" of system "E".
    void rule(int order, const char* control, const char* refused, const char* kind, const char* prompt,
              const char* valid = "1") {
        // Each call takes the next KJJCID from lastRule, so ids never repeat. System E, class
        // TFrmTest and operation 手术安排 are the keys passes() looks up. SFYX00 defaults to "1", an
        // active rule.
        exec("insert into XT_MKKJJC (KJJCID, XTDM00, RQLMC0, YWCZMC, SFYX00, JCSXH0, KJNAME, JZQZLB, TSCZLB, JZTSXX)"
             " values (:KJJCID, 'E', 'TFrmTest', '手术安排', :SFYX00, :JCSXH0, :KJNAME, :JZQZLB, :TSCZLB, :JZTSXX)",
             {{"KJJCID", Value(++lastRule)},
              {"SFYX00", Value(valid)},
              {"JCSXH0", Value(order)},
              {"KJNAME", Value(control)},
              {"JZQZLB", Value(refused)},
              {"TSCZLB", Value(kind)},
              {"JZTSXX", Value(prompt)}});
        db->commit();
    }

    bool passes() {
        return PassesConfiguredInputChecks(form, QStringLiteral("E"), QStringLiteral("TFrmTest"),
                                           QStringLiteral("手术安排"));
    }

    QWidget form;
    QLineEdit* room;
    QPlainTextEdit* remark;
    QComboBox* type;
    QDateEdit* date;
    int lastRule = 0;
};

TEST_F(ConfiguredInputChecks, TheAnswerToEachPromptKindDecides) {
    // edtRoom starts empty and the rule refuses null, so every case below is prompted exactly
    // once.
    rule(1, "edtRoom", "null", "2", "未选择手术间");
    const struct {
        const char* name;
        const char* kind;
        QString press;
        bool passes;
        QStringList buttons;
        const char* shown;
    } cases[] = {
        {"yes", "2", Yes, true, {Yes, No}, "未选择手术间，要继续操作吗？"},
        {"no", "2", No, false, {Yes, No}, "未选择手术间，要继续操作吗？"},
        {"ok", "1", OK, true, {OK, Cancel}, "未选择手术间，要继续操作吗？"},
        {"cancel", "1", Cancel, false, {OK, Cancel}, "未选择手术间，要继续操作吗？"},
        {"shown only", "0", OK, false, {OK}, "未选择手术间"},
        {"no kind", "", OK, false, {OK}, "未选择手术间"},
    };
    for (const auto& c : cases) {
        exec("update XT_MKKJJC set TSCZLB=:TSCZLB", {{"TSCZLB", Value(c.kind)}});
        db->commit();
        dialogs.clear();
        // Queued before passes() so that the prompt the check shows is answered with it.
        dialogs.clickButton(c.press);
        // Focus is put elsewhere so the check below proves that the refused control gets the
        // focus, whatever the answer.
        remark->setFocus();
        EXPECT_EQ(passes(), c.passes) << c.name;
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.shown)) << c.name;
        EXPECT_EQ(dialogs.shown()[0].buttons, c.buttons) << c.name;
        EXPECT_EQ(form.focusWidget(), room) << c.name;
    }
}

TEST_F(ConfiguredInputChecks, RefusedValuesMatchTrimmedTextInAnyCase) {
    // With kind "0" nothing is asked, so a shown prompt means the value was refused and passes()
    // is false. The cases show how values are compared. An empty list refuses only an empty
    // trimmed text, and NULL among the values stands for empty. Values and text are trimmed and
    // compared without case. A memo, a combo's current or edited text and a date's shown text all
    // count. A disabled or missing control is not checked.
    const struct {
        const char* name;
        const char* control;
        const char* refused;
        std::function<void(ConfiguredInputChecks&)> fill;
        bool prompted;
    } cases[] = {
        {"empty list: the empty value", "edtRoom", "", [](auto& f) { f.room->setText(QStringLiteral("  ")); }, true},
        {"empty list: only the empty value", "edtRoom", "", [](auto& f) { f.room->setText(QStringLiteral("R1")); },
         false},
        {"null among values", "edtRoom", "R9, NULL", [](auto& f) { f.room->clear(); }, true},
        {"case and blanks", "edtRoom", "r1,r2", [](auto& f) { f.room->setText(QStringLiteral(" R2 ")); }, true},
        {"another value", "edtRoom", "r1,r2", [](auto& f) { f.room->setText(QStringLiteral("R3")); }, false},
        {"memo", "mmoRemark", "无", [](auto& f) { f.remark->setPlainText(QStringLiteral("无\n")); }, true},
        {"combo text", "cmbType", "急诊", [](auto& f) { f.type->setCurrentIndex(1); }, true},
        {"editable combo", "cmbType", "加急",
         [](auto& f) { f.type->setEditable(true), f.type->setEditText(QStringLiteral("加急")); }, true},
        {"date", "dtpDate", "2026-12-13", [](auto&) {}, true},
        {"disabled", "edtRoom", "", [](auto& f) { f.room->clear(), f.room->setEnabled(false); }, false},
        {"no such control", "edtNone", "", [](auto&) {}, false},
    };
    for (const auto& c : cases) {
        // Only the case's own rule is in force; rule() commits the delete together with the
        // insert.
        exec("delete from XT_MKKJJC");
        rule(1, c.control, c.refused, "0", "不允许");
        c.fill(*this);
        dialogs.clear();
        EXPECT_EQ(passes(), !c.prompted) << c.name;
        EXPECT_EQ(dialogs.shownTexts(), c.prompted ? QStringList{QStringLiteral("不允许")} : QStringList{}) << c.name;
        // The cases share one form, so the enabled and editable states one fill changes are set
        // back here.
        room->setEnabled(true);
        type->setEditable(false);
    }
}

// Rules run by JCSXH0: 1, 2, then 3. The rule with SFYX00 "0" and the one for operation 手术登记 are
// never shown, though both have order 0.
TEST_F(ConfiguredInputChecks, RulesRunInOrderAndTheFirstRefusalEndsTheCheck) {
    rule(2, "cmbType", "null", "2", "未选择手术类型");
    rule(1, "edtRoom", "null", "1", "未选择手术间");
    rule(3, "mmoRemark", "null", "2", "未填写备注");
    rule(0, "mmoRemark", "null", "0", "停用的规则", "0");
    exec("insert into XT_MKKJJC (KJJCID, XTDM00, RQLMC0, YWCZMC, SFYX00, JCSXH0, KJNAME, JZQZLB, TSCZLB, JZTSXX)"
         " values (99, 'E', 'TFrmTest', '手术登记', '1', 0, 'edtRoom', 'null', '0', '别的操作')");
    db->commit();

    // Answers for the three prompts in order: OK to the kind "1" rule, then Yes to each kind "2"
    // rule.
    dialogs.clickButton(OK).clickButton(Yes).clickButton(Yes);
    EXPECT_TRUE(passes());
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{QStringLiteral("未选择手术间，要继续操作吗？"),
                                                 QStringLiteral("未选择手术类型，要继续操作吗？"),
                                                 QStringLiteral("未填写备注，要继续操作吗？")}));

    // Declining one prompt is not undone by going on at a later one.
    dialogs.clear();
    dialogs.clickButton(OK).clickButton(No);
    EXPECT_FALSE(passes());
    EXPECT_EQ(dialogs.shownTexts().size(), 2);  // the memo's rule is not asked
    // Focus ends on the combo whose prompt was declined.
    EXPECT_EQ(form.focusWidget(), type);
}

TEST_F(ConfiguredInputChecks, AFailureToReadTheRulesRefuses) {
    rule(1, "edtRoom", "null", "2", "未选择手术间");
    // A statement fails with this error while the rules are read. The check then refuses and shows
    // the operation name with the database's message, which OK closes.
    db->failStatementAfter(1, "ORA-00942: table or view does not exist");
    dialogs.clickButton(OK);
    EXPECT_FALSE(passes());
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral(
                  "进行'手术安排'的动态校验输入时出错，错误信息：ORA-00942: table or view does not exist")});
}

}  // namespace
