#pragma once

#include "module/framework/UnitBaseDLLForm.h"
#include "module/surgery/Ssap/SchedulingWriting.h"
#include "module/surgery/Sskb/DayBoardQuery.h"
#include "module/surgery/Sskb/WaitingRoomView.h"

#include <QDate>
#include <QPointer>
#include <QString>

#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QScrollArea;
class QStatusBar;
class QTimer;
class QToolBar;
class QWidget;
class DayBoardView;
class WaitingSurgeryList;

// The theatre day board: for a day and campus one row per theatre along a
// time axis, each scheduled or registered surgery a block in its progress
// colour, clashes outlined, the approved surgeries still waiting at the
// side. A waiting surgery dropped on a theatre opens its scheduling there;
// a block dropped elsewhere is re-scheduled through the scheduling step; a
// double-click opens it in the workbench; its menu sets the progress state.
// It refreshes on the workbench's timer (never during a drag), prints the
// day list and shows the waiting-room screen.
class TfrmSS_SSKB : public TBaseDLLForm {
    Q_OBJECT
public:
    TfrmSS_SSKB();
    ~TfrmSS_SSKB() override;

    QToolBar* ToolBar1;
    QAction* btnRefresh;      // "刷新"
    QAction* btnZoomIn;       // "放大"
    QAction* btnZoomOut;      // "缩小"
    QAction* btnNow;          // "当前时间"
    QAction* btnPrint;        // "打印"
    QAction* btnWaitingRoom;  // "候诊屏"
    QAction* btnExit;         // "退出"
    QDateEdit* dtpDay;
    QComboBox* cmbCampus;
    QScrollArea* scrBoard;
    DayBoardView* board;
    WaitingSurgeryList* lstWaiting;
    QWidget* pnlLegend;
    QStatusBar* StatusBar1;
    QTimer* tmrRefresh;

    // Handlers, named after their controls.
    void FormShow();
    void btnRefreshClick();
    void btnZoomInClick();
    void btnZoomOutClick();
    void btnNowClick();
    void btnPrintClick();
    void btnWaitingRoomClick();
    void tmrRefreshTimer();

    // What the board's gestures do (public for the tests and the tour).
    void MoveBlock(qint64 surgeryNumber, int row, int minute);
    void ScheduleWaiting(qint64 surgeryNumber, int row, int minute);
    void OpenInWorkbench(qint64 surgeryNumber);
    void SetProgress(qint64 surgeryNumber, const ProgressState& state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Layout (UnitSS_SSKB_Layout.cpp).
    void buildToolBar();
    QWidget* buildFilterStrip();
    void connectHandlers();

    void refreshBoard();
    void fillWaitingList();
    void fillLegend();
    void scrollToNow();
    QString listedState(qint64 surgeryNumber) const;
    void showBlockMenu(qint64 surgeryNumber, const QPoint& globalPos);

    bool shown_ = false;
    std::vector<ProgressState> progressStates_;
    std::vector<WaitingSurgery> waiting_;
    ScheduleSettings settings_;
    QPointer<WaitingRoomView> waitingRoom_;
};
