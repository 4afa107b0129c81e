/*
 * Pulls a web address out of an action parameter and shows it on a page with a button that hands
 * it to the desktop's browser.
 */
#include "host/BrowserPage.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

QString urlFromActionParam(const QString& param)
{
    static const QString open = QStringLiteral("<URLSTR>");
    static const QString close = QStringLiteral("</URLSTR>");
    const qsizetype start = param.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return param.trimmed();
    const qsizetype from = start + open.size();
    const qsizetype end = param.indexOf(close, from, Qt::CaseInsensitive);
    return (end < 0 ? param.mid(from) : param.mid(from, end - from)).trimmed();
}

bool isOpenableWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Only http or https addresses that name a host qualify; anything else, such as a file path or
    // an empty string, leaves the button disabled.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

BrowserPage::BrowserPage(const QString& url, QWidget* parent) : QWidget(parent), url_(url)
{
    setObjectName(QStringLiteral("BrowserPage"));
    auto* layout = new QVBoxLayout(this);
    auto* address = new QLabel(url, this);
    address->setObjectName(QStringLiteral("LblUrl"));
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    address->setWordWrap(true);
    auto* open = new QPushButton(QStringLiteral("在浏览器中打开"), this);
    open->setObjectName(QStringLiteral("BtnOpenInBrowser"));
    const QUrl webAddress(url);
    open->setEnabled(isOpenableWebAddress(webAddress));
    // The lambda captures the QUrl by value, so a click opens the address the page was built with.
    connect(open, &QPushButton::clicked, this, [webAddress] { QDesktopServices::openUrl(webAddress); });
    layout->addWidget(address);
    layout->addWidget(open, 0, Qt::AlignLeft);
    layout->addStretch();
}

}  // namespace host
