/*
 * Tests the message dialog helpers and the TfrmMessage form they show. The free functions show a
 * TfrmMessage through the fixture's dialogs recorder and turn the button pressed into their return
 * value. The cases press a button with clickButton, or script none so the dialog closes without
 * one, and then compare the recorded class, title and button labels. Other tests build TfrmMessage
 * directly, call InitializeForm and Setup (text, kind, scroll-bar value, default button, detail,
 * icon), and check Escape and close handling, the default button, memo scroll bars and the detail
 * panel. TrimMessageMarker and ShowDatabaseError are checked for how they cut a database message
 * down to the part shown.
 */
#include "../ModuleFixture.h"

#include "module/framework/HostProgramFolder.h"
#include "module/framework/Message/UnitMessage.h"
#include "module/framework/MessageDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

// Button captions as the dialogs label them, with & marking the mnemonic; they are used both to
// press buttons and to compare the shown button lists.
const QString OK = QStringLiteral("确定(&Q)");
const QString Cancel = QStringLiteral("取消(&C)");
const QString Yes = QStringLiteral("是(&Y)");
const QString No = QStringLiteral("否(&N)");
const QString Detail = QStringLiteral("详情>>");

TEST(MessageMarker, StoredCodeMessagesAreTrimmed) {
    // TrimMessageMarker keeps the text from just after the last colon before the last '!*' or
    // full-width '！*' marker, up to and including the exclamation mark, with the leading space
    // retained. With no colon before the marker, no exclamation mark before the star, or no marker
    // at all, the message comes back whole.
    const std::pair<const char*, const char*> cases[] = {
        {"ORA-20001: 病人已出院!*", " 病人已出院!"},
        {"ORA-20001: 病人已出院！*", " 病人已出院！"},
        {"ORA-06512: a:b: 库存不足!* at line 3", " 库存不足!"},
        {"x: first!* y: second！*", " second！"},  // the later marker counts
        {"没有冒号!*", "没有冒号!*"},
        {"ORA-1: 普通错误", "ORA-1: 普通错误"},
        {"ORA-1: 只有星号*", "ORA-1: 只有星号*"},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(TrimMessageMarker(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

using MessageDialogs = ModuleFixture;

TEST_F(MessageDialogs, EachOperationShowsItsTitleButtonsAndAnswersTheButton) {
    struct Case {
        const char* name;
        std::function<int()> call;  // answers what the operation returns, 0 for none
        QString press;               // empty: closed without a button
        const char* title;
        QStringList buttons;
        int answer;
    };
    // The void operations return 0 through the comma operator. The confirm and yes/no helpers
    // return a bool read as 1 or 0, and AskYesNoResult returns 6 for Yes and 7 for No or a close.
    // A detail adds the Detail button unless it is only blanks. ShowByKind uses ShowWarning's
    // title for kind 0, ShowError's for 1 and ShowInfo's for 7.
    const Case cases[] = {
        {"info", [] { return ShowInfo(QStringLiteral("t")), 0; }, OK, "提示", {OK}, 0},
        {"info titled", [] { return ShowInfo(QStringLiteral("t"), QStringLiteral("保存")), 0; }, OK, "保存", {OK}, 0},
        {"warning", [] { return ShowWarning(QStringLiteral("t")), 0; }, OK, "警告", {OK}, 0},
        {"error", [] { return ShowError(QStringLiteral("t")), 0; }, {}, "错误", {OK}, 0},
        {"info detail", [] { return ShowInfoDetail(QStringLiteral("t"), QStringLiteral("d")), 0; }, OK, "提示",
         {Detail, OK}, 0},
        {"warning detail", [] { return ShowWarningDetail(QStringLiteral("t"), QStringLiteral("d")), 0; }, OK, "警告",
         {Detail, OK}, 0},
        {"error detail", [] { return ShowErrorDetail(QStringLiteral("t"), QStringLiteral("d")), 0; }, OK, "错误",
         {Detail, OK}, 0},
        {"blank detail", [] { return ShowErrorDetail(QStringLiteral("t"), QStringLiteral("  ")), 0; }, OK, "错误",
         {OK}, 0},
        {"confirm ok", [] { return int(ConfirmOkCancel(QStringLiteral("t"))); }, OK, "提示", {OK, Cancel}, 1},
        {"confirm cancel", [] { return int(ConfirmOkCancel(QStringLiteral("t"))); }, Cancel, "提示", {OK, Cancel}, 0},
        {"confirm closed", [] { return int(ConfirmOkCancel(QStringLiteral("t"))); }, {}, "提示", {OK, Cancel}, 0},
        {"confirm warning", [] { return int(ConfirmOkCancelWarning(QStringLiteral("t"), 2)); }, OK, "警告",
         {OK, Cancel}, 1},
        {"yes", [] { return int(AskYesNo(QStringLiteral("t"))); }, Yes, "提示", {Yes, No}, 1},
        {"no", [] { return int(AskYesNo(QStringLiteral("t"), 4, QStringLiteral("询问"))); }, No, "询问", {Yes, No}, 0},
        {"yes code", [] { return AskYesNoResult(QStringLiteral("t")); }, Yes, "提示", {Yes, No}, 6},
        {"no code", [] { return AskYesNoResult(QStringLiteral("t")); }, No, "提示", {Yes, No}, 7},
        {"closed code", [] { return AskYesNoResult(QStringLiteral("t")); }, {}, "提示", {Yes, No}, 7},
        {"kind 0", [] { return ShowByKind(QStringLiteral("t"), 0), 0; }, OK, "警告", {OK}, 0},
        {"kind 1", [] { return ShowByKind(QStringLiteral("t"), 1), 0; }, OK, "错误", {OK}, 0},
        {"kind 7", [] { return ShowByKind(QStringLiteral("t"), 7), 0; }, OK, "提示", {OK}, 0},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        // The press is queued before the call because the call blocks until the dialog closes.
        if (!c.press.isEmpty()) dialogs.clickButton(c.press);
        EXPECT_EQ(c.call(), c.answer) << c.name;
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.name;
        const platform::ui::ShownDialog& shown = dialogs.shown()[0];
        EXPECT_EQ(shown.className, QStringLiteral("TfrmMessage")) << c.name;
        EXPECT_EQ(shown.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(shown.buttons, c.buttons) << c.name;
        // Any complaint the recorder collected while handling this dialog fails the case, and all
        // complaints are printed with it.
        EXPECT_TRUE(dialogs.problems().isEmpty()) << c.name << dialogs.problems().join('\n').toStdString();
    }
}

TEST_F(MessageDialogs, EscapeClosesOnlyThePlainMessageAndClosingAnswersCancelOrNo) {
    struct Case {
        int kind;
        bool escapeCloses;
        int closed;
    };
    // Only OkOnly hides on Escape. A window-manager close gives ResultCancel for OkOnly, OkCancel
    // and YesNoCancel, and ResultNo for YesNo.
    const Case cases[] = {{TfrmMessage::OkOnly, true, TfrmMessage::ResultCancel},
                          {TfrmMessage::OkCancel, false, TfrmMessage::ResultCancel},
                          {TfrmMessage::YesNoCancel, false, TfrmMessage::ResultCancel},
                          {TfrmMessage::YesNo, false, TfrmMessage::ResultNo}};
    for (const Case& c : cases) {
        TfrmMessage dialog;
        dialog.InitializeForm();
        dialog.Setup(QStringLiteral("?"), c.kind, 0, 0, {}, 0);
        dialog.show();
        // The result is reset to -1 before each action, so each check sees what that action set
        // and not a value left by Setup or the previous step.
        dialog.setResult(-1);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_EQ(dialog.isHidden(), c.escapeCloses) << "kind " << c.kind;
        // Shown again because Escape may have hidden the OkOnly dialog, and close() is meant to
        // act on a visible window.
        dialog.show();
        dialog.setResult(-1);
        dialog.close();  // as by the window manager
        EXPECT_EQ(dialog.result(), c.closed) << "kind " << c.kind;
    }
}

TEST_F(MessageDialogs, TheDefaultButtonIsFocusedOnlyWhenItIsShown) {
    struct Case {
        int kind;
        int defaultButton;
        const char* expected;  // objectName of the default button, "" for none
    };
    // In these cases 1 picks OK, 2 Cancel, 3 Yes and 4 No, and 0 picks OK for OkOnly. A number for
    // a button the kind lacks, or 0 for YesNo, leaves no default at all.
    const Case cases[] = {
        {TfrmMessage::OkOnly, 0, "btnOK"},          {TfrmMessage::OkCancel, 1, "btnOK"},
        {TfrmMessage::OkCancel, 2, "btnCancel"},    {TfrmMessage::YesNoCancel, 3, "btnYes"},
        {TfrmMessage::YesNoCancel, 4, "btnNo"},     {TfrmMessage::YesNo, 2, ""},
        {TfrmMessage::YesNo, 0, ""},                {TfrmMessage::OkOnly, 4, ""},
    };
    for (const Case& c : cases) {
        TfrmMessage dialog;
        dialog.InitializeForm();
        dialog.Setup(QStringLiteral("?"), c.kind, 0, c.defaultButton, {}, 0);
        QString defaults;
        // Object names of every default button are concatenated, so two defaults would give a
        // longer string and fail the comparison.
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isDefault()) defaults += button->objectName();
        EXPECT_EQ(defaults, QString::fromUtf8(c.expected)) << "kind " << c.kind << " default " << c.defaultButton;
    }
}

TEST_F(MessageDialogs, ScrollBarValuesSetBothMemos) {
    // 0 turns both bars off, 1 both on, 2 only the horizontal and 3 only the vertical; an unlisted
    // value such as 9 gives both off. The policy must land on the message memo and the detail memo
    // alike.
    const std::tuple<int, Qt::ScrollBarPolicy, Qt::ScrollBarPolicy> cases[] = {
        {0, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff}, {1, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn},
        {2, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff},  {3, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn},
        {9, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
    };
    for (const auto& [value, horizontal, vertical] : cases) {
        TfrmMessage dialog;
        dialog.Setup(QStringLiteral("?"), 0, value, 0, QStringLiteral("d"), 0);
        for (const char* memo : {"memMessage", "memDetail"}) {
            const auto* edit = dialog.findChild<QPlainTextEdit*>(QLatin1String(memo));
            EXPECT_EQ(edit->horizontalScrollBarPolicy(), horizontal) << memo << " " << value;
            EXPECT_EQ(edit->verticalScrollBarPolicy(), vertical) << memo << " " << value;
        }
    }
}

TEST_F(MessageDialogs, TheDetailButtonOpensAndClosesThePanelAndTheDialogGrowsAndShrinks) {
    TfrmMessage dialog;
    dialog.InitializeForm();
    dialog.Setup(QStringLiteral("保存失败"), 0, 0, 0, QStringLiteral("ORA-00001"), TfrmMessage::ErrorIcon);
    auto* toggle = dialog.findChild<QPushButton*>(QStringLiteral("btnDetail"));
    auto* panel = dialog.findChild<QWidget*>(QStringLiteral("pnlDetail"));
    // Measured while the panel is closed: opening must add exactly the panel's size-hint height,
    // and closing must restore this height.
    const int closedHeight = dialog.height();

    toggle->click();
    // The caption's arrows flip while the panel is open and revert to the Detail caption when it
    // closes.
    EXPECT_EQ(toggle->text(), QStringLiteral("详情<<"));
    EXPECT_TRUE(panel->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.height(), closedHeight + panel->sizeHint().height());

    toggle->click();
    EXPECT_EQ(toggle->text(), Detail);
    EXPECT_FALSE(panel->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.height(), closedHeight);
}

TEST_F(MessageDialogs, DatabaseErrorShowsThePartBetweenColonAndStarAndKeepsTheWholeAsDetail) {
    struct Case {
        const char* message;
        const char* shown;
    };
    // The shown text runs from after a colon up to the first star, leading space kept. Without a
    // star the whole message is shown. When the star comes before any colon, the text before the
    // star is shown. In every case the detail is the full message, a newline and the name passed
    // as the second argument.
    const Case cases[] = {
        {"ORA-20001: 库存不足*明细", " 库存不足"},
        {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
        {"库存不足*ORA: 明细", "库存不足"},  // a colon after the star is no code prefix
    };
    for (const Case& c : cases) {
        dialogs.clear();
        QString detail;
        dialogs.then([&](QDialog& dialog) {
            detail = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memDetail"))->toPlainText();
            dialog.reject();
        });
        // The handler rejects the dialog, and ShowDatabaseError then answers 0.
        EXPECT_EQ(ShowDatabaseError(QString::fromUtf8(c.message), QStringLiteral("SP_YJ_YJSQWH")), 0);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.shown)) << c.message;
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("错误"));
        EXPECT_EQ(dialogs.shown()[0].buttons, (QStringList{Detail, OK}));
        EXPECT_EQ(detail, QString::fromUtf8(c.message) + QStringLiteral("\nSP_YJ_YJSQWH"));
    }
}

// Mode "0" shows a warning dialog, "1" appends to the day file under the host folder's Log, and
// "2" does neither.
TEST_F(MessageDialogs, ShowOrLogWarnsLogsOrDoesNothingByMode) {
    QTemporaryDir logBase;
    const QString previous = SetHostProgramFolder(logBase.path());
    ShowOrLog(QStringLiteral("警告内容"), QStringLiteral("0"));
    ShowOrLog(QStringLiteral("日志内容"), QStringLiteral("1"));
    ShowOrLog(QStringLiteral("无"), QStringLiteral("2"));
    // Restored right after the calls, before any ASSERT can return early, so later tests get the
    // original folder.
    SetHostProgramFolder(previous);

    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("警告内容")});
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("警告"));
    const QStringList logs = QDir(logBase.filePath(QStringLiteral("Log"))).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile log(QDir(logBase.filePath(QStringLiteral("Log"))).filePath(logs[0]));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(log.readAll());
    // Only the tail is compared because no fixed log clock is installed here, so the time prefix
    // varies.
    EXPECT_TRUE(written.endsWith(QStringLiteral(" */  日志内容\n"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("无")));
}

}  // namespace
