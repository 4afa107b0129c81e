/*
 * Checks the message helpers: TrimMessageMarker, the dialog kinds behind AskYesNo, ShowWarning,
 * ShowInfo and ShowError, Escape and reject handling of TfrmMessage, and ShowDatabaseError. The
 * fixture's scripted dialogs answer each shown dialog in turn and record its class, title,
 * buttons, text and result. An unscripted dialog is closed as if by Escape.
 */
#include "../ModuleFixture.h"

#include "module/common/Message/UnitMessage.h"
#include "module/common/MessageDialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace {

TEST(MessageMarker, StoredCodeMessagesAreTrimmed) {
    const std::pair<const char*, const char*> cases[] = {
        {"ORA-20001: 病人已出院!*", " 病人已出院!"},
        {"ORA-20001: 病人已出院！*", " 病人已出院！"},
        {"ORA-06512: a:b: 库存不足!* at line 3", " 库存不足!"},
        {"x: first!* y: second！*", " second！"},  // the later marker counts
        {"没有冒号!*", "没有冒号!*"},
        {"ORA-1: 普通错误", "ORA-1: 普通错误"},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(TrimMessageMarker(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

using MessageDialogs = ModuleFixture;

TEST_F(MessageDialogs, KindsShowTheirButtonsTitlesAndAnswers) {
    // Script for the first three dialogs: Yes, then No, then closing with result 0. The info and
    // error dialogs are left unscripted.
    dialogs.clickButton(QStringLiteral("是(&Y)")).clickButton(QStringLiteral("否(&N)")).closeWith(0);
    EXPECT_TRUE(AskYesNo(QStringLiteral("删除吗？")));
    // An explicit title replaces the default "提示" seen on the first dialog.
    EXPECT_FALSE(AskYesNo(QStringLiteral("删除吗？"), 4, QStringLiteral("询问")));
    ShowWarning(QStringLiteral("注意"));
    ShowInfo(QStringLiteral("完成"));  // unscripted: closed as by Escape
    ShowError(QStringLiteral("失败"));

    const std::vector<platform::ui::ShownDialog>& shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].className, QStringLiteral("TfrmMessage"));
    EXPECT_EQ(shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(shown[0].buttons, (QStringList{QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}));
    EXPECT_EQ(shown[0].result, TfrmMessage::ResultYes);
    EXPECT_EQ(shown[1].title, QStringLiteral("询问"));
    EXPECT_EQ(shown[1].result, TfrmMessage::ResultNo);
    EXPECT_EQ(shown[2].title, QStringLiteral("警告"));
    EXPECT_EQ(shown[2].buttons, QStringList{QStringLiteral("确定(&Q)")});
    EXPECT_EQ(shown[3].text, QStringLiteral("完成"));
    EXPECT_EQ(shown[4].title, QStringLiteral("错误"));
    // Any complaint gathered by the scripted dialogs fails the test, and its lines are printed.
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

// Escape closes only the OkOnly dialog. The others ignore it. Closing by reject then answers
// ResultCancel for every kind except YesNo, which answers ResultNo.
TEST_F(MessageDialogs, ClosingWithoutAButtonAnswersCancelOrNo) {
    struct Case {
        int kind;
        int closed;
        bool escapeCloses;
    };
    const Case cases[] = {{TfrmMessage::OkOnly, TfrmMessage::ResultCancel, true},
                          {TfrmMessage::OkCancel, TfrmMessage::ResultCancel, false},
                          {TfrmMessage::YesNoCancel, TfrmMessage::ResultCancel, false},
                          {TfrmMessage::YesNo, TfrmMessage::ResultNo, false}};
    for (const Case& c : cases) {
        TfrmMessage dialog;
        dialog.InitializeForm();
        dialog.Setup(QStringLiteral("?"), c.kind, 0, 0, {}, 0);
        // -1 is used as a marker so a change made by Escape can be detected.
        dialog.setResult(-1);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_EQ(dialog.result() != -1, c.escapeCloses) << "kind " << c.kind;
        dialog.reject();
        EXPECT_EQ(dialog.result(), c.closed) << "kind " << c.kind;
    }
}

// The callback reads the detail box while the dialog is up and rejects it, which makes
// ShowDatabaseError return 0. The shown text is the part after the colon and before the star. The
// detail holds the whole message plus the second argument on its own line.
TEST_F(MessageDialogs, DatabaseErrorShowsThePartBeforeTheStarAndKeepsTheWholeAsDetail) {
    QString detail;
    dialogs.then([&](QDialog& dialog) {
        detail = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memDetail"))->toPlainText();
        dialog.reject();
    });
    EXPECT_EQ(ShowDatabaseError(QStringLiteral("ORA-20001: 库存不足*明细"), QStringLiteral("SP_YJ_YJSQWH")), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral(" 库存不足"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("错误"));
    EXPECT_TRUE(dialogs.shown()[0].buttons.contains(QStringLiteral("详情>>")));
    EXPECT_EQ(detail, QStringLiteral("ORA-20001: 库存不足*明细\nSP_YJ_YJSQWH"));
}

}  // namespace
