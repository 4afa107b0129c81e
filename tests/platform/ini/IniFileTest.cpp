/*
 * Tests the INI reader. It parses GBK bytes and UTF-8 with a BOM, and finds sections and keys in
 * any letter case. Keys and values are trimmed, surrounding quotes are removed, and the first of
 * two duplicate keys wins. A missing entry gives nullopt or the supplied default. Loading matches
 * the file name in any case, and a missing file or folder yields no file.
 */
#include "platform/ini/FileNameCase.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::ini::IniFile;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT here only leaves this helper, so the calling test goes on with nothing
    // written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Encodes a UTF-8 literal as GBK bytes, the encoding these INI files are read in.
QByteArray gbk(const char* utf8) { return QByteArray::fromStdString(platform::text::utf8ToGbk(utf8)); }

}  // namespace

TEST(IniFile, ReadsGbkWithNamesIgnoringCase) {
    const IniFile ini = IniFile::parse(gbk("; 注释\r\n"
                                           "[TfrmSS_SsapOBJECT-CAPTION]\r\n"
                                           "EDTSSMC=手术名称\r\n"
                                           "  Spaced Key  =  值 有 空格  \r\n"
                                           "Quoted=\"  引号  \"\r\n"
                                           "Empty=\r\n"
                                           "EDTSSMC=第二个不算\r\n"
                                           "[lis]\r\n"
                                           "EXEPATH=C:\\Lis\r\n"));
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    // `Empty=` yields a present but empty string, unlike a missing key or section, which yields
    // nullopt. Surrounding spaces are trimmed but inner ones kept, quotes keep the spaces inside
    // them, and the second `EDTSSMC` line does not replace the first.
    const Case cases[] = {
        {"tfrmss_ssapobject-caption", "edtssmc", QStringLiteral("手术名称")},
        {"TfrmSS_SsapOBJECT-CAPTION", "SPACED KEY", QStringLiteral("值 有 空格")},
        {"TfrmSS_SsapOBJECT-CAPTION", "Quoted", QStringLiteral("  引号  ")},
        {"TfrmSS_SsapOBJECT-CAPTION", "Empty", QString()},
        {"LIS", "exepath", QStringLiteral("C:\\Lis")},
        {"LIS", "EXENAME", std::nullopt},
        {"MISSING", "EXEPATH", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const auto value = ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.expected);
        }
    }
    // With a third argument, a missing key returns that default instead of nullopt.
    EXPECT_EQ(ini.value(QStringLiteral("LIS"), QStringLiteral("EXENAME"), QStringLiteral("缺省")),
              QStringLiteral("缺省"));
}

TEST(IniFile, Utf8FilesAreReadToo) {
    // The bytes after the BOM are UTF-8 rather than GBK, and the last line has no newline yet is
    // still read.
    const IniFile withBom = IniFile::parse(QByteArray("\xEF\xBB\xBF[A]\nK=") + QByteArray("手术"));
    EXPECT_EQ(withBom.value(QStringLiteral("A"), QStringLiteral("K"), {}), QStringLiteral("手术"));
}

TEST(IniFile, FileNameIsMatchedIgnoringCaseAndAMissingFileIsNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file is written under one letter case and looked up under another.
    writeFile(folder.filePath(QStringLiteral("ssmzsetfocus.INI")), gbk("[S]\nK=甲\n"));

    const auto ini = IniFile::load(folder.filePath(QStringLiteral("SSMZSETFOCUS.ini")));
    ASSERT_TRUE(ini.has_value());
    EXPECT_EQ(ini->value(QStringLiteral("s"), QStringLiteral("k"), {}), QStringLiteral("甲"));
    EXPECT_EQ(platform::ini::findFileIgnoringCase(folder.filePath(QStringLiteral("SsmzSetFocus.Ini"))),
              folder.filePath(QStringLiteral("ssmzsetfocus.INI")));

    // A missing file and a missing folder both give no value, and `findFileIgnoringCase` returns
    // an empty string for them.
    EXPECT_FALSE(IniFile::load(folder.filePath(QStringLiteral("login.ini"))).has_value());
    EXPECT_FALSE(IniFile::load(folder.filePath(QStringLiteral("nofolder/ssmzsetfocus.INI"))).has_value());
    EXPECT_TRUE(platform::ini::findFileIgnoringCase(folder.filePath(QStringLiteral("login.ini"))).isEmpty());
}
