/*
 * Tests the calls the host makes into the module and the messages sent back to the recording main
 * form. operate(handle, code, text) picks an operation by the low byte of code: in these tests 8
 * echoes version data, 5 sets a button style, and 2 closes one form by its handle or, with handle
 * 0, every form and the session. Messages reach the host only once a first show has made its
 * application known and while a main form is set.
 */
#include "../ModuleFixture.h"
#include "TestForms.h"

#include "module/framework/HostMessages.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitBaseDLLFrame.h"
#include "platform/host/HostText.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace {

class EntryPoints : public ModuleFixture {
protected:
    // The host's first call makes its application known to the module.
    void startSession() {
        // ACT_SS_XMWH only reports, so the session starts without opening a page.
        show(QStringLiteral("ACT_SS_XMWH"));
        mainForm->received.clear();
        dialogs.clear();
    }
};

TEST_F(EntryPoints, VersionReplyEchoesTheTextByteForByte) {
    // GBK "中" and a byte that is no text at all must come back unchanged.
    const QByteArray text = QByteArray("v=1;") + platform::host::toHostText(QStringLiteral("中")) + "\x81";
    startSession();
    operate(0, 8, text);
    ASSERT_EQ(mainForm->received.size(), 1u);
    // The whole echo is byte-exact, so no conversion may touch the text between the DllOperateParm
    // tags.
    EXPECT_EQ(mainForm->received[0].text,
              QByteArray("GETDLLFILEVERSION@<DllDBVerNo>CSBB</DllDBVerNo><DllFileVerNo></DllFileVerNo>"
                         "<DllFileSysId>E</DllFileSysId><DllOperateParm>") +
                  text + "</DllOperateParm>");
}

TEST_F(EntryPoints, OnlyTheLowByteOfTheCodeCounts) {
    struct Case {
        std::int32_t code;
        bool replies;
    };
    startSession();
    // 0x7F08 and 0xFFFFFF08 reply because their low byte is 8, while 0x0800 has low byte 0 and
    // stays silent like 0, 1, 9 and 255.
    const Case cases[] = {{8, true},       {0x7F08, true}, {static_cast<std::int32_t>(0xFFFFFF08), true},
                          {0, false},      {1, false},     {9, false},
                          {0x0800, false}, {255, false}};
    for (const Case& c : cases) {
        mainForm->received.clear();
        operate(0, c.code, "x");
        EXPECT_EQ(mainForm->received.size(), c.replies ? 1u : 0u) << "code " << c.code;
    }
}

TEST_F(EntryPoints, HostMessageCarriesItsLengthTwiceAndATrailingZero) {
    const QByteArray gbk = platform::host::toHostText(QStringLiteral("CHANGEACTIVEPAGECAPTION@%1,None,甲,乙").arg(F()));
    RequestPageCaption(QStringLiteral("甲"), QStringLiteral("乙"));  // needs a session's application
    ASSERT_TRUE(mainForm->received.empty()) << "no application known before the first call";

    startSession();
    RequestPageCaption(QStringLiteral("甲"), QStringLiteral("乙"));
    ASSERT_EQ(mainForm->received.size(), 1u);
    const RecordingMainForm::Received& r = mainForm->received[0];
    // The text is the GBK bytes of the message without a terminator; dwData and cbData both carry
    // that byte count, and a zero byte follows the text.
    EXPECT_EQ(r.text, gbk);
    EXPECT_EQ(r.dwData, static_cast<std::uintptr_t>(gbk.size()));
    EXPECT_EQ(r.cbData, static_cast<std::uint32_t>(gbk.size()));
    EXPECT_EQ(r.byteAfterText, '\0');
    EXPECT_EQ(r.wParam, 0u);
}

TEST_F(EntryPoints, NothingIsSentWithoutAMainForm) {
    startSession();
    application.setMainForm(nullptr);
    RequestOpenAction(QStringLiteral("ACT_SS_SSSQ"), QString());
    operate(0, 8, "x");
    EXPECT_TRUE(mainForm->received.empty());
    // Restored at the end so the fixture finds its main form again.
    application.setMainForm(mainForm);
}

TEST_F(EntryPoints, CloseByHandleClosesOnlyThatForm) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    ASSERT_TRUE(show(QStringLiteral("ACT_SS_SSSQ")));
    ASSERT_EQ(application.components().size(), 1);
    QPointer<QObject> form = application.components().first();
    auto* page = qobject_cast<TBaseDLLForm*>(form.data());
    const WId handle = page->winId();
    const WId panelHandle = page->HostPanelHandle;

    operate(handle + 1, 2);
    EXPECT_FALSE(form.isNull()) << "a handle of no form closes nothing";

    mainForm->received.clear();
    operate(handle, 2);
    // QPointer turns null when the page is deleted; the close message carries the page's class
    // name and the handle of the panel it was docked in.
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(mainForm->texts(),
              QStringList{QStringLiteral("CLOSEMAINFORMACTIVEPAGE@%1,TfrmTestPage,%2").arg(F()).arg(panelHandle)});
    EXPECT_TRUE(Module().catalogue) << "closing one form keeps the session";
}

TEST_F(EntryPoints, NewPageIsAnnouncedWithItsHandles) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    show(QStringLiteral("ACT_SS_SSSQ"));
    auto* page = qobject_cast<TBaseDLLForm*>(application.components().first());
    // The announcement names the page class, then the panel's window handle, then the page's own.
    EXPECT_TRUE(mainForm->texts().contains(QStringLiteral("NEWDLLCONTAINERFORM@%1,TfrmTestPage,%2,%3")
                                               .arg(F())
                                               .arg(panel->winId())
                                               .arg(page->winId())));
    EXPECT_EQ(page->parentWidget(), panel);
    // The page is docked into the panel, fills its whole area and has DockMode 1.
    EXPECT_EQ(page->geometry(), panel->rect());
    EXPECT_EQ(page->DockMode, 1);
}

TEST_F(EntryPoints, DialogsAndFramesReportTheirEndButNoNewPage) {
    startSession();
    ShowInfo(QStringLiteral("完成"));
    {
        // The inner scope destroys the frame before the check, and its end is reported with its
        // PageNumber of 3; the message form shown by ShowInfo reports 0.
        TBaseDLLFrame frame;
        frame.InitializeFrame();
        frame.PageNumber = 3;
    }
    EXPECT_EQ(mainForm->texts(), (QStringList{QStringLiteral("CLOSEMAINFORMACTIVEPAGE@%1,TfrmMessage,0").arg(F()),
                                              QStringLiteral("CLOSEMAINFORMACTIVEPAGE@%1,TBaseDLLFrame,3").arg(F())}));
}

TEST_F(EntryPoints, CloseAllEndsTheSessionAndTheNextCallReadsTheNewHostRecord) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    show(QStringLiteral("ACT_SS_SSSQ"));
    ASSERT_EQ(Session().OperatorId, 1001);

    platform::host::HostRecordBuilder later;
    later.setOperator(2002, QStringLiteral("LS"), QStringLiteral("李四")).setDepartment(302, QStringLiteral("麻醉科"));
    show(QStringLiteral("ACT_SS_SSSQ"), {}, later);
    EXPECT_EQ(Session().OperatorId, 1001) << "the session is read only when the catalogue is created";

    QPointer<QObject> form = application.components().first();
    // Handle 0 with code 2 closes every form and drops the catalogue and data module, so the next
    // show builds them again from the record it is given.
    operate(0, 2);
    EXPECT_TRUE(form.isNull());
    EXPECT_FALSE(Module().catalogue);
    EXPECT_FALSE(Module().dataModule);

    ASSERT_TRUE(show(QStringLiteral("ACT_SS_SSSQ"), {}, later));
    EXPECT_EQ(Session().OperatorId, 2002);
    EXPECT_EQ(Session().OperatorName, QStringLiteral("李四"));
    EXPECT_EQ(Session().DepartmentName, QStringLiteral("麻醉科"));
    EXPECT_TRUE(Module().dataModule);
}

TEST_F(EntryPoints, SkinNamesAQtStyleForTheButtonsOfEveryForm) {
    TestPageRegistration registration(QStringLiteral("TfrmSS_Sssq_Edit"));
    show(QStringLiteral("ACT_SS_SSSQ"));
    auto* page = qobject_cast<TfrmTestPage*>(application.components().first());
    // The text names a QStyle; an unknown name leaves the current one and an empty text returns
    // the buttons to the application style.
    operate(0, 5, "Fusion");
    EXPECT_EQ(page->btnSave->style()->name().toLower(), QStringLiteral("fusion"));
    operate(0, 5, "no such style");
    EXPECT_EQ(page->btnSave->style()->name().toLower(), QStringLiteral("fusion")) << "an unknown name changes nothing";
    operate(0, 5, "");
    EXPECT_EQ(page->btnSave->style(), QApplication::style());
}

}  // namespace
