#pragma once

#include <QString>

#include <optional>

namespace platform::native {

// Where a library named in configuration is loaded from. A bare file name is
// looked for in `folder` (the host program's), never on the system's search
// path; an absolute path is taken as it stands. Anything else is refused
// (nullopt): a relative path with a folder would depend on the directory the
// program was started in, and a Windows path's separators do not separate
// here.
std::optional<QString> configuredLibraryPath(const QString& name, const QString& folder);

}  // namespace platform::native
