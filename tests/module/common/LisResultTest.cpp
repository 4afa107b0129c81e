/*
 * Tests how QueryLisResult fails and what it reports. With no library present it shows one dialog
 * that names the missing file and puts a second text into the dialog's memDetail editor. A file
 * that will not load and a real library that lacks the entry point each produce their own message.
 * The fixture's dialogs recorder collects the shown texts. A then() handler reads the detail and
 * rejects the dialog so the call can return.
 */
#include "CommonSessionFixture.h"

#include "module/common/LisResult.h"

#include <QFile>
#include <QDialog>
#include <QPlainTextEdit>

namespace {

class LisResult : public CommonSessionFixture {
protected:
    // A real shared library without the viewer's entry point.
    static QString someSharedLibrary() {
        // Tries a few fixed x86-64 Linux paths and returns the first that exists, or an empty
        // string when none does, which the test asserts against before copying.
        for (const char* path : {"/usr/lib/x86_64-linux-gnu/libsqlite3.so.0", "/lib/x86_64-linux-gnu/libsqlite3.so.0",
                                 "/usr/lib/x86_64-linux-gnu/libz.so.1"})
            if (QFile::exists(QString::fromLatin1(path))) return QString::fromLatin1(path);
        return {};
    }
};

TEST_F(LisResult, AMissingLibraryNamesTheMissingFile) {
    QString detail;
    // The handler runs while the dialog is open, and rejecting it lets QueryLisResult return false
    // instead of waiting for a user.
    dialogs.then([&](QDialog& dialog) {
        detail = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memDetail"))->toPlainText();
        dialog.reject();
    });
    EXPECT_FALSE(QueryLisResult(QStringLiteral("12345")));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("无法载入文件Queryresult.dll")});
    EXPECT_EQ(detail, QStringLiteral("缺少文件QryResult.dll,请与系统管理员联系."));
}

TEST_F(LisResult, ALibraryThatDoesNotLoadOrLacksTheEntryPointIsReported) {
    // A non-ELF file under the lowercase lib-prefixed name is found and loading it fails, which
    // gives the first expected message.
    QFile notALibrary(folder.filePath(QStringLiteral("libQueryresult.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not an ELF file");
    notALibrary.close();
    EXPECT_FALSE(QueryLisResult(QStringLiteral("12345")));

    const QString library = someSharedLibrary();
    ASSERT_FALSE(library.isEmpty());
    ASSERT_TRUE(QFile::remove(notALibrary.fileName()));
    // The garbage file is removed first so only this copy is found under an upper-case name
    // without the lib prefix; it loads but has no QueryJgFromLis7, giving the second message.
    ASSERT_TRUE(QFile::copy(library, folder.filePath(QStringLiteral("QUERYRESULT.so"))));
    EXPECT_FALSE(QueryLisResult(QStringLiteral("12345")));

    EXPECT_EQ(dialogs.shownTexts(), (QStringList{QStringLiteral("加载Queryresult.dll文件时出错，请与系统管理员联系！"),
                                                 QStringLiteral("调用Queryresult.dll文件的QueryJgFromLis7方法出错")}));
}

}  // namespace
