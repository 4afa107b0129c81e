/*
 * Maps a configured library name to a load path. Bare file names resolve inside the given folder,
 * absolute paths are normalised, and anything else is refused.
 */
#include "platform/native/ConfiguredLibrary.h"

#include <QDir>

namespace platform::native {

std::optional<QString> configuredLibraryPath(const QString& name, const QString& folder) {
    if (name.contains(u'\\')) return std::nullopt;
    // cleanPath collapses "." and ".." segments and doubled separators.
    if (name.startsWith(u'/')) return QDir::cleanPath(name);
    if (name.contains(u'/') || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    return QDir(folder).filePath(name);
}

}  // namespace platform::native
