#pragma once

#include <QString>

namespace platform::ini {

// The path of the file named like path's file name in path's folder,
// regardless of letter case (workstation files were named on a file system
// that ignores case): path itself when it exists as written, otherwise the
// first entry of the folder whose name differs only in case; empty when the
// folder holds no such file.
QString findFileIgnoringCase(const QString& path);

}  // namespace platform::ini
