/*
 * Reads a workstation INI file into memory. load finds the file regardless of case, parse decodes
 * the bytes and splits them into sections of entries in file order, and value looks names up
 * ignoring case, returning the first match.
 */
#include "platform/ini/IniFile.h"

#include "platform/ini/FileNameCase.h"
#include "platform/text/Gbk.h"

#include <QFile>

namespace platform::ini {

namespace {

QString decode(const QByteArray& bytes) {
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    // The mark is cut off before decoding so that it does not end up in the first line's text.
    if (bytes.startsWith(utf8Bom)) return QString::fromUtf8(bytes.mid(utf8Bom.size()));
    // fromGbk throws EncodingError on bytes that are not valid GBK, and that is what triggers the
    // UTF-8 reading.
    try {
        return text::fromGbk(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const text::EncodingError&) {
        // A file saved by a newer editor: read it rather than lose every setting.
        return QString::fromUtf8(bytes);
    }
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

std::optional<IniFile> IniFile::load(const QString& path) {
    const QString found = findFileIgnoringCase(path);
    if (found.isEmpty()) return std::nullopt;
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return parse(file.readAll());
}

IniFile IniFile::parse(const QByteArray& bytes) {
    IniFile ini;
    Section* current = nullptr;
    // Splitting on '\n' and then trimming each line also strips the '\r' of Windows line ends.
    const QStringList lines = decode(bytes).split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int close = line.indexOf(QLatin1Char(']'));
            // For "[Db]" close is 3, and mid(1, 2) gives "Db". A header without ']' takes the rest
            // of the line as its name through mid(1, -1).
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            // Every header starts a new section, even when the name repeats. current is re-pointed
            // after each append.
            ini.sections_.append(Section{name, {}});
            current = &ini.sections_.last();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Three kinds of line are skipped: lines before the first header, lines without '=', and
        // lines starting with '=' (an empty key).
        if (current == nullptr || equals <= 0) continue;
        // The line Port = "5432" gives the key Port and the value 5432, with the quotes removed.
        current->entries.append(Entry{line.left(equals).trimmed(), unquoted(line.mid(equals + 1).trimmed())});
    }
    return ini;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    // Every section with a matching name is searched in file order, so a key missing from the
    // first [X] is still found in a later [X].
    for (const Section& s : sections_) {
        if (!sameName(s.name, sectionName)) continue;
        for (const Entry& e : s.entries)
            if (sameName(e.key, keyName)) return e.value;
    }
    return std::nullopt;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
    return value(section, key).value_or(defaultValue);
}

}  // namespace platform::ini
