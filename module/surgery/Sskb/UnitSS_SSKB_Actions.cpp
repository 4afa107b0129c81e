// What the board's gestures do: re-schedule a block, open the scheduling of
// a waiting surgery, open a block in the workbench, set its progress state;
// and the day list and the waiting-room screen.

#include "module/surgery/Sskb/UnitSS_SSKB.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/EmbeddedForms.h"
#include "module/framework/Message/UnitMessage.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"
#include "module/surgery/Ssap/UnitSS_Ssap.h"
#include "module/surgery/Sskb/DayBoardMoves.h"
#include "module/surgery/Sskb/DayBoardPrinting.h"
#include "module/surgery/Sskb/DayBoardView.h"
#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMenu>

namespace {

// Opens (or brings forward) the page of another action's form, as its menu
// action does.
template <class Form>
Form* openPage(const char* formClass, const char* action) {
    // The qobject_cast gives null when the page that is found or made is not a Form, so each
    // caller checks the result before using it.
    return qobject_cast<Form*>(FindOrCreateEmbeddedForm(QString::fromLatin1(formClass), &MakeForm<Form>, nullptr,
                                                        QString::fromLatin1(action), {}));
}

}  // namespace

// Each early return writes nothing. Only the path where MovedSchedule finds nothing to move
// redraws the board. A refused check or a declined clash question leaves the board as it is until
// the next refresh.
void TfrmSS_SSKB::MoveBlock(qint64 surgeryNumber, int row, int minute) {
    // A drop outside the theatre rows, such as row -1 or a row past the last theatre, is ignored
    // before rows is indexed.
    if (row < 0 || row >= int(board->layout().rows.size())) return;
    const writing::Check right = MoveRight(SessionValues::Current());
    if (!right.ok()) {
        writing::Show(right);
        return;
    }
    // The move carries the state the list showed, and the target theatre comes from the dropped
    // row. The minute is turned into a start on the board's day by SnappedStart.
    const BoardMove move{surgeryNumber, listedState(surgeryNumber), board->layout().rows[std::size_t(row)].theatre,
                         SnappedStart(dtpDay->date(), minute)};
    // No schedule back means the surgery can no longer be placed. This is shown as a warning, and
    // the board is reloaded from the stored data.
    const std::optional<SurgerySchedule> moved = MovedSchedule(move);
    if (!moved) {
        ShowWarning(MovedOnMessage(surgeryNumber, "不能安排"));
        refreshBoard();
        return;
    }
    const writing::Check check = CheckSchedule(*moved, settings_);
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    // Clashes are only a question, with No as the default. Declining returns before
    // ScheduleSurgery, so nothing is written.
    const std::vector<ScheduleClash> clashes = FindScheduleClashes(ScheduleSlot(*moved, PatientNameOf(surgeryNumber)));
    if (!clashes.empty() && !AskYesNo(ClashQuestion(clashes), TfrmMessage::DefaultNo)) return;
    // The outcome is shown whether it worked or not, and the board is reloaded in either case.
    const writing::Outcome outcome = ScheduleSurgery(*moved, settings_);
    writing::Show(outcome);
    refreshBoard();
}

// Nothing is written here. The surgery, its applied date, the theatre, that theatre's first table
// and the snapped start are handed to the scheduling page. A surgery missing from the cached
// waiting list goes with a null applied date.
void TfrmSS_SSKB::ScheduleWaiting(qint64 surgeryNumber, int row, int minute) {
    if (row < 0 || row >= int(board->layout().rows.size())) return;
    const auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                      [&](const WaitingSurgery& s) { return s.surgeryNumber == surgeryNumber; });
    const QDate applied = waiting == waiting_.end() ? QDate() : waiting->applied;
    const QString theatre = board->layout().rows[std::size_t(row)].theatre;
    // Returns quietly if the scheduling page could not be opened as a TfrmSS_Ssap.
    auto* scheduling = openPage<TfrmSS_Ssap>("TfrmSS_Ssap", "ACT_SS_SSAP");
    if (scheduling == nullptr) return;
    scheduling->ScheduleAt(surgeryNumber, applied, theatre, FirstTableOf(theatre),
                           SnappedStart(dtpDay->date(), minute));
}

// The workbench is given the board's day along with the surgery.
void TfrmSS_SSKB::OpenInWorkbench(qint64 surgeryNumber) {
    if (auto* workbench = openPage<TFrmSS_SSXXWH>("TFrmSS_SSXXWH", "ACT_SS_SSXXWH"))
        workbench->ShowSurgery(surgeryNumber, dtpDay->date());
}

// Asks first, then saves the state's code. The board is reloaded only when the save succeeded.
void TfrmSS_SSKB::SetProgress(qint64 surgeryNumber, const ProgressState& state) {
    if (!AskYesNo(ProgressStateQuestion(state.name))) return;
    const writing::Outcome outcome = SaveProgressState(surgeryNumber, state.code);
    writing::Show(outcome);
    if (outcome.ok) refreshBoard();
}

// The menu lives on the stack, and exec blocks until it closes. Each progress action captures its
// own copy of the state. The "空" entry passes a default-constructed ProgressState.
void TfrmSS_SSKB::showBlockMenu(qint64 surgeryNumber, const QPoint& globalPos) {
    QMenu menu(this);
    QMenu* progress = menu.addMenu(QStringLiteral("手术进行状态"));
    for (const ProgressState& state : progressStates_)
        connect(progress->addAction(state.name), &QAction::triggered, this,
                Guarded([this, surgeryNumber, state] { SetProgress(surgeryNumber, state); }));
    connect(progress->addAction(QStringLiteral("空")), &QAction::triggered, this,
            Guarded([this, surgeryNumber] { SetProgress(surgeryNumber, {}); }));
    connect(menu.addAction(QStringLiteral("在手术信息维护中打开")), &QAction::triggered, this,
            Guarded([this, surgeryNumber] { OpenInWorkbench(surgeryNumber); }));
    menu.exec(globalPos);
}

// Every campus on a page of its own, theatres in the board's order.
void TfrmSS_SSKB::btnPrintClick() {
    const QDate day = dtpDay->date();
    std::vector<CampusDayList> campuses;
    // Every entry of the campus box is printed, not only the selected one. itemData gives the
    // campus key for the queries, and itemText gives the page caption.
    for (int i = 0; i < cmbCampus->count(); ++i) {
        const QString campus = cmbCampus->itemData(i).toString();
        campuses.push_back({cmbCampus->itemText(i), CampusTheatres(campus), DaySurgeries(day, campus)});
    }
    // The print time comes from the database clock, in its own format pattern.
    const QString printedAt = ServerDateTime(QStringLiteral("yyyy-MM-dd HH24:MI"));
    // Everything is captured by value, so the page builder does not depend on this method's
    // locals.
    ShowPrintPreview([campuses, day, printedAt] { return DayListPages(campuses, day, printedAt); });
}

// The view deletes itself on close, which sets the QPointer back to null. The next click then
// makes a new one.
void TfrmSS_SSKB::btnWaitingRoomClick() {
    if (!waitingRoom_) waitingRoom_ = new WaitingRoomView(this);
    refreshBoard();
    waitingRoom_->showFullScreen();
}
