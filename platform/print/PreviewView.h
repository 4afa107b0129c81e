#pragma once

#include "platform/print/PageDocument.h"

#include <QScrollArea>

namespace platform::print {

class PageCanvas;

// The print preview control: one page of a document at a time, drawn as it
// shows on screen, at a zoom in percent of its real size or fitted to the
// view's width or whole page.
class PreviewView : public QScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, Width, WholePage };

    explicit PreviewView(QWidget* parent = nullptr);

    // The document is not owned; call setDocument again after it changed.
    void setDocument(const PageDocument* document);
    const PageDocument* document() const { return document_; }

    int pageCount() const;
    int currentPage() const { return page_; }  // 0-based; 0 also when there is no page
    void setCurrentPage(int page);             // kept within the pages
    void firstPage() { setCurrentPage(0); }
    void priorPage() { setCurrentPage(page_ - 1); }
    void nextPage() { setCurrentPage(page_ + 1); }
    void lastPage() { setCurrentPage(pageCount() - 1); }

    double zoomPercent() const;  // the zoom in effect, also while fitting
    void setZoomPercent(double percent);  // 10 to 400; stops fitting
    void setFit(Fit fit);
    Fit fit() const { return fit_; }

    // The page as the screen shows it, at the current zoom.
    QImage renderCurrentPage() const;

signals:
    void currentPageChanged(int page);
    void zoomChanged(double percent);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    double fittedPercent() const;

    const PageDocument* document_ = nullptr;
    PageCanvas* canvas_;
    int page_ = 0;
    double zoom_ = 100;
    Fit fit_ = Fit::None;
};

}  // namespace platform::print
