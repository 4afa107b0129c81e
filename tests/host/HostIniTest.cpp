/*
 * Checks the host's ini handling against files written in GBK into temporary folders. readIniFile
 * must return section, key and value entries, skip comments and blank lines, and throw
 * runtime_error for malformed or missing files. ensureDefaultIniFile must write a default file
 * with all six sections, and must not touch a file that already exists.
 */
#include "host/HostIni.h"

#include "platform/text/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace host {
namespace {

// Writes GBK bytes, so the reader's decoding is tested and not just Qt's. A failed ASSERT here
// only leaves this helper.
void writeGbk(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string gbk = platform::text::toGbk(text);
    file.write(gbk.data(), qint64(gbk.size()));
}

TEST(HostIni, ReadsSectionsKeysAndGbkValues)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ss_host.ini"));
    // Covers CRLF line ends, a comment, a blank line, spaces around key and value, and a value
    // with '=' in it that is split only at the first '='.
    writeGbk(path, QStringLiteral("; comment\r\n[MAIN]\r\n LOGINSYSTEMNAME = 手术麻醉系统 \r\n\r\n"
                                  "[OTHER]\r\n麻醉安排按纽是否自动跳转=N\r\nURL=http://h/?a=b\r\n"));
    const std::vector<IniEntry> entries = readIniFile(path);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].section, QStringLiteral("MAIN"));
    EXPECT_EQ(entries[0].value, QStringLiteral("手术麻醉系统"));
    EXPECT_EQ(entries[1].key, QStringLiteral("麻醉安排按纽是否自动跳转"));
    EXPECT_EQ(entries[2].value, QStringLiteral("http://h/?a=b"));
}

TEST(HostIni, RefusesBrokenFilesNamingTheLine)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.ini"));
    // One line without '=' and one unclosed section header; opening with WriteOnly truncates the
    // file, so the same path can be reused.
    for (const QString& text : {QStringLiteral("[MAIN]\nno equals sign\n"), QStringLiteral("[MAIN\nA=1\n")}) {
        writeGbk(path, text);
        try {
            readIniFile(path);
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(readIniFile(folder.filePath(QStringLiteral("missing.ini"))), std::runtime_error);
}

TEST(HostIni, DefaultFileIsCreatedOnceWithEverySection)
{
    QTemporaryDir folder;
    // The sub folder does not exist yet, so ensureDefaultIniFile must create it.
    const QString path = folder.filePath(QStringLiteral("sub/ss_host.ini"));
    ensureDefaultIniFile(path);
    std::set<QString> sections;
    for (const IniEntry& entry : readIniFile(path))
        sections.insert(entry.section);
    EXPECT_EQ(sections, (std::set<QString>{"MAIN", "OTHER", "PRINTER", "ICK", "YBJK", "WEBSERVICE"}));

    // An existing file, edited by the administrator, is left alone.
    writeGbk(path, QStringLiteral("[MAIN]\nSYSTEMCODE=Z\n"));
    // The second call finds the file already there, so the single hand-written entry is all that
    // remains.
    ensureDefaultIniFile(path);
    EXPECT_EQ(readIniFile(path).size(), 1u);
}

}  // namespace
}  // namespace host
