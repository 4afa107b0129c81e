/*
 * Shows the waiting-room list as its own window, which deletes itself on close and hides the
 * cursor. setEntries stores the day and lines and asks for a repaint. paintEvent draws a title
 * with the day on a dark fill, then the lines in one or two columns. Escape closes the window.
 */
#include "module/surgery/Sskb/WaitingRoomView.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

const QColor kBackground(16, 38, 64);
const QColor kTitle(255, 214, 102);
const QColor kText(240, 240, 240);
constexpr int kTitlePixels = 56;
constexpr int kLinePixels = 44;

}  // namespace

// Qt::Window makes it a separate top-level window even though it has a parent, so it can go full
// screen.
WaitingRoomView::WaitingRoomView(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("手术进度"));
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::BlankCursor);
}

void WaitingRoomView::setEntries(const QDate& day, std::vector<WaitingEntry> entries) {
    day_ = day;
    entries_ = std::move(entries);
    update();
}

void WaitingRoomView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    QFont font = this->font();
    font.setPixelSize(kTitlePixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kTitle);
    // Example: at 1920×1080 the margin is 96. That gives two 864-pixel columns, a line height of
    // 66 and a top of 112. Then (1080−112)/66 = 14 lines per column, so 28 entries are drawn and
    // any more are left off.
    const int margin = width() / 20;
    painter.drawText(QRect(margin, 0, width() - 2 * margin, kTitlePixels * 2), Qt::AlignCenter,
                     QStringLiteral("手术进度 ") + day_.toString(QStringLiteral("yyyy-MM-dd")));
    font.setPixelSize(kLinePixels);
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(kText);
    const int lineHeight = kLinePixels * 3 / 2;
    const int columns = width() > 1400 ? 2 : 1;
    const int columnWidth = (width() - 2 * margin) / columns;
    const int top = kTitlePixels * 2;
    const int perColumn = std::max(1, (height() - top) / lineHeight);
    for (int i = 0; i < int(entries_.size()) && i < perColumn * columns; ++i) {
        const int left = margin + (i / perColumn) * columnWidth;
        const int y = top + (i % perColumn) * lineHeight;
        const WaitingEntry& entry = entries_[std::size_t(i)];
        // The masked name takes the left half of a column. The progress takes the right half, less
        // 20 pixels.
        painter.drawText(QRect(left, y, columnWidth / 2, lineHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         entry.maskedName);
        painter.drawText(QRect(left + columnWidth / 2, y, columnWidth / 2 - 20, lineHeight),
                         Qt::AlignVCenter | Qt::AlignLeft, entry.progress);
    }
}

void WaitingRoomView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
}
