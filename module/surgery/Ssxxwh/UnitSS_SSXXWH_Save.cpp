// The workbench's saves: scheduling, adjusting and registering through the
// scheduling procedure, the anaesthesia, cancelling or withdrawing the
// schedule, and the progress state.

#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include "module/common/InputChecks/ConfiguredInputChecks.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/Message/UnitMessage.h"
#include "module/framework/MessageDialogs.h"
#include "module/interfaces/WebServices/SurgeryEventNotification.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"
#include "module/surgery/Ssxxwh/SurgeryCodeMapping.h"
#include "module/surgery/Ssxxwh/WorkbenchTeam.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimeEdit>

namespace {

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }
QString timeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

// Reads every schedule field straight from the form widgets into one WorkbenchSchedule and checks
// nothing itself. saveSchedule and btnRegisterClick run the checks on the result afterwards.
WorkbenchSchedule TFrmSS_SSXXWH::gatherSchedule() const {
    WorkbenchSchedule s;
    s.surgeryNumber = surgeryNumber_;
    s.plannedDate = dateText(dtpYYSSRQ->date());
    s.plannedTime = timeText(tmeYYSSSJ->time());
    s.startDate = dateText(dtpSSQSRQ->date());
    s.startTime = timeText(tmeSSQSSJ->time());
    // The end date is a free text field in yyyy-MM-dd form. If the text is empty or does not
    // parse, the date is invalid, so endDate and endTime keep their default-constructed values.
    // CheckRegistrationEnd then sees that end as blank.
    const QDate end = QDate::fromString(edtSSJSRQ->text(), QStringLiteral("yyyy-MM-dd"));
    if (end.isValid()) {
        s.endDate = dateText(end);
        s.endTime = timeText(tmeSSJSSJ->time());
    }
    s.room = cmbSSJH00->currentText();
    s.tableOrder = edtSSTC00->text().trimmed();
    s.tableOrderText = cmbSSTCZF->currentText();
    s.anaesthesiaDepartment = cmbMZKS00->currentData().toString();
    // An empty department code is sent as "-1" rather than as an empty string.
    if (s.anaesthesiaDepartment.isEmpty()) s.anaesthesiaDepartment = QStringLiteral("-1");
    s.type = cmbJZBZMC->currentText();
    s.classification = cmbSSLXMC->currentText();
    s.preCondition = edtSQBQSM->text();
    s.postDiagnosis = edtSHZD00->text();
    s.surgeon = edtSSYSX1->text().trimmed();
    s.transfusionDoctor = edtSXYSX1->text().trimmed();
    // The widget arrays must hold at least these counts: four assistants, and two each of
    // circulating, on-table and scrub nurses.
    for (int i = 0; i < 4; ++i) s.assistants[i] = edtSSZSX[i]->text().trimmed();
    for (int i = 0; i < 2; ++i) {
        s.circulatingNurses[i] = edtXHHSX[i]->text().trimmed();
        s.onTableNurses[i] = edtTSHSX[i]->text().trimmed();
        s.scrubNurses[i] = edtXSHSX[i]->text().trimmed();
    }
    // Each secondary surgery pairs the code kept in secondaryCodes_ with the name typed in its
    // field. SecondarySurgeriesParameter later drops the pairs whose name is blank.
    for (int i = 0; i < 4; ++i) s.secondaries[i] = {secondaryCodes_[i], edtFSSMC[i]->text().trimmed()};
    s.grade = cmbSSDJMC->currentText();
    s.isolation = cmbGLDJMC->currentText();
    s.incision = cmbQKDJ00->currentText();
    s.risk = cmbNNIS00->currentText();
    s.smoothness = cmbSSSLMC->currentText();
    s.totalOutput = edtZCL000->text().trimmed();
    s.totalInput = edtZRL000->text().trimmed();
    s.bloodLoss = edtCXL000->text().trimmed();
    s.transfusion = edtSXL000->text().trimmed();
    s.remark = memBZ0000->toPlainText();
    return s;
}

AnaesthesiaArrangement TFrmSS_SSXXWH::gatherAnaesthesia() const {
    AnaesthesiaArrangement a;
    // Each of the five method combos gives a pair: its item data is the method code and its
    // visible text is the name.
    for (int i = 0; i < 5; ++i) a.methods[i] = {cmbMZFF[i]->currentData().toString(), cmbMZFF[i]->currentText()};
    for (int i = 0; i < 3; ++i) a.anaesthetists[i] = edtMZYSX[i]->text().trimmed();
    for (int i = 0; i < 2; ++i) a.nurses[i] = edtMZHSX[i]->text().trimmed();
    const int pump = cmbSYZTB0->currentIndex();
    // The pain-pump combo index maps to a stored flag. Index 2 gives "1" and index 1 gives "0".
    // Index 0 or -1 gives an empty string, which CheckAnaesthesia refuses when the pump is
    // required and WriteAnaesthesia writes as null.
    a.painPump = pump == 2 ? QStringLiteral("1") : pump == 1 ? QStringLiteral("0") : QString();
    return a;
}

std::optional<qint64> TFrmSS_SSXXWH::currentRowSurgery() const {
    // With no current row in the list there is no surgery to compare, so the stale-row guard
    // fails.
    if (list_->currentRow() < 0) return std::nullopt;
    return list_->current("SSDH00").asInt();
}

// The stale-row guard of every save.
bool TFrmSS_SSXXWH::currentRowIsShown() {
    // The guard passes only when the list's current row holds the same SSDH00 as surgeryNumber_.
    // Otherwise it shows a warning asking for the record to be selected again.
    const writing::Check check = CheckCurrentRow(surgeryNumber_, currentRowSurgery());
    writing::Show(check);
    return check.ok();
}

void TFrmSS_SSXXWH::focusField(WorkbenchField field) {
    QWidget* target = nullptr;
    switch (field) {
    case WorkbenchField::Room: target = cmbSSJH00; break;
    case WorkbenchField::TableOrder:
        // The focus goes to the same widget that kTableOrder checks: the text combo when
        // textTableOrder is set, otherwise the numeric edit.
        target = settings_.textTableOrder ? static_cast<QWidget*>(cmbSSTCZF) : edtSSTC00;
        break;
    case WorkbenchField::Type: target = cmbJZBZMC; break;
    case WorkbenchField::Grade: target = cmbSSDJMC; break;
    case WorkbenchField::Incision: target = cmbQKDJ00; break;
    case WorkbenchField::Surgeon: target = edtSSYSX1; break;
    case WorkbenchField::EndDate: target = edtSSJSRQ; break;
    case WorkbenchField::Method: target = cmbMZFF[0]; break;
    case WorkbenchField::Anaesthetist: target = edtMZYSX[0]; break;
    case WorkbenchField::PainPump: target = cmbSYZTB0; break;
    case WorkbenchField::None: break;
    }
    if (target) FocusControl(*this, target);
}

// Shows a failed field check and sends the focus to its field.
bool TFrmSS_SSXXWH::passes(const FieldCheck& check) {
    // A passing check shows nothing and leaves the focus where it is.
    if (check.ok()) return true;
    writing::Show(check.check);
    focusField(check.field);
    return false;
}

// Under SS_SSAPQSFDYCM3000 "Y" an item without a surgery code is mapped
// before it is scheduled; declining the mapping ends the save.
bool TFrmSS_SSXXWH::passesCodeMapping() {
    // The check is skipped unless askCodeMapping is set, and also when the row's item SSBH00
    // already has a surgery code.
    if (!settings_.askCodeMapping) return true;
    const qint64 item = list_->current("SSBH00").asInt();
    if (HasSurgeryCode(item)) return true;
    if (!AskYesNo(QStringLiteral("该手术项目还没对应手术码，是否现在对应？"))) return false;
    // Whatever the mapping dialog returns decides whether the save goes on.
    return MapSurgeryCodeDialog(this, item, list_->current("SSMC00").asQString());
}

// Scheduling here warns of the same clashes as the scheduling form: the
// table order taken, a patient or a member of the team elsewhere.
bool TFrmSS_SSXXWH::confirmClashes(const WorkbenchSchedule& schedule) {
    ScheduledSlot slot;
    slot.surgeryNumber = schedule.surgeryNumber;
    slot.patientId = list_->current("BRID00").asInt();
    slot.patientName = edtXM0000->text();
    // The start is read from the date and time widgets rather than from the formatted strings in
    // the schedule.
    slot.start = QDateTime(dtpSSQSRQ->date(), tmeSSQSSJ->time());
    slot.theatre = schedule.room;
    slot.table = list_->current("SSTBH0").asQString();
    bool number = false;
    // The table order joins the clash search only when it is an integer. For example, "3" gives 3,
    // while empty or non-numeric text leaves tableOrder at its default.
    const int order = schedule.tableOrder.toInt(&number);
    if (number) slot.tableOrder = order;
    // The staff includes the anaesthesia team on screen, even for a save that writes only the
    // schedule.
    slot.staff = ScheduleTeam(schedule, gatherAnaesthesia());
    const std::vector<ScheduleClash> clashes = FindScheduleClashes(slot);
    // With no clashes the save goes on silently. Otherwise it goes on only when the user confirms,
    // and the question defaults to No.
    return clashes.empty() || AskYesNo(ClashQuestion(clashes), TfrmMessage::DefaultNo);
}

// The one routine of "手术安排", "安排调整", "术后登记" and the combined
// saves: the guard, the required fields, the configured checks, the code
// mapping, the clashes; then the procedure, the notification and the list.
void TFrmSS_SSXXWH::saveSchedule(ScheduleSave save, const char* notification) {
    // The steps run in a fixed order, and the first failure ends the save with nothing written.
    // Only after all of them pass does the procedure run, then the notification, then the
    // reselection.
    if (!currentRowIsShown()) return;
    const WorkbenchSchedule schedule = gatherSchedule();
    if (!passes(CheckRequiredFields(schedule, settings_.requiredFields, settings_.textTableOrder))) return;
    // The pain-pump rule travels with the save, so the procedure's own check matches the one run
    // here.
    save.painPumpRequired = painPumpRequired();
    // Only the combined saves carry an anaesthesia, so only they check it here.
    if (save.anaesthesia && !passes(CheckAnaesthesia(*save.anaesthesia, painPumpRequired()))) return;
    if (!PassesConfiguredInputChecks(*this, QStringLiteral("E"), FormClassName(), QStringLiteral("手术安排"))) return;
    if (!passesCodeMapping()) return;
    // Clashes are asked about only for Popflag 0: a new schedule, or an adjustment that
    // AdjustmentPopflag did not mark as a registered one. Registration passes Popflag 1 and skips
    // this step.
    if (save.popflag == 0 && !confirmClashes(schedule)) return;
    const writing::Outcome outcome = SaveSchedule(schedule, save, SessionValues::Current());
    writing::Show(outcome);
    if (!outcome.ok) return;
    // Both the event and the reselection use the number of the surgery that was just saved.
    const qint64 surgery = surgeryNumber_;
    // Adjustments pass a null kind, so they send no event. Scheduling sends "2" and registration
    // sends "4".
    if (notification) notify(surgery, QString::fromLatin1(notification));
    reselect(surgery);
}

bool TFrmSS_SSXXWH::painPumpRequired() const {
    // Rules "Y" and "K" require the pain-pump choice; any other rule leaves it optional.
    return settings_.requiredFields == QLatin1String("Y") || settings_.requiredFields == QLatin1String("K");
}

// The event goes to the bus when the department sends events; a failure
// is kept on its queue row for a resend and shown here, never undoing the
// save before it.
SurgeryEventResult TFrmSS_SSXXWH::notify(qint64 surgery, const QString& kind) {
    // The result both updates the notice label and is returned to the caller.
    const SurgeryEventResult result = NotifySurgeryEvent(surgery, kind);
    showNotice(surgery, result);
    return result;
}

void TFrmSS_SSXXWH::showNotice(qint64 surgery, const SurgeryEventResult& result) {
    // Result kinds other than Failed and Accepted leave the notice label as it was.
    if (result.kind == SurgeryEventResult::Failed)
        lblNotice->setText(QStringLiteral("手术单[%1]的申请单发送失败：%2").arg(surgery).arg(result.error));
    else if (result.kind == SurgeryEventResult::Accepted)
        lblNotice->setText(QStringLiteral("手术单[%1]的申请单已发送").arg(surgery));
}

void TFrmSS_SSXXWH::btnScheduleClick() {
    saveSchedule({.popflag = 0, .successMessage = QStringLiteral("手术安排成功！")}, "2");
}

void TFrmSS_SSXXWH::btnAdjustClick() {
    // AdjustmentPopflag gives 1 only for a registered surgery when adjusting registered ones is
    // allowed. That value also skips the clash question.
    saveSchedule({.popflag = AdjustmentPopflag(surgeryState_, settings_.adjustRegistered),
                  .successMessage = QStringLiteral("手术安排调整成功！")},
                 nullptr);
}

void TFrmSS_SSXXWH::btnScheduleBothClick() {
    saveSchedule({.popflag = 0,
                  .anaesthesia = gatherAnaesthesia(),
                  .successMessage = QStringLiteral("手术、麻醉安排成功！")},
                 "2");
}

void TFrmSS_SSXXWH::btnAdjustBothClick() {
    saveSchedule({.popflag = AdjustmentPopflag(surgeryState_, settings_.adjustRegistered),
                  .anaesthesia = gatherAnaesthesia(),
                  .successMessage = QStringLiteral("手术、麻醉安排调整成功！")},
                 nullptr);
}

void TFrmSS_SSXXWH::btnRegisterClick() {
    // Registration checks the end date first. It then asks about a start later than the server
    // time, and only after that runs the stale-row guard and the grade checks. saveSchedule then
    // repeats the guard and the required fields before writing.
    const WorkbenchSchedule schedule = gatherSchedule();
    if (!passes(CheckRegistrationEnd(schedule, settings_.registrationEndRequired))) return;
    // For example, a start later in the day than the server's current time raises the question,
    // which defaults to No. A start that does not parse never asks.
    if (StartsAfter(schedule, ServerNow())
        && !AskYesNo(QStringLiteral("术后登记时间早于手术开始时间，是否继续？"), TfrmMessage::DefaultNo))
        return;
    if (!currentRowIsShown()) return;
    if (!passes(CheckRegistrationGrades(schedule, settings_.registrationGradeRequired))) return;
    // Popflag 1 marks the save as a registration and sends event "4" once it succeeds.
    saveSchedule({.popflag = 1, .successMessage = QStringLiteral("手术登记成功！")}, "4");
}

// An adjustment passes loadedAnaesthesia_, so SaveAnaesthesia can refuse an unchanged arrangement
// and write only where anaesthesia was already arranged. A first arrangement passes nullopt
// instead. CheckAnaesthesia runs here for the focus and again inside the transaction.
void TFrmSS_SSXXWH::saveAnaesthesiaOnly(bool adjust) {
    if (!currentRowIsShown()) return;
    const AnaesthesiaArrangement arrangement = gatherAnaesthesia();
    if (!passes(CheckAnaesthesia(arrangement, painPumpRequired()))) return;
    const writing::Outcome outcome =
        SaveAnaesthesia(surgeryNumber_, arrangement, adjust ? loadedAnaesthesia_ : std::nullopt, painPumpRequired());
    writing::Show(outcome);
    if (outcome.ok) reselect(surgeryNumber_);
}

void TFrmSS_SSXXWH::btnArrangeAnaesthesiaClick() { saveAnaesthesiaOnly(false); }
void TFrmSS_SSXXWH::btnAdjustAnaesthesiaClick() { saveAnaesthesiaOnly(true); }

void TFrmSS_SSXXWH::cancelOrWithdraw(CancelKind kind) {
    if (!currentRowIsShown()) return;
    const QString question = CancelQuestion(edtXM0000->text(), list_->current("SSMC00").asQString(), kind);
    // The question defaults to No and carries the patient's and the surgery's names.
    if (!AskYesNo(question, TfrmMessage::DefaultNo, QStringLiteral("提示"))) return;
    const qint64 surgery = surgeryNumber_;
    const writing::Outcome outcome = CancelOrWithdraw(surgery, kind, SessionValues::Current());
    writing::Show(outcome);
    if (!outcome.ok) return;
    // Only a cancellation sends an event, of kind "3". A withdrawn schedule sends none.
    if (kind == CancelKind::Cancel) notify(surgery, QStringLiteral("3"));
    // The whole list is queried again rather than reselected, since the changed row may no longer
    // belong under the current list.
    runQuery();
}

void TFrmSS_SSXXWH::btnCancelClick() { cancelOrWithdraw(CancelKind::Cancel); }
void TFrmSS_SSXXWH::btnWithdrawClick() { cancelOrWithdraw(CancelKind::WithdrawSchedule); }

void TFrmSS_SSXXWH::btnSaveProgressClick() {
    if (!currentRowIsShown()) return;
    const QString name = cmbSSJXMC->currentText();
    if (!AskYesNo(ProgressStateQuestion(name))) return;
    // An empty state name stores an empty code. Otherwise the code comes from the combo's item
    // data.
    const QString code = name.isEmpty() ? QString() : cmbSSJXMC->currentData().toString();
    const writing::Outcome outcome = SaveProgressState(surgeryNumber_, code);
    writing::Show(outcome);
    if (outcome.ok) reselect(surgeryNumber_);
}
