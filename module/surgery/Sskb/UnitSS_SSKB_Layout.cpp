// The board's tool bar, filter strip, board, waiting list and legend.

#include "module/surgery/Sskb/UnitSS_SSKB.h"

#include "module/framework/GuardedConnect.h"
#include "module/surgery/Sskb/DayBoardView.h"
#include "platform/ui/FormLayout.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using platform::ui::addToolAction;
using platform::ui::named;
using platform::ui::newCaption;
using platform::ui::newComboBox;
using platform::ui::newDateEdit;
using platform::ui::newToolBar;

// Creates the tool actions in bar order, with their mnemonics. It must run before connectHandlers,
// which connects these pointers.
void TfrmSS_SSKB::buildToolBar() {
    ToolBar1 = newToolBar(pnlBaseFormContainer, "ToolBar1");
    QToolBar& bar = *ToolBar1;
    btnRefresh = addToolAction(bar, "btnRefresh", "刷新(&R)");
    bar.addSeparator();
    btnZoomIn = addToolAction(bar, "btnZoomIn", "放大(&+)");
    btnZoomOut = addToolAction(bar, "btnZoomOut", "缩小(&-)");
    btnNow = addToolAction(bar, "btnNow", "当前时间(&N)");
    bar.addSeparator();
    btnPrint = addToolAction(bar, "btnPrint", "打印(&P)");
    btnWaitingRoom = addToolAction(bar, "btnWaitingRoom", "候诊屏(&W)");
    bar.addSeparator();
    btnExit = addToolAction(bar, "btnExit", "退出(&X)");
}

// Builds the date, campus and legend row. The legend panel gets an empty row layout with a
// 12-pixel left gap. With stretch 1 it takes all the strip's spare width.
QWidget* TfrmSS_SSKB::buildFilterStrip() {
    auto* strip = new QWidget(pnlBaseFormContainer);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 2, 4, 2);
    dtpDay = newDateEdit(strip, "dtpDay");
    cmbCampus = newComboBox(strip, "cmbCampus");
    // Keeps the campus box at least eight characters wide, however short its entries are.
    cmbCampus->setMinimumContentsLength(8);
    row->addWidget(newCaption(strip, "手术日期"));
    row->addWidget(dtpDay);
    row->addWidget(newCaption(strip, "院区"));
    row->addWidget(cmbCampus);
    pnlLegend = named(new QWidget(strip), "pnlLegend");
    auto* legend = new QHBoxLayout(pnlLegend);
    legend->setContentsMargins(12, 0, 0, 0);
    row->addWidget(pnlLegend, 1);
    return strip;
}

// The order matters: buildToolBar and buildFilterStrip create the widgets that connectHandlers
// wires up, so connecting comes last. The timer is created here but not started.
TfrmSS_SSKB::TfrmSS_SSKB() {
    setWindowTitle(QStringLiteral("手术看板"));
    buildToolBar();
    QWidget* strip = buildFilterStrip();

    // The board is made without a parent; setWidget gives it to the scroll area. With widget
    // resizing off, the board keeps its own size, so it can grow past the viewport and scroll.
    board = named(new DayBoardView, "board");
    scrBoard = named(new QScrollArea(pnlBaseFormContainer), "scrBoard");
    scrBoard->setWidget(board);
    scrBoard->setWidgetResizable(false);

    auto* side = new QWidget(pnlBaseFormContainer);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(newCaption(side, "待安排手术"));
    lstWaiting = named(new WaitingSurgeryList(side), "lstWaiting");
    sideLayout->addWidget(lstWaiting, 1);

    // Stretch 1 against 0 gives extra width to the board while the waiting list keeps its size.
    auto* splitter = named(new QSplitter(Qt::Horizontal, pnlBaseFormContainer), "splBoard");
    splitter->addWidget(scrBoard);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    auto* root = new QVBoxLayout(pnlBaseFormContainer);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(ToolBar1);
    root->addWidget(strip);
    root->addWidget(splitter, 1);
    StatusBar1 = named(new QStatusBar(pnlBaseFormContainer), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    root->addWidget(StatusBar1);

    // The timer is parented to the form, so it goes when the form does.
    tmrRefresh = named(new QTimer(this), "tmrRefresh");
    connectHandlers();
}

// Every tool action and the timer run through ConnectGuarded. Exit only closes the form.
void TfrmSS_SSKB::connectHandlers() {
    using Form = TfrmSS_SSKB;
    const std::pair<QAction*, void (Form::*)()> actions[] = {
        {btnRefresh, &Form::btnRefreshClick}, {btnZoomIn, &Form::btnZoomInClick},
        {btnZoomOut, &Form::btnZoomOutClick}, {btnNow, &Form::btnNowClick},
        {btnPrint, &Form::btnPrintClick},     {btnWaitingRoom, &Form::btnWaitingRoomClick},
    };
    for (const auto& [action, handler] : actions) ConnectGuarded(action, &QAction::triggered, this, handler);
    ConnectGuarded(btnExit, &QAction::triggered, this, [this] { close(); });
    ConnectGuarded(tmrRefresh, &QTimer::timeout, this, &Form::tmrRefreshTimer);
    // Date and campus changes reload only after the form has been shown, so setting them up before
    // the first show loads nothing.
    const auto refresh = [this] {
        if (shown_) refreshBoard();
    };
    ConnectGuarded(dtpDay, &QDateEdit::editingFinished, this, refresh);
    ConnectGuarded(cmbCampus, &QComboBox::activated, this, refresh);
    // Each board gesture runs its action inside RunGuarded, with the surgery, row and minute the
    // signal carries.
    connect(board, &DayBoardView::blockDropped, this,
            [this](qint64 surgery, int row, int minute) { RunGuarded([&] { MoveBlock(surgery, row, minute); }); });
    connect(board, &DayBoardView::waitingDropped, this, [this](qint64 surgery, int row, int minute) {
        RunGuarded([&] { ScheduleWaiting(surgery, row, minute); });
    });
    connect(board, &DayBoardView::blockActivated, this,
            [this](qint64 surgery) { RunGuarded([&] { OpenInWorkbench(surgery); }); });
    connect(board, &DayBoardView::blockMenuRequested, this,
            [this](qint64 surgery, const QPoint& at) { RunGuarded([&] { showBlockMenu(surgery, at); }); });
}
