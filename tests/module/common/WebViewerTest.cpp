/*
 * Tests the web page viewer and its address rules. IsViewablePage and WebEngineMayStart are
 * checked over tables of addresses and environment settings. The TfrmCommonHTMLZSY tests write
 * pages into a temporary folder, load them as local file addresses, wait for pageShown and run
 * scripts on the page through the probe helpers. ShowMedicalRecord is driven through the fixture's
 * modal seam, whose queued step reads and closes the viewer.
 */
#include "../ModuleFixture.h"
#include "WebViewerProbe.h"

#include "module/common/WebViewer/MedicalRecordViewer.h"
#include "module/common/WebViewer/TfrmCommonHTMLZSY.h"
#include "module/common/WebViewer/WebPageRules.h"

#include <QDesktopServices>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

namespace {

// Only http and https in any letter case with a host, and file addresses without a host, are
// accepted; a bare path, a host-less http address and other schemes are refused.
TEST(WebPageRules, OnlyWebAddressesAndFilesOfThisComputerAreViewable) {
    struct Case {
        const char* address;
        bool viewable;
    };
    const Case cases[] = {
        {"http://his.example/emr?pid=5001", true},
        {"HTTPS://his.example/emr", true},
        {"file:///var/his/apply/8001.html", true},
        {"file://fileserver/share/8001.html", false},
        {"/var/his/apply/8001.html", false},
        {"javascript:alert(1)", false},
        {"ftp://his.example/emr", false},
        {"hisclient://run?cmd=calc", false},
        {"http://", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsViewablePage(QUrl(QString::fromLatin1(c.address))), c.viewable) << c.address;
}

// Keeps one environment variable as it was before the test.
class KeptVariable {
public:
    // Holding the old value in an optional keeps an unset variable apart from an empty one, so the
    // destructor can unset or restore it exactly.
    explicit KeptVariable(const char* name) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) value_ = qgetenv(name);
    }
    ~KeptVariable() { set(value_ ? value_->constData() : nullptr); }
    // const because it changes the process environment, not the object; nullptr unsets the
    // variable.
    void set(const char* value) const {
        if (value) qputenv(name_, value);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    std::optional<QByteArray> value_;
};

// When not root the engine may always start; as root it may start only with
// QTWEBENGINE_DISABLE_SANDBOX set or --no-sandbox among the Chromium flags, and other flags alone
// do not count.
TEST(WebPageRules, AsRootTheEngineStartsOnlyWithItsSandboxSwitchedOff) {
    const KeptVariable disableSandbox("QTWEBENGINE_DISABLE_SANDBOX");
    const KeptVariable flags("QTWEBENGINE_CHROMIUM_FLAGS");
    struct Case {
        const char* disableSandbox;
        const char* flags;
        bool startsAsRoot;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {nullptr, "--disable-gpu", false},
        {"1", nullptr, true},
        {nullptr, "--disable-gpu --no-sandbox", true},
    };
    for (const Case& c : cases) {
        disableSandbox.set(c.disableSandbox);
        flags.set(c.flags);
        EXPECT_EQ(WebEngineMayStart(), geteuid() != 0 || c.startsAsRoot) << c.disableSandbox << " " << c.flags;
    }
}

// Pages written to a folder of the test's own, shown in the viewer offscreen.
class WebViewer : public ModuleFixture {
protected:
    // Runs before any page is created, since the sandbox setting has to be in the environment by
    // then.
    WebViewer() { AllowWebEngineAsRoot(); }

    QUrl page(const QString& name, const QByteArray& content) {
        QFile file(pages.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return QUrl::fromLocalFile(file.fileName());
    }

    // Loads url and waits until the viewer has shown it; false when it never did.
    static bool showPage(TfrmCommonHTMLZSY& viewer, const QUrl& url) {
        QSignalSpy shown(&viewer, &TfrmCommonHTMLZSY::pageShown);
        // A false Navigate skips the wait; otherwise the first argument of the last pageShown must
        // be true.
        return viewer.Navigate(url) && shown.wait(10000) && shown.last().at(0).toBool();
    }

    QTemporaryDir pages;
};

const QByteArray kApplicationPage =
    "<html><head><meta charset='utf-8'><title>手术申请单</title></head>"
    "<body><div style='height:4000px;width:4000px'>王小明 阑尾切除术</div></body></html>";

TEST_F(WebViewer, EveryPageShownLosesItsScrollBarsEvenWithoutABody) {
    TfrmCommonHTMLZSY viewer;
    viewer.InitializeForm();
    viewer.show();
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("电子申请单"));
    struct Case {
        const char* name;
        QByteArray content;
        const char* scrollState;
    };
    // "no/hidden" means the body's scroll is "no" and the document's overflow is hidden; an SVG
    // has no body, so only the overflow is set there.
    const Case cases[] = {
        {"apply.html", kApplicationPage, "no/hidden"},
        // The next page brings its own scroll bars; they go as well.
        {"next.html", "<html><body style='height:3000px'>第二页</body></html>", "no/hidden"},
        {"diagram.svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='3000' height='3000'><rect width='10' height='10'/></svg>",
         "no body/hidden"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(showPage(viewer, page(QString::fromLatin1(c.name), c.content))) << c.name;
        EXPECT_EQ(ScrollState(*viewer.wbHTML), QString::fromLatin1(c.scrollState)) << c.name;
    }
}

TEST_F(WebViewer, RefusesAddressesItDoesNotOpenAndLoadsNothing) {
    TfrmCommonHTMLZSY viewer;
    viewer.InitializeForm();
    for (const char* address : {"javascript:alert(1)", "hisclient://run?cmd=calc", "file://fileserver/share/a.html"}) {
        EXPECT_FALSE(viewer.Navigate(QUrl(QString::fromLatin1(address)))) << address;
        EXPECT_TRUE(viewer.wbHTML->url().isEmpty()) << address;
    }
}

// Stands in for the desktop: keeps every address a page asked it to open.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Any QDesktopServices::openUrl of the hisclient scheme comes to open instead of the system;
    // the destructor removes the handler so none is left pointing at a destroyed object.
    DesktopOpener() { QDesktopServices::setUrlHandler(QStringLiteral("hisclient"), this, "open"); }
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("hisclient")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST_F(WebViewer, AClickedLinkOfAnotherSchemeStartsNoProgram) {
    DesktopOpener desktop;
    TfrmCommonHTMLZSY viewer;
    viewer.InitializeForm();
    viewer.show();
    const QUrl start =
        page(QStringLiteral("links.html"), "<html><body style='margin:0'><a href='hisclient://run?cmd=calc'"
                                           " style='display:block;width:300px;height:200px'>run</a></body></html>");
    ASSERT_TRUE(showPage(viewer, start));
    // The click is expected to end in a loadFinished, yet the view must stay on the start page and
    // the desktop must receive nothing.
    QSignalSpy loads(viewer.wbHTML, &QWebEngineView::loadFinished);
    QTest::qWait(300);  // the page's input handling settles after its first paint
    ASSERT_NE(viewer.wbHTML->focusProxy(), nullptr);
    // The page's input goes through the view's focus proxy; (50, 50) lies inside the 300 by 200
    // link, as the body has no margin.
    QTest::mouseClick(viewer.wbHTML->focusProxy(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(loads.wait(10000));
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_EQ(viewer.wbHTML->url(), start);
}

TEST_F(WebViewer, TheMedicalRecordViewerShowsViewablePagesOnly) {
    const QUrl record = page(QStringLiteral("record.html"), kApplicationPage);
    ViewerShown shown;
    // The queued step runs on the next modal dialog, reading the caption and the body text before
    // rejecting it. The refused address at the end opens no dialog, so one dialog was shown in
    // all.
    dialogs.then(ReadViewer(QStringLiteral("document.body.innerText"), shown));
    EXPECT_TRUE(ShowMedicalRecord(record));
    EXPECT_EQ(shown.title, QStringLiteral("电子病历"));
    EXPECT_EQ(shown.value, QStringLiteral("王小明 阑尾切除术"));

    EXPECT_FALSE(ShowMedicalRecord(QUrl(QStringLiteral("hisclient://run?cmd=calc"))));
    EXPECT_EQ(dialogs.shown().size(), 1U);
}

TEST_F(WebViewer, AsRootWithTheSandboxOnTheRecordViewerSaysWhyInsteadOfEndingTheProgram) {
    if (geteuid() != 0) GTEST_SKIP() << "not root: the engine starts with its sandbox on";
    const KeptVariable disableSandbox("QTWEBENGINE_DISABLE_SANDBOX");
    // With the variable unset the engine may not start as root; ShowMedicalRecord still returns
    // true and the only text shown is the message.
    disableSandbox.set(nullptr);
    EXPECT_TRUE(ShowMedicalRecord(page(QStringLiteral("record.html"), kApplicationPage)));
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("网页浏览组件不能以 root 用户运行，请以普通用户登录后再查看病历")});
}

}  // namespace

#include "WebViewerTest.moc"
