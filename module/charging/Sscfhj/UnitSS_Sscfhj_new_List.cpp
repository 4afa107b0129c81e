// Prescription pricing's lists: the prescriptions of the current surgery,
// the buttons of the focused one's state, and the line editor with the drug
// search and the taboo check.

#include "module/charging/Sscfhj/UnitSS_Sscfhj_new.h"

#include "module/charging/Sscfhj/PrescriptionLineRows.h"
#include "module/charging/Sscfhj/PrescriptionList.h"
#include "module/charging/Sscfhj/PrescriptionLookups.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/framework/MessageDialogs.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Cents.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

using platform::db::Value;

namespace {

// States whose lines take a count to return.
bool returnable(const QString& state) { return state == QLatin1String("1") || state == QLatin1String("2"); }

}  // namespace

// A loaded surgery decides by its own flag. Without one, the patient panel's outpatient choice
// counts, and the list and line statements follow it too.
bool TfrmSS_Sscfhj_new::outpatient() const {
    return surgery_.exists() ? surgery_.outpatient() : pnlPatient->outpatientChosen();
}

void TfrmSS_Sscfhj_new::surgeryChanged() {
    // Compared before surgery_ is overwritten. Doctor and diagnosis are refilled only for a
    // different surgery number, so what was typed survives a reload of the same surgery.
    const bool sameSurgery = surgery_.surgeryNumber == pnlPatient->CurrentSurgery().surgeryNumber;
    surgery_ = pnlPatient->CurrentSurgery();
    if (!sameSurgery) {
        edtDoctor->setText(surgery_.surgeon);
        edtDiagnosis->setText(SurgeryDiagnosis(surgery_.surgeryNumber));
    }
    // Both lists are reloaded every time, whether the surgery changed or not.
    loadPrescriptions();
    loadOrderView();
}

void TfrmSS_Sscfhj_new::loadPrescriptions() {
    const ListStatement statement = PrescriptionListStatement(outpatient(), surgery_.surgeryNumber);
    {
        // Any prescriptionChanged reached while the list opens returns at once.
        // QScopedValueRollback restores the old value at the brace, and the call after it then
        // runs once for whatever row is current.
        const QScopedValueRollback loading(loading_, true);
        prescriptions_->open(statement.sql, statement.params);
    }
    prescriptionChanged();
}

void TfrmSS_Sscfhj_new::prescriptionChanged() {
    // Skipped while a list is being opened; the opener calls this itself afterwards.
    if (loading_) return;
    // A prescription not yet with the pharmacy is edited where it shows.
    editing_ = focusedRow().state == QLatin1String("a");
    // Focusing a listed prescription ends writing a new one; showHeaderOf and loadLines, which
    // calls showButtons, then see the new flags.
    writingNew_ = false;
    showHeaderOf();
    loadLines();
}

// The header of the focused prescription; without one the choices stay.
void TfrmSS_Sscfhj_new::showHeaderOf() {
    if (prescriptions_->currentRow() < 0) return;
    // Picks the item whose data equals the code as text; an unknown code leaves the box on its
    // current item.
    const auto select = [](QComboBox* box, const Value& code) {
        const int index = box->findData(code.asQString());
        if (index >= 0) box->setCurrentIndex(index);
    };
    select(cmbPharmacy, prescriptions_->current("YFBMBH"));
    select(cmbDrugCategory, prescriptions_->current("YPDLBH"));
    edtHerbalDoses->setText(prescriptions_->current("ZYTS00").asQString());
    edtDecoctions->setText(prescriptions_->current("ZYDJS0").asQString());
    chkOwnStock->setChecked(prescriptions_->current("SFKSLY").asQString() == QLatin1String("Y"));
    const QString doctor = prescriptions_->current("KDYSXM").asQString();
    // The doctor is refilled only when the prescription names one, and the entry is built from the
    // KDYS00 id rather than the shown name.
    if (!doctor.isEmpty()) edtDoctor->setText(DoctorEntry(prescriptions_->current("KDYS00").asInt()));
    // An empty answer leaves the diagnosis already shown, such as the surgery's.
    const QString diagnosis = PrescriptionDiagnosis(outpatient(), focusedRow().number);
    if (!diagnosis.isEmpty()) edtDiagnosis->setText(diagnosis);
}

void TfrmSS_Sscfhj_new::loadLines() {
    // With no focused prescription the number is empty, as in startEditing.
    const ListStatement statement = PrescriptionLinesStatement(outpatient(), focusedRow().number);
    {
        const QScopedValueRollback loading(loading_, true);
        lines_->open(statement.sql, statement.params);
        MarkDrugNames(lines_->data());
        lines_->data().commitUpdates();  // the names shown are no edit of the user's
        grdLines->refresh();
    }
    // Buttons follow once loading_ is back, since they depend on editing_ and on the focused
    // state.
    showButtons();
}

PrescriptionRow TfrmSS_Sscfhj_new::focusedRow() const {
    PrescriptionRow row;
    // Without a list or a current row, the answer is a default-constructed row.
    if (!prescriptions_ || prescriptions_->currentRow() < 0) return row;
    row.number = prescriptions_->current("CFH000").asQString();
    row.state = prescriptions_->current("ZT0000").asQString();
    row.drugCategory = prescriptions_->current("YPDLBH").asQString();
    row.pharmacy = prescriptions_->current("YFBMBH").asInt();
    // Self-pay amount as whole cents.
    row.selfPayCents = platform::db::toCents(prescriptions_->current("ZFJE00"));
    return row;
}

bool TfrmSS_Sscfhj_new::focusedReversed() const {
    // Reversed rows carry "-" in CXBZ00; with no current row the answer is false.
    return prescriptions_->currentRow() >= 0 && prescriptions_->current("CXBZ00").asQString() == QLatin1String("-");
}

// The buttons the focused prescription's state offers; a prescription being
// written offers its editing buttons.
void TfrmSS_Sscfhj_new::showButtons() {
    // A new prescription is treated as state "a", except that delete and submit are taken out.
    const QString state = writingNew_ ? QStringLiteral("a") : focusedRow().state;
    QStringList offered = ButtonsOfState(state);
    if (writingNew_) {
        offered.removeAll(QStringLiteral("删除处方"));
        offered.removeAll(QStringLiteral("提交药房"));
    }
    const std::pair<QPushButton*, QStringList> buttons[] = {
        {btnDeletePrescription, {QStringLiteral("删除处方")}},
        {btnAddDrug, {QStringLiteral("增加药品")}},
        {btnDeleteDrug, {QStringLiteral("删除药品")}},
        {btnSave, {QStringLiteral("保存(&S)")}},
        {btnCancel, {QStringLiteral("取消")}},
        {btnSubmit, {QStringLiteral("提交药房")}},
        {btnTakeBack, {QStringLiteral("取回")}},
        {btnRefund, {QStringLiteral("退费申请"), QStringLiteral("退费撤销")}},
        {btnReturn, {QStringLiteral("退药申请"), QStringLiteral("退药撤销")}},
        {btnConfirmRefund, {QStringLiteral("退费确认")}},
    };
    // For each button, the last of its captions that the state offers wins and becomes its text.
    // With both 退费申请 and 退费撤销 offered, btnRefund reads 退费撤销; with neither, it hides.
    for (const auto& [button, captions] : buttons) {
        QString shown;
        for (const QString& caption : captions)
            if (offered.contains(caption)) shown = caption;
        button->setVisible(!shown.isEmpty());
        if (!shown.isEmpty()) button->setText(shown);
    }
    // Quick charge shows only with the setting on, in state "0" and while not editing.
    btnCharge->setVisible(fees_.quickCharge && state == QLatin1String("0") && !editing_);
    btnLineReturn->setVisible(returnable(state) && !editing_);
    // The narcotic and remainder prints are for inpatients only.
    btnNarcoticSheet->setVisible(!outpatient());
    btnRemainder->setVisible(!outpatient());
    // The lines are writable while editing, or in states "1" and "2", where a return count is
    // typed; otherwise they are read-only.
    grdLines->setReadOnly(!editing_ && !returnable(state));
}

// A new prescription: the editor empties and gets one row to type into.
void TfrmSS_Sscfhj_new::startEditing() {
    // The empty number opens the line statement for no prescription, under loading_ like the other
    // opens.
    const ListStatement statement = PrescriptionLinesStatement(outpatient(), QString());
    {
        const QScopedValueRollback loading(loading_, true);
        lines_->open(statement.sql, statement.params);
    }
    // Both flags are set after the open, so showButtons treats this as state "a" and grdLines
    // becomes writable.
    editing_ = writingNew_ = true;
    // Clearing the list's selection shows no listed prescription as the one being written.
    grdPrescriptions->clearSelection();
    showButtons();
}

void TfrmSS_Sscfhj_new::btnAddDrugClick() {
    // Does nothing unless editing.
    if (!editing_) return;
    // appendRow returns the new row's index; the grid is refreshed before it can focus that row.
    const int row = lines_->data().appendRow();
    grdLines->refresh();
    grdLines->setCurrentRow(row);
    // Moves the cursor to the drug name column of that row, where drugChosen takes its drug.
    grdLines->setCurrentIndex(
        grdLines->model()->index(grdLines->currentIndex().row(), grdLines->columnOfField(QStringLiteral("YPMC00"))));
    grdLines->setFocus();
}

// Collects the drug numbers of every other row that has one; duplicates stay. Example: rows 0, 1
// and 2 holding 5, empty and 7, with exceptRow 2, give [5].
QList<qint64> TfrmSS_Sscfhj_new::drugsOnPrescription(int exceptRow) const {
    QList<qint64> drugs;
    const platform::db::CachedDataSet& lines = lines_->data();
    for (int row = 0; row < lines.rowCount(); ++row)
        if (row != exceptRow && !lines.value(row, "YPNM00").isNull()) drugs << lines.value(row, "YPNM00").asInt();
    return drugs;
}

// The drug chosen in the name column: refused when the pharmacy does not
// know it or it may not be taken with a drug already on the prescription.
void TfrmSS_Sscfhj_new::drugChosen(int row, const TInputEditBDE& search) {
    // The chosen entry's YPNM00 as a number; the lookup uses the pharmacy chosen in the header and
    // the outpatient flag.
    const qint64 drug = search.ChosenValue(QStringLiteral("YPNM00")).toLongLong();
    const std::optional<PrescriptionDrug> found =
        LoadPrescriptionDrug(drug, cmbPharmacy->currentData().toLongLong(), outpatient());
    if (!found) {
        ShowWarning(QStringLiteral("药品[%1]不存在，请重新输入！").arg(search.ChosenValue(QStringLiteral("YPMC00"))));
        return;
    }
    // The row itself is left out, so the drug it held before does not count against its
    // replacement.
    const writing::Check taboo = CheckDrugTaboo(drug, drugsOnPrescription(row));
    if (!taboo.ok()) {
        // On either refusal the row keeps what it had.
        writing::Show(taboo);
        return;
    }
    // Only a known drug that passes the check fills the row.
    FillRowWithDrug(lines_->data(), row, *found);
    grdLines->refresh();
}
