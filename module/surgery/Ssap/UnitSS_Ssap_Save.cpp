// Saving a schedule (after the required fields and the clash warning),
// returning a surgery, and the schedule sheet.

#include "module/surgery/Ssap/UnitSS_Ssap.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/RequiredInputs.h"
#include "module/framework/Message/UnitMessage.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/printing/PrintEntry.h"
#include "module/surgery/ReasonDialog/UnitSS_SSAP_SSTH.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Reads the selected item's stored key as a number. An item whose data is empty gives nullopt,
// meaning no department is chosen. Non-numeric text gives 0, as QString::toLongLong does on
// failure.
std::optional<qint64> chosenKey(const QComboBox& box) {
    const QString key = box.currentData().toString();
    if (key.isEmpty()) return std::nullopt;
    return key.toLongLong();
}

}  // namespace

// Builds the schedule from two sources. Number, listed state, category, patient, admission and
// table number come from the surgery loaded into the form; the rest come from the widgets as they
// stand. Theatre and infection are trimmed, while date/time, table order and duration go as typed.
SurgerySchedule TfrmSS_Ssap::gatherSchedule() const {
    SurgerySchedule s;
    s.surgeryNumber = surgeryNumber_;
    s.listedState = listedState_;
    s.category = category_;
    s.patientId = patientId_;
    s.admissionId = admissionId_;
    s.dateTime = edtSSRQ00->text();
    s.theatre = edtSSJH00->text().trimmed();
    s.tableNumber = theatreNumber_;
    s.tableOrder = edtSSTC00->text();
    s.infection = edtGRQK00->text().trimmed();
    s.duration = edtSSJCSJ->text();
    s.grade = cmbSSDJMC->currentText();
    // The department combo's key, or nullopt when nothing with a key is selected; the same holds
    // for the anaesthesia department below.
    s.surgeryDepartment = chosenKey(*cmbSSKS00);
    s.isolation = cmbGLDJMC->currentText();
    s.surgeons = surgeons_->list();
    s.assistants = assistants_->list();
    s.transfusionDoctors = transfusionDoctors_->list();
    s.instrumentNurses = instrumentNurses_->list();
    s.circulatingNurses = circulatingNurses_->list();
    s.scrubNurses = scrubNurses_->list();
    s.anaesthetists = anaesthetists_->list();
    s.anaesthesiaMethods = methods_->list();
    s.anaesthesiaDepartment = chosenKey(*cmbMZKS00);
    s.timeSlot = cmbSSSD00->currentText();
    s.team = cmbSSZB00->currentText();
    s.remark = edtBZ0000->text();
    return s;
}

// A schedule that clashes with another surgery is saved only when the
// scheduler says so.
bool TfrmSS_Ssap::confirmClashes(const SurgerySchedule& schedule) {
    // The clash search is given the patient name shown in edtXM0000 together with the schedule.
    // The question defaults to No, so pressing Enter does not save over a clash.
    const std::vector<ScheduleClash> clashes = FindScheduleClashes(ScheduleSlot(schedule, edtXM0000->text()));
    return clashes.empty() || AskYesNo(ClashQuestion(clashes), TfrmMessage::DefaultNo);
}

// The checks run in a fixed order: the schedule's own check, then required inputs, then clashes.
// Each stops at its first failure with nothing written; only after all three pass is the schedule
// written.
void TfrmSS_Ssap::TBtnSaveClick() {
    const SurgerySchedule schedule = gatherSchedule();
    const writing::Check check = CheckSchedule(schedule, settings_);
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    // A non-empty result names the missing inputs, and the message appends that they may not be
    // empty.
    const QString missing = CheckRequiredInputs(*this);
    if (!missing.isEmpty()) {
        ShowInfo(missing + QStringLiteral("  不能为空，请重新输入!"));
        return;
    }
    if (!confirmClashes(schedule)) return;
    const writing::Outcome outcome = ScheduleSurgery(schedule, settings_);
    // The outcome is shown whether or not the write succeeded; the form leaves edit mode only on
    // success.
    writing::Show(outcome);
    if (!outcome.ok) return;
    setEditMode(Browse);
    // Uses the number gathered before the write, so the saved surgery is looked for again after
    // the reload.
    reselect(schedule.surgeryNumber);
}

// After a save the list is read again and the surgery selected where it now
// is; under "未安排" a scheduled surgery has left the list.
void TfrmSS_Ssap::reselect(qint64 surgeryNumber) {
    refreshList();
    // When the surgery is no longer in the reloaded list, nothing is loaded and the selection
    // stays where refreshList left it.
    if (list_->locate(platform::db::Value(surgeryNumber))) {
        loadSelected();
        // The patient list widget is kept in step only while the browser is shown.
        if (!browserHidden_) lvPatients->setCurrentRow(list_->currentRow());
    }
}

void TfrmSS_Ssap::TBtnReturnClick() {
    // 0 means no surgery is loaded, so there is nothing to return.
    if (surgeryNumber_ == 0) return;
    // Refusals are checked before the reason is asked, so a surgery that cannot be returned never
    // prompts for one.
    const writing::Check refused = ReturnRefusal(surgeryNumber_);
    if (!refused.ok()) {
        writing::Show(refused);
        return;
    }
    const std::optional<QString> reason = TfrmSS_SSAP_SSTH::Ask(edtXM0000->text() + QStringLiteral("的手术退回原因:"));
    // Closing the dialog without a reason cancels quietly; a reason of only spaces is refused with
    // an error. The reason goes on untrimmed.
    if (!reason) return;
    if (reason->trimmed().isEmpty()) {
        ShowError(QStringLiteral("退回原因为空,取消退回！"));
        return;
    }
    const writing::Outcome outcome = ReturnSurgery(surgeryNumber_, listedState_, *reason);
    writing::Show(outcome);
    if (!outcome.ok) return;
    setEditMode(Browse);
    // Only reloads: the returned surgery is not reselected.
    refreshList();
}

void TfrmSS_Ssap::TBtnPrintClick() {
    const int templateId = ModuleSettings().SS_SSAPBZDYID;
    // 0 means the sheet template is not configured, and nothing is printed.
    if (templateId == 0) {
        ShowWarning(QStringLiteral("还未正确配置手术安排表打印的参数 SS_SSAPBZDYID"));
        return;
    }
    if (!AskYesNo(QStringLiteral("请确认打印机中已经放入手术安排表"))) return;
    // The header source selects the list's from and to dates, as "yyyy-MM-dd" text, from DUAL as
    // one row named SSRQ00 and SSRQ20.
    PrintSource header{QStringLiteral("SELECT :SSRQ00 SSRQ00, :SSRQ20 SSRQ20 FROM DUAL"),
                       {{"SSRQ00", platform::db::Value(dtpFrom->date().toString(QStringLiteral("yyyy-MM-dd")))},
                        {"SSRQ20", platform::db::Value(dtpTo->date().toString(QStringLiteral("yyyy-MM-dd")))}}};
    PrintSource rows;
    // The rows use the same statement, filter and settings as the list, so the sheet holds what
    // the list shows; the builder adds its values to rows.params.
    rows.sql = ScheduleListStatement(listFilter(), listSettings_, rows.params);
    // The workstation's print mode: "P" prints at once, otherwise the preview.
    const QString printFlag = Session().PrintMode == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("0");
    PrintTemplate(header, rows, printFlag, {}, {}, QString::number(templateId));
    // The list is read again after printing.
    refreshList();
}
