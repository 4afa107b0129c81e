// Prescription pricing's commands: writing, saving, deleting and copying
// prescriptions, moving them through the pharmacy's states, line returns,
// the narcotic sheet and the order view. The steps do the work; the form
// gathers their inputs and shows the lists again after a write.

#include "module/charging/Sscfhj/UnitSS_Sscfhj_new.h"

#include "module/charging/PricingCommon/DoctorBox.h"
#include "module/charging/Sscfhj/NarcoticDialogs.h"
#include "module/charging/Sscfhj/NarcoticSheet.h"
#include "module/charging/Sscfhj/PrescriptionEditing.h"
#include "module/charging/Sscfhj/PrescriptionLineRows.h"
#include "module/charging/Sscfhj/PrescriptionList.h"
#include "module/charging/Sscfhj/PrescriptionLookups.h"
#include "module/charging/Sscfhj/PrescriptionOrders.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/framework/QueryFunctions.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Cents.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using platform::db::Value;

// The header as the user set it; nothing when the doctor box names nobody.
std::optional<PrescriptionHeader> TfrmSS_Sscfhj_new::header() {
    PrescriptionHeader header;
    // A new prescription goes out with no number, so the save makes a new one whatever row is
    // focused; otherwise it rewrites the focused prescription.
    header.number = writingNew_ ? QString() : focusedRow().number;
    header.pharmacy = cmbPharmacy->currentData().toLongLong();
    header.drugCategory = cmbDrugCategory->currentData().toString();
    header.ownDepartmentStock = chkOwnStock->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    header.herbalDoses = edtHerbalDoses->text().trimmed();
    header.decoctions = edtDecoctions->text().trimmed();
    header.diagnosis = edtDiagnosis->text().trimmed();
    header.diagnosisCode = edtDiagnosis->ChosenValue(QStringLiteral("JBBH00"));
    header.orderKind = QStringLiteral("1");  // a temporary order: the drugs of this surgery
    const std::optional<qint64> doctor = OrderingDoctorOfBox(*edtDoctor, *this);
    // Without a doctor, btnSaveClick stops before anything is written and the editor stays open.
    if (!doctor) return std::nullopt;
    header.doctor = *doctor;
    return header;
}

MoveRequest TfrmSS_Sscfhj_new::moveRequest() const {
    MoveRequest request;
    request.surgery = surgery_;
    request.row = focusedRow();
    // The available balance is read from the panel's text field, so it is the figure the user sees
    // when the move is requested.
    request.availableCents = platform::db::toCents(Value(pnlPatient->edtKYYE00->text().trimmed()));
    return request;
}

// A write's outcome shown, and the lists again, the prescription written
// focused.
void TfrmSS_Sscfhj_new::showWritten(const writing::Outcome& outcome, const QString& number) {
    writing::Show(outcome);
    // A failed write reloads nothing. After a good write the surgeries reload; an empty number, as
    // after a deletion, or a number no longer listed skips prescriptionChanged.
    if (!outcome.ok) return;
    pnlPatient->reloadSurgeries();
    if (!number.isEmpty() && prescriptions_->locate(Value(number))) prescriptionChanged();
}

void TfrmSS_Sscfhj_new::btnNewPrescriptionClick() {
    const bool loose = mode_ == QStringLiteral("非手术零散处方");
    // Loose mode may start without a surgery but then needs a chosen patient; every other mode
    // needs a surgery.
    if (!surgery_.exists() && !loose) {
        ShowWarning(QStringLiteral("请先选择手术！"));
        return;
    }
    if (surgery_.exists()) {
        // A surgery is checked against the pricing age limit in days, using the server's date
        // rather than the workstation's.
        const writing::Check check = CheckBeforePrescription(surgery_, pricing_.surgeryAgeDays, ServerNow().date());
        if (!check.ok()) {
            writing::Show(check);
            return;
        }
    } else if (pnlPatient->ChosenPatient().patientId <= 0) {
        ShowWarning(QStringLiteral("未能获得病人信息，请先指定病人!"));
        return;
    }
    // Editing starts with one empty drug row ready for input.
    startEditing();
    btnAddDrugClick();
}

void TfrmSS_Sscfhj_new::btnCopyClick() {
    const PrescriptionRow row = focusedRow();
    if (row.number.isEmpty()) return;
    // Only a focused prescription that passes CheckCopyable is copied. Its stored lines enter the
    // editor as new rows, and the grid is refreshed to show them.
    const writing::Check copyable = CheckCopyable(outpatient(), row.number);
    if (!copyable.ok()) {
        writing::Show(copyable);
        return;
    }
    const ListStatement statement = PrescriptionLinesStatement(outpatient(), row.number);
    const auto copied = OpenNewQuery(statement.sql, statement.params);
    startEditing();
    CopyRowsAsNew(*copied, lines_->data());
    MarkDrugNames(lines_->data());
    grdLines->refresh();
}

void TfrmSS_Sscfhj_new::btnSaveClick() {
    // Save does nothing unless the editor holds a prescription being written.
    if (!editing_) return;
    const std::optional<PrescriptionHeader> values = header();
    if (!values) return;
    SavePrescriptionRequest request;
    request.surgery = surgery_.exists() ? surgery_ : pnlPatient->ChosenPatient();
    request.pricing = pricing_;
    request.header = *values;
    const platform::db::CachedDataSet& lines = lines_->data();
    for (int row = 0; row < lines.rowCount(); ++row) {
        PrescriptionLine line = LineOfRow(lines, row, usages_);
        // Rows with no drug skip the lookup. For the other rows, stock and the narcotic flag come
        // from the header's pharmacy at save time, and a drug not found there keeps what LineOfRow
        // read.
        if (line.drug != 0) {
            const std::optional<PrescriptionDrug> drug =
                LoadPrescriptionDrug(line.drug, values->pharmacy, outpatient());
            if (drug) {
                line.stock = drug->stock;
                line.narcotic = drug->narcotic();
            }
        }
        request.lines << line;
    }
    const qint64 patientId = request.surgery.patientId;
    // SavePrescription calls this when it needs a certificate. The surgery it passes is ignored,
    // and the patient is the request's patient, captured by value.
    const SaveResult saved = SavePrescription(request, session_, settings_, [this, patientId](const PricingSurgery&) {
        return AskNarcoticCertificate(patientId, this);
    });
    writing::Show(saved.outcome);
    if (!saved.outcome.ok) return;
    // Only a good save ends editing; a failed one keeps the editor's rows for another try.
    editing_ = writingNew_ = false;
    pnlPatient->reloadSurgeries();
    // A loose prescription's surgery was made by the save.
    if (saved.surgeryNumber != surgery_.surgeryNumber) pnlPatient->locateSurgery(saved.surgeryNumber);
    if (prescriptions_->locate(Value(saved.number))) prescriptionChanged();
}

// Cancel writes nothing; it shows the focused prescription again through prescriptionChanged.
void TfrmSS_Sscfhj_new::btnCancelClick() { prescriptionChanged(); }

// A write shows the prescription again as stored: lines typed or changed
// since the last save would be lost, so they are saved or cancelled first.
bool TfrmSS_Sscfhj_new::unsavedLinesKept() {
    // Returns true when it blocks the caller. False means nothing is unsaved and the write may go
    // ahead.
    if (!lines_->data().hasPendingUpdates()) return false;
    ShowWarning(QStringLiteral("药品明细有未保存的修改，请先保存或取消！"));
    return true;
}

void TfrmSS_Sscfhj_new::btnDeletePrescriptionClick() {
    if (focusedRow().number.isEmpty() || unsavedLinesKept()) return;
    showWritten(DeletePrescription(moveRequest(), session_));
}

void TfrmSS_Sscfhj_new::btnDeleteDrugClick() {
    if (!editing_) return;
    QList<LineToDelete> saved;
    QList<int> unsaved;
    const platform::db::CachedDataSet& lines = lines_->data();
    for (const int row : grdLines->selectedDataRows()) {
        // A null CFID00 marks a row that was never saved; saved rows carry their line id and plain
        // drug name to the delete step. Unsaved rows are removed from the last collected to the
        // first: with rows 2 and 5 in rising order, row 5 goes first, so row 2 still names the
        // same row.
        const Value line = lines.value(row, "CFID00");
        if (line.isNull()) unsaved << row;
        else saved << LineToDelete{line.asInt(), PlainDrugName(lines.value(row, "YPMC00").asQString())};
    }
    // Lines not saved yet leave the editor only.
    for (auto row = unsaved.crbegin(); row != unsaved.crend(); ++row) lines_->data().deleteRow(*row);
    grdLines->refresh();
    // Selecting only unsaved rows ends here with no write. Saved rows are deleted only when no
    // other pending change remains.
    if (saved.isEmpty() || unsavedLinesKept()) return;
    // The number is taken before the write so that the same prescription is focused again after
    // the reload.
    const QString number = focusedRow().number;
    showWritten(DeletePrescriptionLines(moveRequest(), saved, session_), number);
}

void TfrmSS_Sscfhj_new::btnSubmitClick() {
    const QString number = focusedRow().number;
    // Submit, prescription deletion and line deletion refuse while the editor has unsaved changes;
    // take back, charge and the refund and return commands do not check.
    if (number.isEmpty() || unsavedLinesKept()) return;
    showWritten(SubmitPrescription(moveRequest(), session_, fees_, settings_), number);
}

void TfrmSS_Sscfhj_new::btnTakeBackClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    showWritten(TakeBackPrescription(moveRequest(), session_), number);
}

void TfrmSS_Sscfhj_new::btnChargeClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    showWritten(ChargePrescription(moveRequest(), session_, fees_, settings_), number);
}

void TfrmSS_Sscfhj_new::btnRefundClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    // The button's caption decides the operation: "退费撤销" withdraws a refund request, and any other
    // caption makes one.
    const ReturnOperation operation = btnRefund->text() == QStringLiteral("退费撤销")
                                          ? ReturnOperation::RefundWithdrawal
                                          : ReturnOperation::RefundRequest;
    showWritten(RequestPrescriptionReturn(moveRequest(), operation, session_), number);
}

void TfrmSS_Sscfhj_new::btnReturnClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    // In the same way, "退药撤销" withdraws a return request, and any other caption makes one.
    const ReturnOperation operation = btnReturn->text() == QStringLiteral("退药撤销")
                                          ? ReturnOperation::ReturnWithdrawal
                                          : ReturnOperation::ReturnRequest;
    showWritten(RequestPrescriptionReturn(moveRequest(), operation, session_), number);
}

void TfrmSS_Sscfhj_new::btnConfirmRefundClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    showWritten(ConfirmPrescriptionRefund(moveRequest(), session_, fees_), number);
}

// The counts entered in "申退数量"; the step refuses when there are none.
void TfrmSS_Sscfhj_new::btnLineReturnClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    QList<LineReturn> returns;
    const platform::db::CachedDataSet& lines = lines_->data();
    for (int row = 0; row < lines.rowCount(); ++row) {
        const double entry = lines.value(row, "BCCXSL").asDouble();
        // Rows with no count entered are left out. Each kept line carries its prescribed quantity,
        // the count already returned (looked up per line) and the new entry.
        if (entry == 0) continue;
        LineReturn line;
        line.line = lines.value(row, "CFID00").asInt();
        line.name = PlainDrugName(lines.value(row, "YPMC00").asQString());
        line.quantity = lines.value(row, "YPZSL0").asDouble();
        line.returned = ReturnedCount(outpatient(), line.line);
        line.entry = entry;
        returns << line;
    }
    showWritten(RequestLineReturn(moveRequest(), returns, session_), number);
}

void TfrmSS_Sscfhj_new::btnNarcoticSheetClick() {
    NarcoticPrescription prescription;
    // Without a surgery the stay is 0. The focused row's number, state and reversal go to
    // OpenNarcoticSheet, whose check decides whether the sheet opens.
    prescription.inpatient = !outpatient();
    prescription.stay = surgery_.exists() ? surgery_.stayId : 0;
    prescription.prescription = focusedRow().number;
    prescription.reversed = focusedReversed();
    prescription.state = focusedRow().state;
    OpenNarcoticSheet(prescription, this);
}

void TfrmSS_Sscfhj_new::btnRemainderClick() {
    const QString number = focusedRow().number;
    if (number.isEmpty()) return;
    // Here the second argument is !outpatient(), whereas the sheet dialog's own remainder print
    // always passes true.
    PrintRequested(NarcoticRemainderPrintRequest(number, !outpatient(), Session().PrintMode));
}

void TfrmSS_Sscfhj_new::loadOrderView() {
    // Loads only while the order tab is current and a surgery is chosen; otherwise the grid keeps
    // what it showed before.
    if (pgcPrescriptions->currentWidget() != tsOrders || !surgery_.exists()) return;
    ListStatement statement;
    if (outpatient()) {
        statement = OutpatientOrdersStatement(surgery_.stayId, session_.departmentId);
    } else {
        QStringList kinds;
        // Inpatient orders are filtered by the captions of the ticked kinds: ticking 临时 and 手术
        // passes those two texts.
        for (QCheckBox* box : {chkTemporary, chkLongTerm, chkSurgery, chkAnaesthesia})
            if (box->isChecked()) kinds << box->text();
        statement = InpatientOrdersStatement(surgery_.stayId, kinds, chkTakeHome->isChecked());
    }
    orders_->open(statement.sql, statement.params);
}

void TfrmSS_Sscfhj_new::btnVoidClick() {
    QList<OrderLineToVoid> lines;
    const platform::db::CachedDataSet& orders = orders_->data();
    if (orders_->isOpen())
        for (const int row : grdOrders->selectedDataRows()) {
            OrderLineToVoid line;
            line.line = orders.fieldIndex("YPQLPC") >= 0 ? orders.value(row, "YPQLPC").asInt() : 0;
            line.state = orders.value(row, "YZZTMC").asQString();
            line.surgeryCancelled =
                orders.fieldIndex("SSZT00") >= 0 && orders.value(row, "SSZT00").asQString() == QLatin1String("3");
            lines << line;
        }
    const writing::Outcome outcome = VoidOrderLines(surgery_, lines, session_);
    writing::Show(outcome);
    // The view reloads only after a good write.
    if (outcome.ok) loadOrderView();
}
