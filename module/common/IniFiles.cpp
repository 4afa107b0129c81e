/*
 * Reads settings from INI files kept beside the host program, and writes text files in the GBK
 * code page with a CRLF appended.
 */
#include "module/common/IniFiles.h"

#include "module/framework/HostProgramFolder.h"
#include "platform/ini/IniFile.h"
#include "platform/text/Gbk.h"

#include <QDir>
#include <QSaveFile>

namespace {

QString besideHostProgram(const QString& fileName) { return QDir(HostProgramFolder()).filePath(fileName); }

}  // namespace

QString ReadLoginIni(const QString& fileName, const QString& section, const QString& key,
                     const QString& defaultValue) {
    // An empty file name means login.ini.
    const QString path = besideHostProgram(fileName.isEmpty() ? QStringLiteral("login.ini") : fileName);
    const auto ini = platform::ini::IniFile::load(path);
    if (!ini) return {};
    return ini->value(section, key, defaultValue);
}

QString ReadIniBesideExe(const QString& fileName, const QString& section, const QString& key,
                         const QString& defaultValue) {
    const auto ini = platform::ini::IniFile::load(besideHostProgram(fileName));
    // A file that cannot be loaded answers defaultValue.
    return ini ? ini->value(section, key, defaultValue) : defaultValue;
}

bool SaveTextToFile(const QString& text, const QString& fileName) {
    std::string bytes;
    try {
        // A character with no GBK form makes the whole save fail before any file is touched.
        bytes = platform::text::toGbk(text + QStringLiteral("\r\n"));
    } catch (const platform::text::EncodingError&) {
        return false;
    }
    // Written beside the old file and renamed over it: a failure keeps the old one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // QSaveFile remembers a failed write, so commit() then answers false and discards the
    // temporary file.
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.commit();
}
