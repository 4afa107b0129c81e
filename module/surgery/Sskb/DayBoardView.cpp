/*
 * Draws the day board and turns mouse actions and drag-and-drop into signals. setBoard stores the
 * layout and the surgeries and builds rowTops_, from which the row geometry, rowAt and the
 * widget's height follow. xOfMinute and minuteAtX map between minutes of the day and x through the
 * zoom, to the right of the fixed column of theatre names. Painting draws rows, hour lines, blocks
 * and the now line, and then draws the hours and the names over them at the visible part's edges.
 * A block drag carries the surgery number and keeps where in the block it was grabbed; dropAt
 * turns the drop point into a row and a minute and emits blockDropped or waitingDropped.
 * WaitingSurgeryList is the other drag source.
 */
#include "module/surgery/Sskb/DayBoardView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace {

// Width of the theatre-name column; axis.fromMinute is drawn at this x.
constexpr int kHeaderWidth = 96;
constexpr int kAxisHeight = 24;
// Each lane of a row is this tall, so a row with 3 lanes is 132 pixels tall.
constexpr int kLaneHeight = 44;
const QColor kScheduled(170, 196, 230);
const QColor kRegistered(200, 200, 200);
const QColor kClash(220, 30, 30);
const QColor kEmergency(200, 0, 0);
const QColor kNowLine(230, 60, 20);
// One colour per progress state, in the dictionary's order.
const QColor kProgressColours[] = {{255, 221, 128}, {255, 178, 102}, {120, 200, 120}, {90, 170, 220},
                                   {170, 140, 210}, {140, 210, 200}, {180, 180, 180}, {240, 150, 170}};

// Returns 0 when data lacks the type or its text is not a number; dropAt reads 0 as "not carried".
qint64 surgeryNumberIn(const QMimeData& data, const QString& type) {
    bool ok = false;
    const qint64 number = QString::fromUtf8(data.data(type)).toLongLong(&ok);
    return ok ? number : 0;
}

}  // namespace

QColor ProgressColour(const QStringList& progressCodes, const QString& code, const QString& state) {
    // A code's colour is chosen by its index, wrapping after 8 colours: the tenth code (index 9)
    // gets colour 1. An empty or unknown code falls back by state: "4" gets the registered grey,
    // anything else the scheduled blue.
    const qsizetype at = code.isEmpty() ? -1 : progressCodes.indexOf(code);
    if (at >= 0) return kProgressColours[std::size_t(at) % std::size(kProgressColours)];
    return state == QLatin1String("4") ? kRegistered : kScheduled;
}

DayBoardView::DayBoardView(QWidget* parent) : QWidget(parent) {
    setAcceptDrops(true);
    setMouseTracking(false);
    // paintEvent fills the whole exposed rectangle itself, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DayBoardView::setBoard(DayBoardLayout layout, std::vector<BoardSurgery> surgeries,
                            const QStringList& progressCodes) {
    layout_ = std::move(layout);
    surgeries_ = std::move(surgeries);
    progressCodes_ = progressCodes;
    // Starts at the axis band; each row adds lanes*kLaneHeight. For example, rows of 1 and 3 lanes
    // give {24, 68, 200}, and the last entry is the board's bottom.
    rowTops_.assign(1, kAxisHeight);
    for (const BoardRow& row : layout_.rows) rowTops_.push_back(rowTops_.back() + row.lanes * kLaneHeight);
    updateGeometry();
    // The widget is sized to its content so that the scroll area around it can scroll over the
    // whole day.
    resize(sizeHint());
    update();
}

void DayBoardView::setNow(const QDateTime& now) {
    now_ = now;
    update();
}

void DayBoardView::setZoom(double pixelsPerMinute) {
    // Zooming in or out stops at the bounds instead of failing.
    pixelsPerMinute_ = std::clamp(pixelsPerMinute, 0.5, 8.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

QSize DayBoardView::sizeHint() const {
    // One pixel beyond the last hour and beyond the last row; with no board yet, just the axis
    // band.
    return {xOfMinute(layout_.axis.toMinute) + 1, rowTops_.empty() ? kAxisHeight : rowTops_.back() + 1};
}

int DayBoardView::xOfMinute(int minute) const {
    // For example, with fromMinute 420 and zoom 1.5, minute 480 lands at 96 + int(60*1.5) = 186.
    // The int() truncates toward zero.
    return kHeaderWidth + int((minute - layout_.axis.fromMinute) * pixelsPerMinute_);
}

int DayBoardView::minuteAtX(int x) const {
    // The inverse, also truncated: x 186 gives 420 + int(90/1.5) = 480. An x left of the header
    // gives minutes before fromMinute.
    return layout_.axis.fromMinute + int((x - kHeaderWidth) / pixelsPerMinute_);
}

// Valid for 0 through the row count inclusive (the last is the bottom); there is no bounds check.
int DayBoardView::rowTop(int row) const { return rowTops_[std::size_t(row)]; }

QRect DayBoardView::rowRect(int row) const { return QRect(0, rowTop(row), width(), rowTop(row + 1) - rowTop(row)); }

QRect DayBoardView::blockRect(const BoardBlock& block) const {
    // The left edge is clipped to the header so that a block starting before the axis never covers
    // the names. A block is at least 4 pixels wide and sits 2 pixels inside its lane at top and
    // bottom.
    const int left = std::max(kHeaderWidth, xOfMinute(block.startMinute));
    const int right = std::max(left + 4, xOfMinute(block.startMinute + block.minutes));
    return QRect(left, rowTop(block.row) + block.lane * kLaneHeight + 2, right - left, kLaneHeight - 4);
}

std::optional<int> DayBoardView::rowAt(int y) const {
    // Rows span half-open ranges [top, next top); a y in the axis band or below the bottom gives
    // nullopt.
    for (int row = 0; row + 1 < int(rowTops_.size()); ++row)
        if (y >= rowTops_[std::size_t(row)] && y < rowTops_[std::size_t(row) + 1]) return row;
    return std::nullopt;
}

const BoardBlock* DayBoardView::blockAt(const QPoint& at) const {
    // The first block in layout order that contains the point wins. The pointer points into
    // layout_ and does not survive the next setBoard.
    for (const BoardBlock& block : layout_.blocks)
        if (blockRect(block).contains(at)) return &block;
    return nullptr;
}

// The theatre names and the hours stay in sight while the board scrolls:
// they are drawn last, at the visible part's left and top.
void DayBoardView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // The part of the board the scroll area shows; the pinned hours and names are drawn at its top
    // and left.
    const QRect visible = visibleRegion().boundingRect();
    painter.fillRect(exposed, palette().base());
    for (int row = 0; row < int(layout_.rows.size()); ++row) {
        const QRect line = rowRect(row);
        if (!line.intersects(exposed)) continue;
        // Odd rows are shaded with alternateBase.
        if (row % 2) painter.fillRect(line, palette().alternateBase());
        painter.setPen(palette().mid().color());
        painter.drawLine(line.bottomLeft(), line.bottomRight());
    }
    for (int minute = layout_.axis.fromMinute; minute <= layout_.axis.toMinute; minute += 60) {
        painter.setPen(palette().mid().color());
        painter.drawLine(xOfMinute(minute), kAxisHeight, xOfMinute(minute), height());
    }
    for (const BoardBlock& block : layout_.blocks)
        if (blockRect(block).intersects(exposed)) paintBlock(painter, block);
    // Drawn only when the shown day is now's day; seconds are dropped.
    if (now_.isValid() && now_.date() == layout_.day) {
        const int x = xOfMinute(now_.time().hour() * 60 + now_.time().minute());
        painter.setPen(QPen(kNowLine, 2));
        painter.drawLine(x, 0, x, height());
    }
    // The axis and the names come after the blocks so that they cover them when scrolled over.
    paintAxis(painter, visible.top());
    paintTheatres(painter, visible.left(), visible.top());
}

void DayBoardView::paintAxis(QPainter& painter, int top) const {
    // The band is drawn at the visible top, not at y 0, so the hours stay in sight when scrolling
    // down.
    painter.fillRect(QRect(0, top, width(), kAxisHeight), palette().button());
    painter.setPen(palette().buttonText().color());
    for (int minute = layout_.axis.fromMinute; minute <= layout_.axis.toMinute; minute += 60)
        painter.drawText(QRect(xOfMinute(minute) + 2, top, 58, kAxisHeight), Qt::AlignVCenter | Qt::AlignLeft,
                         QStringLiteral("%1:00").arg(minute / 60, 2, 10, QLatin1Char('0')));
}

void DayBoardView::paintTheatres(QPainter& painter, int left, int top) const {
    for (int row = 0; row < int(layout_.rows.size()); ++row) {
        // Each cell is at the visible left, so the names stay in sight when scrolling sideways.
        const QRect cell(left, rowTop(row), kHeaderWidth, rowTop(row + 1) - rowTop(row));
        painter.fillRect(cell, palette().button());
        painter.setPen(palette().mid().color());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.setPen(palette().buttonText().color());
        painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         layout_.rows[std::size_t(row)].theatre);
    }
    // Covers the corner where the hour band and the name column overlap.
    painter.fillRect(QRect(left, top, kHeaderWidth, kAxisHeight), palette().button());
}

void DayBoardView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    update();  // the names and hours follow the scrolled view
}

void DayBoardView::paintBlock(QPainter& painter, const BoardBlock& block) const {
    // block.surgery indexes surgeries_; setBoard must receive the layout together with the
    // surgeries it was made from.
    const BoardSurgery& surgery = surgeries_[std::size_t(block.surgery)];
    const QRect box = blockRect(block);
    painter.fillRect(box, ProgressColour(progressCodes_, surgery.progressCode, surgery.state));
    // A surgery without a planned duration: its assumed end fades out.
    if (surgery.withoutDuration)
        painter.fillRect(QRect(box.right() - box.width() / 4, box.top(), box.width() / 4, box.height()),
                         QBrush(palette().base().color(), Qt::Dense5Pattern));
    // A clashing block gets a 3-pixel red outline; any other block a 1-pixel dark one.
    painter.setPen(block.clashing ? QPen(kClash, 3) : QPen(palette().dark().color(), 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    QRect textBox = box.adjusted(4, 2, -4, -2);
    if (surgery.emergency) {
        const QRect badge(textBox.left(), textBox.top(), 18, 18);
        painter.fillRect(badge, kEmergency);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, QStringLiteral("急"));
        // The text starts after the 18-pixel badge and a 4-pixel gap.
        textBox.setLeft(badge.right() + 4);
    }
    painter.setPen(Qt::black);
    const QString text = BlockText(surgery);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     fontMetrics().elidedText(text, Qt::ElideRight, textBox.width() * 2));
}

void DayBoardView::mousePressEvent(QMouseEvent* event) {
    // A press is kept only when it is a left press on a block; any other press clears the previous
    // one.
    pressedAt_.reset();
    if (event->button() == Qt::LeftButton && blockAt(event->position().toPoint()))
        pressedAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void DayBoardView::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
    // A drag starts only after the pointer has moved startDragDistance from the press.
    if ((event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    const QPoint from = *pressedAt_;
    // Cleared before the drag, so one press starts at most one drag.
    pressedAt_.reset();
    if (const BoardBlock* block = blockAt(from)) {
        // Minutes from the block's start to the grab point, never below 0 (the block's left may be
        // clipped). For example, for a block at 480 grabbed at minute 510 this gives 30; a drop at
        // 600 then emits a start of 570.
        grabMinutes_ = std::max(0, minuteAtX(from.x()) - block->startMinute);
        startBlockDrag(*block);
    }
}

void DayBoardView::startBlockDrag(const BoardBlock& block) {
    auto* data = new QMimeData;
    data->setData(kBoardBlockMime, QByteArray::number(surgeries_[std::size_t(block.surgery)].slot.surgeryNumber));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    dragging_ = true;
    // exec blocks until the drop ends, and this widget's own drop events arrive during it.
    // dragging_ stays true meanwhile; the form's timer reads it to skip refreshes.
    drag->exec(Qt::MoveAction);
    dragging_ = false;
}

void DayBoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    pressedAt_.reset();
    if (const BoardBlock* block = blockAt(event->position().toPoint()))
        emit blockActivated(surgeries_[std::size_t(block->surgery)].slot.surgeryNumber);
}

void DayBoardView::contextMenuEvent(QContextMenuEvent* event) {
    if (const BoardBlock* block = blockAt(event->pos()))
        emit blockMenuRequested(surgeries_[std::size_t(block->surgery)].slot.surgeryNumber, event->globalPos());
}

void DayBoardView::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Only the two board types are accepted. dragging_ is also set for drags coming from the
    // waiting list.
    if (data->hasFormat(kBoardBlockMime) || data->hasFormat(kWaitingSurgeryMime)) {
        dragging_ = true;
        event->acceptProposedAction();
    }
}

void DayBoardView::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint at = event->position().toPoint();
    // The drop is shown as allowed only over a row's time, never over the axis band or the name
    // column.
    if (rowAt(at.y()) && at.x() >= kHeaderWidth) event->acceptProposedAction();
    else event->ignore();
}

void DayBoardView::dragLeaveEvent(QDragLeaveEvent*) { dragging_ = false; }

void DayBoardView::dropEvent(QDropEvent* event) {
    // Cleared before dropAt, whether or not the drop is used.
    dragging_ = false;
    if (dropAt(*event->mimeData(), event->position().toPoint())) event->acceptProposedAction();
}

bool DayBoardView::dropAt(const QMimeData& data, const QPoint& at) {
    // Taken and reset at once, so a later drop of a waiting surgery cannot inherit an old grab
    // offset.
    const int grabbed = std::exchange(grabMinutes_, 0);
    const std::optional<int> row = rowAt(at.y());
    if (!row || at.x() < kHeaderWidth) return false;
    const int minute = minuteAtX(at.x());
    // A block number is checked first; a number of 0 counts as not carried.
    if (const qint64 block = surgeryNumberIn(data, kBoardBlockMime)) {
        // The new start keeps the block's grab offset and is not rounded here.
        emit blockDropped(block, *row, minute - grabbed);
        return true;
    }
    if (const qint64 waiting = surgeryNumberIn(data, kWaitingSurgeryMime)) {
        emit waitingDropped(waiting, *row, minute);
        return true;
    }
    return false;
}

WaitingSurgeryList::WaitingSurgeryList(QWidget* parent) : QListWidget(parent) {
    setDragEnabled(true);
    // Entries are dragged out only, never dropped or reordered within the list.
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QStringList WaitingSurgeryList::mimeTypes() const { return {kWaitingSurgeryMime}; }

QMimeData* WaitingSurgeryList::mimeData(const QList<QListWidgetItem*>& items) const {
    // Only the first item is carried, matching the single selection.
    if (items.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // The number is read from Qt::UserRole, which fillWaitingList sets.
    data->setData(kWaitingSurgeryMime, QByteArray::number(items.front()->data(Qt::UserRole).toLongLong()));
    return data;
}

void WaitingSurgeryList::startDrag(Qt::DropActions actions) {
    // Lets the form's timer skip refreshes while an entry is being dragged.
    dragging_ = true;
    QListWidget::startDrag(actions);
    dragging_ = false;
}
