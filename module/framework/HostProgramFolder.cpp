/*
 * Answers the host executable's folder or a folder set in its place; the override lives in a
 * function-local static, and setting it empty restores the application's own directory.
 */
#include "module/framework/HostProgramFolder.h"

#include <QCoreApplication>

#include <utility>

namespace {

QString& overriddenFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString HostProgramFolder() {
    const QString& folder = overriddenFolder();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

QString SetHostProgramFolder(const QString& folder) { return std::exchange(overriddenFolder(), folder); }
