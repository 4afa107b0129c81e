/*
 * Tests reading the login and exe-side INI files and saving text files, all on disk inside the
 * session fixture's folder. Files are written GBK-encoded to match what the readers decode. The
 * tests cover lookups that ignore the case of file, section and key names, how each reader falls
 * back, and how saving replaces or keeps a file.
 */
#include "CommonSessionFixture.h"

#include "module/common/IniFiles.h"
#include "platform/text/Gbk.h"

#include <QFile>

namespace {

class IniFiles : public CommonSessionFixture {
protected:
    // Encodes the UTF-8 literal to GBK before writing, so the Chinese values reach the file in the
    // byte form the readers expect.
    void write(const QString& name, const char* utf8) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(platform::text::utf8ToGbk(utf8)));
    }
    QByteArray read(const QString& name) {
        QFile file(folder.filePath(name));
        // A sentinel instead of an empty array, so a file that was deleted or never created does
        // not pass for an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(IniFiles, LoginIniWithoutTheFileIsEmptyNotTheDefault) {
    const QString fallback = QStringLiteral("缺省");
    // The two readers differ when no file exists: ReadLoginIni gives an empty string and ignores
    // the default, while ReadIniBesideExe gives the default.
    EXPECT_EQ(ReadLoginIni({}, QStringLiteral("LIS"), QStringLiteral("EXEPATH"), fallback), QString());
    EXPECT_EQ(ReadIniBesideExe(QStringLiteral("login.ini"), QStringLiteral("LIS"), QStringLiteral("EXEPATH"), fallback),
              fallback);

    write(QStringLiteral("Login.INI"), "[LIS]\nEXEPATH=D:\\检验\n");
    // The file was written as "Login.INI" and looked up with lower-case section and key names, so
    // file, section and key matching all ignore case. An empty path finds the file in the fixture
    // folder.
    EXPECT_EQ(ReadLoginIni({}, QStringLiteral("lis"), QStringLiteral("exepath"), fallback), QStringLiteral("D:\\检验"));
    EXPECT_EQ(ReadLoginIni({}, QStringLiteral("LIS"), QStringLiteral("EXENAME"), fallback), fallback);
    EXPECT_EQ(ReadLoginIni(folder.filePath(QStringLiteral("login.ini")), QStringLiteral("LIS"),
                           QStringLiteral("EXEPATH"), fallback),
              QStringLiteral("D:\\检验"));
    EXPECT_EQ(ReadIniBesideExe(QStringLiteral("LOGIN.ini"), QStringLiteral("LIS"), QStringLiteral("EXEPATH"), fallback),
              QStringLiteral("D:\\检验"));
}

TEST_F(IniFiles, SavedTextReplacesTheFileOrLeavesItWhole) {
    const QString path = folder.filePath(QStringLiteral("card.txt"));
    // Saving twice checks that the second save replaces the two-line file outright and does not
    // append to it.
    ASSERT_TRUE(SaveTextToFile(QStringLiteral("旧的内容\n第二行"), path));
    ASSERT_TRUE(SaveTextToFile(QStringLiteral("病人=张三"), path));
    // The saved bytes are GBK, and a line break is added after the last line, so "病人=张三" is stored
    // with a trailing \r\n.
    EXPECT_EQ(read(QStringLiteral("card.txt")), QByteArray::fromStdString(platform::text::utf8ToGbk("病人=张三\r\n")));

    // The emoji has no GBK encoding, so the save fails and the earlier content must survive
    // unchanged, as the next line checks.
    EXPECT_FALSE(SaveTextToFile(QStringLiteral("表情😀"), path));  // no GBK form
    EXPECT_EQ(read(QStringLiteral("card.txt")), QByteArray::fromStdString(platform::text::utf8ToGbk("病人=张三\r\n")));
    EXPECT_FALSE(SaveTextToFile(QStringLiteral("x"), folder.filePath(QStringLiteral("no/such/folder.txt"))));
}

}  // namespace
