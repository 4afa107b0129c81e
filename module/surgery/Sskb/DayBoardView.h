#pragma once

#include "module/surgery/Sskb/DayBoardLayout.h"

#include <QDateTime>
#include <QListWidget>
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

// The MIME types of what is dragged onto the board: a block of the board
// or an entry of the list of surgeries waiting for their schedule, each
// carrying the surgery number as text.
inline const QString kBoardBlockMime = QStringLiteral("application/x-ss-board-block");
inline const QString kWaitingSurgeryMime = QStringLiteral("application/x-ss-waiting-surgery");

// The block colour of a progress state: one per entry of the dictionary
// "手术进行状态" (codes in display order); a surgery without one by its state,
// scheduled or registered.
QColor ProgressColour(const QStringList& progressCodes, const QString& code, const QString& state);

// Draws a DayBoardLayout: theatre names down the left, the hours across the
// top, the blocks in their progress colours with their texts, emergencies
// marked "急", clashing blocks outlined in red, a line at the current time.
// Blocks are dragged to another theatre or time; surgeries of the waiting
// list are dropped on it. It writes nothing: it tells the form where.
class DayBoardView : public QWidget {
    Q_OBJECT
public:
    explicit DayBoardView(QWidget* parent = nullptr);

    void setBoard(DayBoardLayout layout, std::vector<BoardSurgery> surgeries, const QStringList& progressCodes);
    void setNow(const QDateTime& now);
    // Pixels per minute, 0.5 .. 8.
    void setZoom(double pixelsPerMinute);
    double zoom() const { return pixelsPerMinute_; }

    const DayBoardLayout& layout() const { return layout_; }
    const std::vector<BoardSurgery>& surgeries() const { return surgeries_; }

    // Geometry, for the form and the tests.
    int xOfMinute(int minute) const;
    int minuteAtX(int x) const;
    QRect blockRect(const BoardBlock& block) const;
    QRect rowRect(int row) const;
    std::optional<int> rowAt(int y) const;
    const BoardBlock* blockAt(const QPoint& at) const;

    bool dragging() const { return dragging_; }

    // What a drop of data at this point does: the signal of a block or a
    // waiting surgery dropped on a row's time; false when the point is on no
    // row's time or data carries neither.
    bool dropAt(const QMimeData& data, const QPoint& at);

    QSize sizeHint() const override;

signals:
    // A block dropped on row at minute (its new start).
    void blockDropped(qint64 surgeryNumber, int row, int minute);
    // A waiting surgery dropped on row at minute.
    void waitingDropped(qint64 surgeryNumber, int row, int minute);
    void blockActivated(qint64 surgeryNumber);
    void blockMenuRequested(qint64 surgeryNumber, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int rowTop(int row) const;
    void startBlockDrag(const BoardBlock& block);
    void paintAxis(QPainter& painter, int top) const;
    void paintTheatres(QPainter& painter, int left, int top) const;
    void paintBlock(QPainter& painter, const BoardBlock& block) const;

    DayBoardLayout layout_;
    std::vector<BoardSurgery> surgeries_;
    QStringList progressCodes_;
    std::vector<int> rowTops_;  // one more than rows: the bottom
    QDateTime now_;
    double pixelsPerMinute_ = 1.5;
    std::optional<QPoint> pressedAt_;
    int grabMinutes_ = 0;  // where in the dragged block it was taken
    bool dragging_ = false;
};

// The list of surgeries waiting for their schedule: each entry carries its
// surgery number (Qt::UserRole) and drags it onto the board.
class WaitingSurgeryList : public QListWidget {
    Q_OBJECT
public:
    explicit WaitingSurgeryList(QWidget* parent = nullptr);
    bool dragging() const { return dragging_; }

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions actions) override;

private:
    bool dragging_ = false;
};
