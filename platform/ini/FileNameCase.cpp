/*
 * Resolves a path whose file name may differ in letter case from the file on disk. The exact path
 * is tried first, then the folder is scanned.
 */
#include "platform/ini/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

namespace platform::ini {

QString findFileIgnoringCase(const QString& path) {
    const QFileInfo info(path);
    if (info.isFile()) return path;
    const QDir folder = info.dir();
    const QString wanted = info.fileName();
    // A path ending in a separator has no file name to match.
    if (wanted.isEmpty()) return {};
    // The list is in name order, so the first case variant in that order wins.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names)
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return folder.filePath(name);
    return {};
}

}  // namespace platform::ini
