/*
 * Builds the text commands the module sends to the host's main form and hands them over through
 * the module's application object, converted to the host's text encoding. Each request is a verb,
 * "@" and comma-separated arguments. The close and caption requests all lead with ModuleFileName()
 * and "None". OpenEmbeddedBrowserPage chains three steps: it closes the browser action's page,
 * shows a short hint, then reopens that action with the URL wrapped in a URLSTR tag. VersionReply
 * only builds bytes and sends nothing itself.
 */
#include "module/framework/HostMessages.h"

#include "module/framework/HintMessage/UnitHintMessage.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/XmlTags.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostText.h"

namespace {
const QString kNone = QStringLiteral("None");
const QString kBrowserAction = QStringLiteral("ACT_GGMK_WEBBROWSER");
}  // namespace

void SendHostMessageBytes(const QByteArray& gbkText) {
    // When Module().application is null the text is dropped silently.
    if (platform::host::HostApplication* application = Module().application) application->sendHostMessage(gbkText);
}

void SendHostMessage(const QString& text) { SendHostMessageBytes(platform::host::toHostText(text)); }

void RequestOpenAction(const QString& action, const QString& param) {
    SendHostMessage(QStringLiteral("OPENDLLFORMBYACTION@") + action + QLatin1Char(',') + param);
}

void RequestCloseActivePage(const QString& action) {
    // Example: for action A the sent text is "CLOSEMAINFORMACTIVEPAGEEX@" followed by the module
    // file name, ",None,A".
    SendHostMessage(QStringLiteral("CLOSEMAINFORMACTIVEPAGEEX@%1,%2,%3").arg(ModuleFileName(), kNone, action));
}

void RequestCloseModuleForm(const QString& text) {
    SendHostMessage(QStringLiteral("CLOSEDLLACTIVEFORM@%1,%2,%3").arg(ModuleFileName(), kNone, text));
}

void RequestPageCaption(const QString& a, const QString& b) {
    SendHostMessage(QStringLiteral("CHANGEACTIVEPAGECAPTION@%1,%2,%3,%4").arg(ModuleFileName(), kNone, a, b));
}

void RequestOpenBrowser(const QString& url, const QString& extra) {
    QString text = QStringLiteral("OPENCHROMEBROWSER@") + url;
    // A blank or whitespace-only extra adds no trailing comma; a non-blank extra is appended
    // untrimmed.
    if (!extra.trimmed().isEmpty()) text += QLatin1Char(',') + extra;
    SendHostMessage(text);
}

void OpenEmbeddedBrowserPage(const QString& url) {
    // The browser action's page is asked to close before the same action is requested again with
    // the new URL.
    RequestCloseModuleForm(kBrowserAction);
    ShowTimedHint(QStringLiteral("将跳转到内嵌谷歌浏览器页签显示"), 300, false);
    RequestOpenAction(kBrowserAction, AppendTag(QString(), QStringLiteral("URLSTR"), url));
}

void ReportNotImplemented(const QString& action, const QString& caption) {
    ShowInfo(ModuleFileName() + QStringLiteral("中<") + caption + QStringLiteral("--") + action +
             QStringLiteral(">模块功能未实现"));
    // ShowInfo is modal, so the close request goes out only after the user dismisses the message.
    RequestCloseActivePage(action);
}

QByteArray VersionReply(const QByteArray& text) {
    // The file-version element is always empty, and text goes between the DllOperateParm tags
    // without any escaping.
    return QByteArrayLiteral("GETDLLFILEVERSION@") + "<DllDBVerNo>" + kModuleDatabaseVersion + "</DllDBVerNo>" +
           "<DllFileVerNo></DllFileVerNo>" + "<DllFileSysId>" + kModuleSystemCode + "</DllFileSysId>" +
           "<DllOperateParm>" + text + "</DllOperateParm>";
}
