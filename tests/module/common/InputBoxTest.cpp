/*
 * Tests the framework input box in its text mode and its choice mode. InputText and InputChoice
 * open the dialog modally, and a handler queued on the fixture's dialog recorder fills it in and
 * presses a button. Further checks cover the answer returned, the title, the prompt, the button
 * captions, and the Enter and Escape keys on a dialog shown directly.
 */
#include "../ModuleFixture.h"

#include "module/framework/InputBox/UnitInputBox.h"
#include "module/framework/MessageDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using InputBox = ModuleFixture;

// The button captions include their & accelerator marks and are compared exactly, both when
// finding the button to click and when checking the recorded buttons.
const QString OK = QStringLiteral("确定(&Q)");
const QString Cancel = QStringLiteral("取消(&C)");

// The edit and the combo are found by object name, since both exist in either mode and only one of
// them is visible.
QLineEdit* edit(QDialog& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("edtInput")); }
QComboBox* list(QDialog& dialog) { return dialog.findChild<QComboBox*>(QStringLiteral("cbbInput")); }

TEST_F(InputBox, TextIsAnsweredTrimmedOnOkAndEmptyOnCancel) {
    struct Case {
        const char* name;
        QString caption;
        QString typed;  // replaces the default text
        QString press;
        QString answer;
        const char* title;
    };
    const Case cases[] = {
        {"ok", {}, QStringLiteral("  急诊手术 "), OK, QStringLiteral("急诊手术"), "输入框"},
        {"cancel", QStringLiteral("作废原因"), QStringLiteral("原因"), Cancel, {}, "作废原因"},
        {"too long", {}, QString(450, QLatin1Char('a')), OK, QString(400, QLatin1Char('a')), "输入框"},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        QString shownDefault;
        dialogs.then([&](QDialog& dialog) {
            shownDefault = edit(dialog)->text();
            EXPECT_FALSE(list(dialog)->isVisibleTo(&dialog)) << c.name;
            edit(dialog)->setText(c.typed);
            for (QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == c.press) button->click();
        });
        // An empty caption gives the title "输入框". Otherwise the caption is the title, as in the
        // cancel case.
        EXPECT_EQ(InputText(QStringLiteral("请输入原因："), c.caption, QStringLiteral("默认")), c.answer) << c.name;
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.shown()[0].className, QStringLiteral("TfrmInputBox"));
        EXPECT_EQ(dialogs.shown()[0].title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("请输入原因："));
        EXPECT_EQ(dialogs.shown()[0].buttons, (QStringList{OK, Cancel}));
        // The third argument is shown as the edit's starting text before the handler replaces it.
        EXPECT_EQ(shownDefault, QStringLiteral("默认"));
        EXPECT_TRUE(dialogs.problems().isEmpty()) << c.name;
    }
}

TEST_F(InputBox, ChoicesAreCutTrimmedAndThePickedOneAnswered) {
    QStringList items;
    bool editShown = true;
    dialogs.then([&](QDialog& dialog) {
        QComboBox* box = list(dialog);
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        editShown = edit(dialog)->isVisibleTo(&dialog);
        // The entries are trimmed and empty pieces dropped, so index 1 is "局麻" although it is the
        // second piece of " 全麻 ;局麻;;腰麻 ;".
        box->setCurrentIndex(1);
        dialog.accept();
    });
    // The second queued action closes the next dialog as rejected, so the second InputChoice
    // answers an empty string.
    dialogs.closeWith(QDialog::Rejected);

    EXPECT_EQ(InputChoice(QStringLiteral("麻醉方式"), QStringLiteral("选择"), QStringLiteral(" 全麻 ;局麻;;腰麻 ;"),
                          QStringLiteral(";")),
              QStringLiteral("局麻"));
    EXPECT_EQ(items, (QStringList{QStringLiteral("全麻"), QStringLiteral("局麻"), QStringLiteral("腰麻")}));
    EXPECT_FALSE(editShown);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("选择"));

    // The separator may be longer than one character, as "||" shows.
    EXPECT_EQ(InputChoice(QStringLiteral("麻醉方式"), {}, QStringLiteral("全麻||局麻"), QStringLiteral("||")),
              QString());
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("输入框"));
}

TEST_F(InputBox, EnterAnswersOkAndEscapeCancelInBothModes) {
    struct Case {
        const char* name;
        bool choosing;
        Qt::Key key;
        int result;
    };
    const Case cases[] = {
        {"edit enter", false, Qt::Key_Return, QDialog::Accepted},
        {"edit escape", false, Qt::Key_Escape, QDialog::Rejected},
        {"list enter", true, Qt::Key_Return, QDialog::Accepted},
        {"list escape", true, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        TfrmInputBox dialog;
        // InitializeForm must run before Setup so the form's widgets exist for Setup to fill.
        dialog.InitializeForm();
        if (c.choosing)
            dialog.SetupChoice(QStringLiteral("h"), {}, QStringLiteral("a,b"), QStringLiteral(","));
        else
            dialog.SetupText(QStringLiteral("h"), {}, QStringLiteral("a"));
        dialog.show();
        QWidget* target = c.choosing ? static_cast<QWidget*>(list(dialog)) : edit(dialog);
        // The popup is closed so the key goes to the combo itself and not to its drop-down list.
        list(dialog)->hidePopup();
        // A result of -1 matches neither Accepted nor Rejected, so the check below proves the key
        // set the result.
        dialog.setResult(-1);
        QTest::keyClick(target, c.key);
        EXPECT_TRUE(dialog.isHidden()) << c.name;
        EXPECT_EQ(dialog.result(), c.result) << c.name;
    }
}

}  // namespace
