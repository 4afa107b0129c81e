// The board's start, its reading and drawing, the timer and the zoom.

#include "module/surgery/Sskb/UnitSS_SSKB.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/Sskb/DayBoardView.h"
#include "module/surgery/Ssxxwh/WorkbenchSettings.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace {

// Each click multiplies or divides pixels per minute by 1.5: from 1.5, zooming in gives 2.25,
// 3.375, 5.06, 7.59, then 8 after clamping.
constexpr double kZoomStep = 1.5;

// Codes in dictionary order, the order in which ProgressColour assigns colours.
QStringList codesOf(const std::vector<ProgressState>& states) {
    QStringList codes;
    for (const ProgressState& state : states) codes << state.code;
    return codes;
}

}  // namespace

TfrmSS_SSKB::~TfrmSS_SSKB() = default;

void TfrmSS_SSKB::showEvent(QShowEvent* event) {
    TBaseDLLForm::showEvent(event);
    // The form is set up only on its first show; later shows change nothing.
    if (shown_) return;
    shown_ = true;
    RunGuarded([this] { FormShow(); });
}

void TfrmSS_SSKB::FormShow() {
    // The progress states must be read before fillLegend and refreshBoard, which colour by them,
    // and the campus list must be filled before refreshBoard reads the current campus.
    settings_ = ScheduleSettings::Read();
    progressStates_ = ProgressStates();
    fillLegend();
    for (const Campus& campus : Campuses()) cmbCampus->addItem(campus.name, campus.id);
    const int own = cmbCampus->findData(CampusOf(Session().DepartmentId));
    // findData gives -1 when the operator's department has no listed campus; the first campus is
    // then taken.
    cmbCampus->setCurrentIndex(std::max(0, own));
    dtpDay->setDate(ServerNow().date());
    refreshBoard();
    scrollToNow();
    // The period is given in minutes, for example 5 gives 300000 ms.
    tmrRefresh->start(WorkbenchSettings::Read().refreshMinutes * 60 * 1000);
}

void TfrmSS_SSKB::refreshBoard() {
    const QString campus = cmbCampus->currentData().toString();
    const QDate day = dtpDay->date();
    std::vector<BoardSurgery> surgeries = DaySurgeries(day, campus);
    // The layout's block indexes refer to this same vector, which is then moved into the board
    // with it.
    DayBoardLayout layout = LayOutDay(day, CampusTheatres(campus), surgeries);
    // Clashes are counted before the layout is moved away.
    const int clashing = int(std::count_if(layout.blocks.begin(), layout.blocks.end(),
                                           [](const BoardBlock& block) { return block.clashing; }));
    if (waitingRoom_) waitingRoom_->setEntries(day, WaitingRoomEntries(surgeries));
    board->setBoard(std::move(layout), std::move(surgeries), codesOf(progressStates_));
    board->setNow(ServerNow());
    waiting_ = UnscheduledSurgeries(day, campus);
    // Filled after the board is set, from the waiting surgeries just read.
    fillWaitingList();
    StatusBar1->showMessage(QStringLiteral("手术%1台，冲突%2台，待安排%3台")
                                .arg(board->surgeries().size())
                                .arg(clashing)
                                .arg(waiting_.size()));
}

void TfrmSS_SSKB::fillWaitingList() {
    // Keeps lstWaiting's signals quiet while it is cleared and refilled.
    const QSignalBlocker quiet(lstWaiting);
    lstWaiting->clear();
    for (const WaitingSurgery& surgery : waiting_) {
        auto* entry = new QListWidgetItem((surgery.emergency ? QStringLiteral("[急]") : QString()) + surgery.patientName
                                              + QLatin1Char(' ') + surgery.surgeryName + QStringLiteral("（")
                                              + surgery.department + QStringLiteral("）"),
                                          lstWaiting);
        entry->setData(Qt::UserRole, surgery.surgeryNumber);
    }
}

// One swatch per progress state, then the marks.
void TfrmSS_SSKB::fillLegend() {
    // Relies on pnlLegend's layout being a QHBoxLayout; static_cast does not check this.
    auto* row = static_cast<QHBoxLayout*>(pnlLegend->layout());
    const QStringList codes = codesOf(progressStates_);
    const auto swatch = [&](const QColor& colour, const QString& text, const QString& border = {}) {
        auto* label = new QLabel(text, pnlLegend);
        label->setStyleSheet(QStringLiteral("QLabel { background: %1; padding: 1px 6px; border: %2; }")
                                 .arg(colour.name(), border.isEmpty() ? QStringLiteral("1px solid gray") : border));
        row->addWidget(label);
        label->show();  // the strip is on screen already
    };
    // An empty code falls back by state: "2" gives the scheduled colour, "4" (below) the
    // registered one.
    swatch(ProgressColour(codes, {}, QStringLiteral("2")), QStringLiteral("已安排"));
    for (const ProgressState& state : progressStates_)
        swatch(ProgressColour(codes, state.code, QStringLiteral("2")), state.name);
    swatch(ProgressColour(codes, {}, QStringLiteral("4")), QStringLiteral("已登记"));
    swatch(Qt::white, QStringLiteral("冲突"), QStringLiteral("3px solid rgb(220,30,30)"));
    swatch(QColor(200, 0, 0), QStringLiteral("急诊"));
    row->addStretch(1);
}

void TfrmSS_SSKB::scrollToNow() {
    const QDateTime now = ServerNow();
    // Scrolls to the current minute when the shown day is the server's today, and otherwise to the
    // start of the axis.
    const int minute =
        now.date() == dtpDay->date() ? now.time().hour() * 60 + now.time().minute() : board->layout().axis.fromMinute;
    // Puts that minute a third of the way into the viewport: with a viewport 900 wide, at x - 300.
    scrBoard->horizontalScrollBar()->setValue(board->xOfMinute(minute) - scrBoard->viewport()->width() / 3);
}

// Like the workbench's: a tick never disturbs the user, here a drag.
void TfrmSS_SSKB::tmrRefreshTimer() {
    // The tick is skipped, not postponed; the next tick refreshes as usual.
    if (board->dragging() || lstWaiting->dragging()) return;
    refreshBoard();
}

void TfrmSS_SSKB::btnRefreshClick() { refreshBoard(); }
void TfrmSS_SSKB::btnZoomInClick() { board->setZoom(board->zoom() * kZoomStep); }
void TfrmSS_SSKB::btnZoomOutClick() { board->setZoom(board->zoom() / kZoomStep); }
void TfrmSS_SSKB::btnNowClick() { scrollToNow(); }

QString TfrmSS_SSKB::listedState(qint64 surgeryNumber) const {
    // The state as it was last loaded onto the board; empty when the surgery is not on it.
    for (const BoardSurgery& surgery : board->surgeries())
        if (surgery.slot.surgeryNumber == surgeryNumber) return surgery.state;
    return {};
}
