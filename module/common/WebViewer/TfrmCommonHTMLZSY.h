#pragma once

#include "module/framework/UnitBaseDLLForm.h"

class QUrl;
class QWebEngineView;

// The web page viewer: an electronic application ("电子申请单", the default
// caption) or record page in an embedded browser, without scroll bars. It
// follows only http(s) and local file addresses (IsViewablePage); anything
// else a page asks for - another scheme, a new window, a download - is
// refused, so nothing outside the viewer is ever started.
class TfrmCommonHTMLZSY : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmCommonHTMLZSY();
    ~TfrmCommonHTMLZSY() override;

    // Starts loading url; false, and nothing loaded, when the viewer does
    // not open such an address.
    bool Navigate(const QUrl& url);

    QWebEngineView* wbHTML;

signals:
    // A load ended (loaded: it succeeded) and the scroll rules ran on it.
    void pageShown(bool loaded);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pageLoaded(bool loaded);
};
