#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

namespace host {

// The host's own page for a web address the module wants shown: the address
// and a button that hands it to the desktop's browser. Only http and https
// addresses are handed on; nothing is ever run as a command.
class BrowserPage : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPage(const QString& url, QWidget* parent = nullptr);
    QString url() const { return url_; }

private:
    QString url_;
};

// The address inside "<URLSTR>address</URLSTR>", or the whole text when it
// carries no such tag.
QString urlFromActionParam(const QString& param);

// True for absolute http and https addresses: the only ones the host opens.
bool isOpenableWebAddress(const QUrl& url);

}  // namespace host
