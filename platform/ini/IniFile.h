#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace platform::ini {

// A workstation INI file as the hospital's Windows clients wrote it: GBK
// text, "[section]" headers, "key=value" lines, ";" comment lines. Section
// and key names are compared ignoring letter case; the first occurrence wins;
// names and values are trimmed and a value wholly in double quotes loses them.
// Nothing is written back: QSettings is not used because it neither reads
// GBK nor keeps keys as written.
class IniFile {
public:
    // Reads the file at path, its name matched regardless of letter case in
    // its folder. std::nullopt when there is no such file or it cannot be read.
    static std::optional<IniFile> load(const QString& path);

    // The content of a file: GBK, or UTF-8 when it starts with a UTF-8
    // byte-order mark or is not valid GBK.
    static IniFile parse(const QByteArray& bytes);

    // The value of key in section; std::nullopt when either is missing (a key
    // with nothing after "=" has the empty value).
    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& defaultValue) const;

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    QList<Section> sections_;
};

}  // namespace platform::ini
