/*
 * Tests how MainWindow opens module actions as tab pages, acts on the text messages the module
 * sends back, and closes module forms. The fixture gives the window one operator and department,
 * wires the stub module to the host application, and shows the window. StubModule records each
 * call the window makes in calls, so tests look for strings such as operate with a form handle and
 * 2. sendFromModule injects a message as the module would, and settle runs pending events, because
 * some requests are handled only after the current module call returns. Browser requests go
 * through a confirmation box and, on consent, to QDesktopServices, which UrlCatcher intercepts.
 */
#include "StubModule.h"

#include "host/BrowserPage.h"
#include "host/MainWindow.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostRecordBuilder.h"
#include "platform/ui/ModalScript.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTabWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace host {
namespace {

using host::test_support::sendFromModule;
using host::test_support::StubModule;

// Receives the addresses the host hands to the desktop, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registers this object for both web schemes so that opening a URL calls the open slot instead
    // of starting a browser. The destructor removes both handlers so later tests are unaffected.
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    // Every address handed to the desktop while this object lives, in order.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Operator 7 in department 12 becomes the signed-in identity that the window receives
        // through HostContext.
        record.setOperator(7, QStringLiteral("N0007"), QStringLiteral("王护士"))
            .setDepartment(12, QStringLiteral("手术室"));
        module.application = &application;
        window = std::make_unique<MainWindow>(
            HostContext{&application, nullptr, record.record(), module.api(), QString()});
        window->show();
    }
    // Destroys the window in TearDown, while the module and application it points to still exist.
    void TearDown() override { window.reset(); }

    static void settle() { QApplication::processEvents(); }

    QString panelHandle(const QString& action) const
    {
        // A page's panel handle as decimal text, the form in which module messages name a panel.
        return QString::number(quint64(window->pagePanel(action)->winId()));
    }
    QString tabCaption(const QString& action) const
    {
        // If the action has no panel, indexOf gives -1 and tabText returns an empty string.
        return window->pages()->tabText(window->pages()->indexOf(window->pagePanel(action)));
    }

    StubModule module;
    platform::host::HostApplication application;
    platform::host::HostRecordBuilder record;
    std::unique_ptr<MainWindow> window;
};

struct VerbCase {
    const char* name;
    const char* message;  // %PANEL% stands for the panel handle of the ACT_SS_SSAP page
    // Whether the ACT_SS_SSAP panel still exists once the message is handled.
    bool pageStays;
    const char* caption;  // of the page, when it stays
    // Whether the window sent the module the operate call for this form's handle.
    bool closesModuleForm;
};

void PrintTo(const VerbCase& c, std::ostream* os) { *os << c.name; }

class HostMessageHandling : public MainWindowFixture, public ::testing::WithParamInterface<VerbCase> {};

TEST_P(HostMessageHandling, ActsOnTheOpenPage)
{
    const VerbCase& c = GetParam();
    ASSERT_TRUE(window->openAction(QStringLiteral("ACT_SS_SSAP")));
    const std::uint64_t formHandle = window->formHandleOf(QStringLiteral("ACT_SS_SSAP"));
    ASSERT_NE(formHandle, 0u) << "the form's announcement names the page's panel";
    // Drops the calls made while opening, so only calls caused by the message are counted.
    module.calls.clear();

    // Puts the page's real panel handle into messages that name one.
    sendFromModule(QString::fromUtf8(c.message).replace(QLatin1String("%PANEL%"), panelHandle("ACT_SS_SSAP")));
    settle();

    EXPECT_EQ(window->pagePanel(QStringLiteral("ACT_SS_SSAP")) != nullptr, c.pageStays);
    if (c.pageStays) {
        EXPECT_EQ(tabCaption(QStringLiteral("ACT_SS_SSAP")), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(module.calls.contains(QStringLiteral("operate %1 2").arg(formHandle)), c.closesModuleForm)
        << module.calls.join(QLatin1Char('|')).toStdString();
}

// Action names match regardless of case, and a message for another action leaves the page alone.
// DialogDestroyed names handle 0, which no page has. RetitleActivePage finds the page by its
// current caption instead of by action. An unknown verb changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Verbs, HostMessageHandling,
    testing::Values(
        VerbCase{"CloseByAction", "CLOSEMAINFORMACTIVEPAGEEX@DLL_SS_TALO.so,None,act_ss_ssap", false, "", true},
        VerbCase{"CloseModuleForm", "CLOSEDLLACTIVEFORM@DLL_SS_TALO.so,None,ACT_SS_SSAP", false, "", true},
        VerbCase{"CloseOtherAction", "CLOSEDLLACTIVEFORM@DLL_SS_TALO.so,None,ACT_SS_MZCFHJ", true, "手术安排", false},
        // The form is gone already: the page goes without asking the module again.
        VerbCase{"FormDestroyed", "CLOSEMAINFORMACTIVEPAGE@DLL_SS_TALO.so,TfrmStub,%PANEL%", false, "", false},
        VerbCase{"DialogDestroyed", "CLOSEMAINFORMACTIVEPAGE@DLL_SS_TALO.so,TfrmDialog,0", true, "手术安排", false},
        VerbCase{"RetitleByAction", "CHANGEACTIVEPAGECAPTION@DLL_SS_TALO.so,None,ACT_SS_SSAP,今日安排", true,
                 "今日安排", false},
        VerbCase{"RetitleActivePage", "CHANGEACTIVEPAGECAPTION@DLL_SS_TALO.so,None,手术安排,明日安排", true,
                 "明日安排", false},
        VerbCase{"Unknown", "FLASHWINDOW@now", true, "手术安排", false}),
    [](const testing::TestParamInfo<VerbCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowFixture, OpenRequestOpensAnotherPageWithItsParameter)
{
    window->openAction(QStringLiteral("ACT_SS_SSAP"));
    // Everything after the action, commas included, is passed to the module as one parameter, and
    // the new page becomes the current tab.
    sendFromModule(QStringLiteral("OPENDLLFORMBYACTION@ACT_SS_MZCFHJ,SSDH00=12,3"));
    settle();
    ASSERT_NE(window->pagePanel(QStringLiteral("ACT_SS_MZCFHJ")), nullptr);
    EXPECT_EQ(tabCaption(QStringLiteral("ACT_SS_MZCFHJ")), QStringLiteral("麻醉处方划价"));
    EXPECT_EQ(window->pages()->currentWidget(), window->pagePanel(QStringLiteral("ACT_SS_MZCFHJ")));
    EXPECT_TRUE(module.calls.contains(QStringLiteral("show ACT_SS_MZCFHJ SSDH00=12,3")));
}

TEST_F(MainWindowFixture, SecondOpenOfAnActionReusesItsPage)
{
    window->openAction(QStringLiteral("ACT_SS_SSAP"));
    QWidget* first = window->pagePanel(QStringLiteral("ACT_SS_SSAP"));
    // The lower-case name finds the existing page, so no second tab is added.
    window->openAction(QStringLiteral("act_ss_ssap"));
    EXPECT_EQ(window->pagePanel(QStringLiteral("ACT_SS_SSAP")), first);
    EXPECT_EQ(window->pages()->count(), 1);
}

TEST_F(MainWindowFixture, RequestsSentDuringAModuleCallWaitUntilItReturns)
{
    // A form that closes its own page while the module is still docking it:
    // its panel must outlive the call.
    module.duringShow = [](const QString& action) {
        // The close request arrives while show is still running. The page must still exist right
        // after openAction and disappear only once the queued events run.
        sendFromModule(QStringLiteral("CLOSEDLLACTIVEFORM@DLL_SS_TALO.so,None,") + action);
    };
    window->openAction(QStringLiteral("ACT_SS_SSAP"));
    EXPECT_NE(window->pagePanel(QStringLiteral("ACT_SS_SSAP")), nullptr);
    settle();
    EXPECT_EQ(window->pagePanel(QStringLiteral("ACT_SS_SSAP")), nullptr);
}

TEST_F(MainWindowFixture, RefusedActionLosesItsPage)
{
    // A refused open returns false and removes the page it had created, leaving no tabs.
    module.refusedActions << QStringLiteral("ACT_SS_XMWH");
    EXPECT_FALSE(window->openAction(QStringLiteral("ACT_SS_XMWH")));
    settle();
    EXPECT_EQ(window->pagePanel(QStringLiteral("ACT_SS_XMWH")), nullptr);
    EXPECT_EQ(window->pages()->count(), 0);
}

TEST_F(MainWindowFixture, ClosingATabClosesTheModuleFormByItsHandle)
{
    window->openAction(QStringLiteral("ACT_SS_SSAP"));
    const std::uint64_t formHandle = window->formHandleOf(QStringLiteral("ACT_SS_SSAP"));
    // Emitting the signal acts like clicking the tab's close button. The module gets the close
    // call for the form handle, the tab goes, and the application's component list ends up empty.
    emit window->pages()->tabCloseRequested(0);
    settle();
    EXPECT_TRUE(module.calls.contains(QStringLiteral("operate %1 2").arg(formHandle)));
    EXPECT_EQ(window->pages()->count(), 0);
    EXPECT_TRUE(application.components().isEmpty());
}

TEST_F(MainWindowFixture, ShutDownClosesEverythingOnce)
{
    window->openAction(QStringLiteral("ACT_SS_SSAP"));
    window->openAction(QStringLiteral("ACT_SS_MZCFHJ"));
    // The second call must do nothing: with two pages open, the module receives exactly one
    // operate call with handle 0.
    window->shutDownModule();
    window->shutDownModule();
    EXPECT_EQ(module.calls.filter(QStringLiteral("operate 0 2")).size(), 1);
    EXPECT_EQ(window->pages()->count(), 0);
}

TEST_F(MainWindowFixture, VersionReplyIsKept)
{
    // The reply is kept as the text after the separator, unchanged. No settle precedes the check,
    // so it is stored while sendFromModule runs.
    sendFromModule(QStringLiteral("GETDLLFILEVERSION@<DllDBVerNo>CSBB</DllDBVerNo>"));
    EXPECT_EQ(window->moduleVersion(), QStringLiteral("<DllDBVerNo>CSBB</DllDBVerNo>"));
}

TEST_F(MainWindowFixture, EmbeddedBrowserPageIsTheHostsOwn)
{
    // The web-browser action is served by the host's own BrowserPage. The text between the URLSTR
    // tags becomes the page address, and nothing is sent to the module.
    sendFromModule(QStringLiteral("OPENDLLFORMBYACTION@ACT_GGMK_WEBBROWSER,<URLSTR>https://emr.local/p?id=3</URLSTR>"));
    settle();
    auto* page = qobject_cast<BrowserPage*>(window->pagePanel(QStringLiteral("ACT_GGMK_WEBBROWSER")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), QStringLiteral("https://emr.local/p?id=3"));
    EXPECT_TRUE(module.calls.isEmpty()) << "the module has no such action";
}

struct BrowserCase {
    const char* url;
    const char* answer;  // button clicked in the dialog shown
    bool opened;
};

// Names a case by its address and the button it answers with.
void PrintTo(const BrowserCase& c, std::ostream* os) { *os << c.url + std::string(" / ") + c.answer; }

class BrowserRequest : public MainWindowFixture, public ::testing::WithParamInterface<BrowserCase> {};

TEST_P(BrowserRequest, ShowsTheAddressAndOpensOnlyWebAddressesOnConsent)
{
    const BrowserCase& c = GetParam();
    UrlCatcher urls;
    platform::ui::ModalScript script;
    // Queues a click on the given button for the one box the request must show; that box must
    // contain the address.
    script.clickButton(QString::fromUtf8(c.answer));
    sendFromModule(QStringLiteral("OPENCHROMEBROWSER@") + QString::fromUtf8(c.url));
    settle();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_TRUE(script.shown().front().text.contains(QString::fromUtf8(c.url)));
    // Only a web address confirmed with the yes button reaches the desktop. The other schemes are
    // answered with the OK button and still open nothing.
    EXPECT_EQ(urls.opened.size(), c.opened ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Addresses, BrowserRequest,
                         testing::Values(BrowserCase{"https://emr.local/view?pid=9", "是(&Y)", true},
                                         BrowserCase{"https://emr.local/view?pid=9", "否(&N)", false},
                                         BrowserCase{"file:///etc/passwd", "确定", false},
                                         BrowserCase{"javascript:alert(1)", "确定", false}));

}  // namespace
}  // namespace host

#include "MainWindowTest.moc"
