/*
 * Calls the laboratory result viewer library. The request is converted to GBK first; the library
 * is then found by either file name in the host program folder, loaded, searched for
 * QueryJgFromLis7, called once and unloaded. Each failure shows its own message and answers false.
 */
#include "module/common/LisResult.h"

#include "module/framework/HostProgramFolder.h"
#include "module/framework/Message/UnitMessage.h"
#include "module/framework/MessageDialogs.h"
#include "platform/ini/FileNameCase.h"
#include "platform/text/Gbk.h"

#include <QDir>
#include <QLibrary>

#include <string>

namespace {

QString findLibrary() {
    const QDir folder(HostProgramFolder());
    // The names are tried in order and the first existing file wins; letter case is ignored in the
    // match.
    for (const QString& name : {QStringLiteral("libQueryresult.so"), QStringLiteral("Queryresult.so")}) {
        const QString path = platform::ini::findFileIgnoringCase(folder.filePath(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

}  // namespace

bool QueryLisResult(const QString& request) {
    // Converting before the lookup means a request that cannot be encoded fails before any library
    // is touched.
    const std::string bytes = platform::text::toGbk(request);
    const QString path = findLibrary();
    if (path.isEmpty()) {
        TfrmMessage::Execute(QStringLiteral("无法载入文件Queryresult.dll"), TfrmMessage::OkOnly, 0,
                             TfrmMessage::DefaultOk, QStringLiteral("缺少文件QryResult.dll,请与系统管理员联系."),
                             TfrmMessage::ErrorIcon);
        return false;
    }
    QLibrary library(path);
    if (!library.load()) {
        ShowError(QStringLiteral("加载Queryresult.dll文件时出错，请与系统管理员联系！"));
        return false;
    }
    // The resolved address is cast to the signature declared as QueryJgFromLis7Function.
    const auto function = reinterpret_cast<QueryJgFromLis7Function>(library.resolve("QueryJgFromLis7"));
    if (function == nullptr) {
        // The library is unloaded on this failure path too, so none stays loaded between calls.
        library.unload();
        ShowError(QStringLiteral("调用Queryresult.dll文件的QueryJgFromLis7方法出错"));
        return false;
    }
    // bytes lives until the end of the function, so the pointer passed in stays valid during the
    // call; any nonzero answer counts as found.
    const bool found = function(bytes.c_str()) != 0;
    library.unload();
    if (!found) ShowInfo(QStringLiteral("查找不到检验记录!"));
    return found;
}
