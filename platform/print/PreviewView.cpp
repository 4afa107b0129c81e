/*
 * Shows one document page in a scroll area. The view holds the document, the page and the zoom or
 * fit mode, and PageCanvas, the scrolled widget, reads them back through the view whenever it
 * paints. Changes of document, zoom or fit go through relayout, which resizes the canvas to the
 * paper at the zoom in effect; a page change only repaints.
 */
#include "platform/print/PreviewView.h"

#include "platform/print/PageRendering.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

namespace platform::print {

namespace {

// Kept clear on each side when fitting, so an 800-pixel-wide viewport leaves 776 pixels for the
// page.
constexpr int kMargin = 12;  // grey around the paper
// Bounds for typed and fitted zoom alike.
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 400;

// Screen pixels per page unit at zoom percent on widget's screen.
double screenScale(const QWidget& widget, double percent) { return percent / 100.0 * widget.logicalDpiX() / kUnitsPerInch; }

}  // namespace

// The paper with the current page on it.
class PageCanvas : public QWidget {
public:
    explicit PageCanvas(PreviewView& view) : QWidget(&view), view_(view) {}

    // Shared by the screen and renderCurrentPage so both draw alike; the page-count check covers a
    // document with no pages, where the current page stays 0.
    void paintPage(QPainter& painter, double scale) const {
        const PageDocument* document = view_.document();
        if (!document) return;
        const QRectF paper(0, 0, document->pageSize.width() * scale, document->pageSize.height() * scale);
        painter.fillRect(paper, document->screenPaper);
        if (view_.currentPage() < document->pageCount())
            platform::print::paintPage(painter, document->pages[static_cast<std::size_t>(view_.currentPage())], scale,
                                       OnScreen);
        painter.setPen(document->screenBorder);
        painter.drawRect(paper.adjusted(0, 0, -1, -1));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        paintPage(painter, screenScale(*this, view_.zoomPercent()));
    }

private:
    PreviewView& view_;
};

PreviewView::PreviewView(QWidget* parent) : QScrollArea(parent), canvas_(new PageCanvas(*this)) {
    setObjectName(QStringLiteral("PreviewView"));
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(canvas_);
    setWidgetResizable(false);
    relayout();
}

void PreviewView::setDocument(const PageDocument* document) {
    document_ = document;
    // The old page may lie beyond a shorter document, and the signal goes out even when the index
    // is unchanged, so listeners see the new document.
    page_ = std::clamp(page_, 0, std::max(0, pageCount() - 1));
    relayout();
    emit currentPageChanged(page_);
}

int PreviewView::pageCount() const { return document_ ? document_->pageCount() : 0; }

void PreviewView::setCurrentPage(int page) {
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    // A request out of range, such as nextPage on the last page, clamps to the current page and
    // changes nothing.
    if (page == page_) return;
    page_ = page;
    canvas_->update();
    verticalScrollBar()->setValue(0);
    emit currentPageChanged(page_);
}

double PreviewView::zoomPercent() const { return fit_ == Fit::None ? zoom_ : fittedPercent(); }

void PreviewView::setZoomPercent(double percent) {
    fit_ = Fit::None;
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    relayout();
    emit zoomChanged(zoom_);
}

void PreviewView::setFit(Fit fit) {
    fit_ = fit;
    relayout();
    emit zoomChanged(zoomPercent());
}

double PreviewView::fittedPercent() const {
    // With no paper size to fit, the stored zoom stands.
    if (!document_ || document_->pageSize.isEmpty()) return zoom_;
    const QSize room = viewport()->size() - QSize(2 * kMargin, 2 * kMargin);
    const double perUnit = logicalDpiX() / kUnitsPerInch;
    const double byWidth = room.width() / (document_->pageSize.width() * perUnit) * 100;
    const double byHeight = room.height() / (document_->pageSize.height() * perUnit) * 100;
    // A width fit lets a tall page scroll. A whole-page fit takes the smaller ratio, so byWidth
    // 120 and byHeight 80 give 80.
    const double percent = fit_ == Fit::Width ? byWidth : std::min(byWidth, byHeight);
    return std::clamp(percent, kMinZoom, kMaxZoom);
}

void PreviewView::relayout() {
    const QSizeF pageSize = document_ ? document_->pageSize : kA4Portrait;
    const double scale = screenScale(*this, zoomPercent());
    // The scroll area does not resize the canvas, so this size sets the scroll range; the extra
    // pixel leaves room for the border.
    canvas_->resize(qCeil(pageSize.width() * scale) + 1, qCeil(pageSize.height() * scale) + 1);
    setViewportMargins(0, 0, 0, 0);
    canvas_->update();
}

void PreviewView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // A fitted zoom depends on the viewport size and changes with it; a fixed zoom does not.
    if (fit_ != Fit::None) {
        relayout();
        emit zoomChanged(zoomPercent());
    }
}

QImage PreviewView::renderCurrentPage() const {
    QImage image(canvas_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    canvas_->paintPage(painter, screenScale(*canvas_, zoomPercent()));
    return image;
}

}  // namespace platform::print
