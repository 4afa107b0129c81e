/*
 * Holds the viewer's rules as free functions, used both by the viewer form and by
 * ShowMedicalRecord.
 */
#include "module/common/WebViewer/WebPageRules.h"

#include "module/framework/OutsideViewers.h"

#include <QString>
#include <QUrl>

#include <unistd.h>

bool IsViewablePage(const QUrl& url) {
    if (IsWebAddress(url)) return true;
    // A file URL with a host, or one with an empty local path, is refused.
    return url.isValid() && url.isLocalFile() && url.host().isEmpty() && !url.toLocalFile().isEmpty();
}

bool WebEngineMayStart() {
    // geteuid reads the effective user, so a program running setuid root counts as root too.
    if (geteuid() != 0) return true;
    return !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
           || qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
}

const QString& HideScrollBarsScript() {
    static const QString script =
        QStringLiteral("try { document.body.scroll = 'no'; } catch (e) {}\n"
                       "try { document.documentElement.style.overflow = 'hidden'; } catch (e) {}\n");
    return script;
}
