#include "module/common/WebViewer/TfrmCommonHTMLZSY.h"

#include "module/common/WebViewer/WebPageRules.h"

#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Refuses every navigation to an address the viewer does not open. Frames
// inside a page may also hold the engine's own inline documents.
class ViewablePagesOnly : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (IsViewablePage(url)) return true;
        const QString scheme = url.scheme();
        return !isMainFrame
               && (scheme == QLatin1String("about") || scheme == QLatin1String("data")
                   || scheme == QLatin1String("blob"));
    }
};

}  // namespace

TfrmCommonHTMLZSY::TfrmCommonHTMLZSY() {
    setWindowTitle(QStringLiteral("电子申请单"));
    resize(1000, 700);
    wbHTML = new QWebEngineView(pnlBaseFormContainer);
    wbHTML->setObjectName(QStringLiteral("wbHTML"));
    wbHTML->setPage(new ViewablePagesOnly(wbHTML));
    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(wbHTML);
    connect(wbHTML, &QWebEngineView::loadFinished, this, &TfrmCommonHTMLZSY::pageLoaded);
}

// The page goes first, while the form is whole: a script still running
// reports to the form when the page ends it.
TfrmCommonHTMLZSY::~TfrmCommonHTMLZSY() { delete wbHTML; }

bool TfrmCommonHTMLZSY::Navigate(const QUrl& url) {
    if (!IsViewablePage(url)) return false;
    wbHTML->load(url);
    return true;
}

void TfrmCommonHTMLZSY::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    wbHTML->page()->runJavaScript(HideScrollBarsScript());
}

// The rules run after every load too: a page mostly arrives after the
// viewer is shown, and each new page brings its own scroll bars back.
void TfrmCommonHTMLZSY::pageLoaded(bool loaded) {
    wbHTML->page()->runJavaScript(HideScrollBarsScript(), [this, loaded](const QVariant&) { emit pageShown(loaded); });
}
