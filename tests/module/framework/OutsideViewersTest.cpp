/*
 * Checks that OpenWebPage opens only http and https addresses with a host, and that
 * OpenConfiguredTarget opens an address or one existing file but never a command line. OpenedUrls
 * registers itself with QDesktopServices for the http, https and file schemes. As a result,
 * openUrl calls its open slot instead of a real viewer, and the tests count what reached it.
 */
#include "module/framework/OutsideViewers.h"

#include <QDesktopServices>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's browser and file opener: keeps what it was
// asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // setUrlHandler calls the handler's method by name, which is why open has to be a slot and the
    // file includes its moc output.
    OpenedUrls() {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Unregistered on destruction so a later openUrl never calls into a destroyed object.
    ~OpenedUrls() override {
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The scheme is matched without case. ftp, javascript, file, an empty host, text before the
// address and the empty string are refused. A refused address must also leave opened empty, so
// nothing reaches the desktop.
TEST(OutsideViewers, OnlyWebAddressesOpenAsWebPages) {
    OpenedUrls urls;
    struct Case {
        const char* address;
        bool opens;
    };
    const Case cases[] = {
        {"http://his.example/apply?id=8001", true},
        {"HTTPS://his.example/apply", true},
        {"ftp://his.example/apply", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"http://", false},
        {"calc.exe http://his.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        urls.opened.clear();
        EXPECT_EQ(OpenWebPage(QString::fromLatin1(c.address)), c.opens) << c.address;
        EXPECT_EQ(urls.opened.size(), c.opens ? 1 : 0) << c.address;
    }
}

// An empty file is created in a temporary folder so there is an existing path to open. Such a file
// is opened as a file URL.
TEST(OutsideViewers, AConfiguredTargetIsAnAddressOrOneExistingFileNeverACommandLine) {
    OpenedUrls urls;
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("specimen.html"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(OpenConfiguredTarget(QStringLiteral("https://pacs.example/specimen")));
    EXPECT_TRUE(OpenConfiguredTarget(document));
    ASSERT_EQ(urls.opened.size(), 2);
    EXPECT_EQ(urls.opened.at(1), QUrl::fromLocalFile(document));

    // A trailing argument makes the string no longer the name of an existing file, so it is
    // refused like the shell line and "0". The count staying at two shows nothing was opened.
    EXPECT_FALSE(OpenConfiguredTarget(document + QStringLiteral(" --delete-all")));
    EXPECT_FALSE(OpenConfiguredTarget(QStringLiteral("sh -c 'rm -rf ~'")));
    EXPECT_FALSE(OpenConfiguredTarget(QStringLiteral("0")));
    EXPECT_EQ(urls.opened.size(), 2);
}

}  // namespace

#include "OutsideViewersTest.moc"
