/*
 * Parses text strictly as a URL and opens http or https addresses with the desktop. Anything else
 * is taken as a local path: it is started as a program when it is an executable file, and
 * otherwise opened by the desktop.
 */
#include "module/framework/OutsideViewers.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lowercase, so "HTTPS" counts.
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenWebPage(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return IsWebAddress(url) && QDesktopServices::openUrl(url);
}

bool OpenConfiguredTarget(const QString& target) {
    const QString trimmed = target.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (IsWebAddress(url)) return QDesktopServices::openUrl(url);
    const QFileInfo file(trimmed);
    if (trimmed.isEmpty() || !file.exists()) return false;
    if (file.isFile() && file.isExecutable()) return QProcess::startDetached(file.absoluteFilePath(), {});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}
