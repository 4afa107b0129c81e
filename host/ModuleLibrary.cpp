/*
 * Locates the module library and loads it, resolving its two entry points into a ModuleApi for the
 * host to call. Any failure to load or resolve is thrown as std::runtime_error.
 */
#include "host/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>

namespace host {

// A file beside the executable wins. Otherwise the folder's ../module/ path is returned, cleaned,
// whether or not it exists, and loadModule reports if it is absent.
QString defaultModulePath()
{
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    const QString fileName = QLatin1String(platform::host::kModuleFileName);
    const QString beside = executableFolder.filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(executableFolder.filePath(QStringLiteral("../module/") + fileName));
}

ModuleApi loadModule(const QString& path)
{
    // Never unloaded: the QLibrary object is leaked on purpose.
    auto* library = new QLibrary(path);
    // On a load failure the library object is deleted and the loader's reason is thrown with the
    // path.
    if (!library->load()) {
        const QString reason = library->errorString();
        delete library;
        throw std::runtime_error(QStringLiteral("Cannot load the module %1: %2").arg(path, reason).toStdString());
    }
    ModuleApi api;
    api.show = reinterpret_cast<platform::host::ShowDLLNormalFormFn>(library->resolve(platform::host::kShowFormSymbol));
    api.operate =
        reinterpret_cast<platform::host::OperateDllNormalFormFn>(library->resolve(platform::host::kOperateSymbol));
    api.fileName = QFileInfo(path).fileName();
    // Both entry points must resolve; if either is missing, the message names both symbols.
    if (!api.show || !api.operate)
        throw std::runtime_error(
            QStringLiteral("The module %1 does not export %2 and %3")
                .arg(path, QLatin1String(platform::host::kShowFormSymbol), QLatin1String(platform::host::kOperateSymbol))
                .toStdString());
    return api;
}

}  // namespace host
