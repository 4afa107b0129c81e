// The list of surgeries, the patient browser, loading a surgery into the
// panels, and the patient a new registration is for.

#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/SurgeryRecord/PatientBrowser.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>

using platform::db::Value;

namespace {

// A text that matches no entry selects entry 0 instead of leaving the box unchanged or unselected.
void selectByText(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    box.setCurrentIndex(index >= 0 ? index : 0);
}

// "yyyyMMdd" + "hh:mm[:ss]" as the masked fields show it; empty without a date.
QString shownDateTime(const QString& date, const QString& time) {
    // The date must be exactly "yyyyMMdd" after trimming. An empty or malformed date gives empty
    // text whatever the time, and the time is cut to its first five characters, so "09:30:00"
    // shows as "09:30".
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyyMMdd"));
    if (!day.isValid()) return {};
    return day.toString(QStringLiteral("yyyy-MM-dd ")) + time.trimmed().left(5);
}

}  // namespace

// The statement depends on whether the registered button is checked, on both date pickers and on
// the list settings. The patient browser is rebuilt from the reopened list before the panels load
// its current row, so the two stay in step.
void TfrmSs_Shdj_Edit::refreshList() {
    platform::db::Params params;
    const QString sql =
        RegistrationListStatement(TBtnRegistered->isChecked(), dtpFrom->date(), dtpTo->date(), listSettings_, params);
    list_->open(sql, params);
    fillPatientBrowser();
    loadSelected();
}

// Waiting surgeries plain, any other "(已登记)".
void TfrmSs_Shdj_Edit::fillPatientBrowser() {
    FillPatientBrowser(*lvPatients, list_->data(), list_->currentRow(), [](const QString& state) {
        return state == SurgeryState::Applied || state == SurgeryState::Scheduled ? QString()
                                                                                  : QStringLiteral("(已登记)");
    });
}

// Clicks count only in Browse mode, so an edit in progress is never replaced by another surgery.
// Each entry holds its list row in Qt::UserRole; the surgery number of that row is what the list
// locates.
void TfrmSs_Shdj_Edit::lvPatientsClick() {
    QListWidgetItem* entry = lvPatients->currentItem();
    if (!entry || editMode_ != Browse) return;
    list_->locate(list_->data().value(entry->data(Qt::UserRole).toInt(), "SSDH00"));
    loadSelected();
}

// With no current row, surgeryNumber_ is not taken from the list, and the items open for whatever
// number clearFields leaves behind.
void TfrmSs_Shdj_Edit::loadSelected() {
    clearFields();
    if (list_->currentRow() >= 0) {
        surgeryNumber_ = list_->current("SSDH00").asInt();
        showRegistration();
    }
    openItems(surgeryNumber_);
}

// Everything the panels show of surgeryNumber_, read afresh: a surgery
// found by number need not be listed.
void TfrmSs_Shdj_Edit::showRegistration() {
    auto record =
        OpenNewQuery(QStringLiteral("select * from vw_ss_yw0000 where SSDH00=:SSDH00"), {{"SSDH00", Value(surgeryNumber_)}});
    // Without a row for the number, the panels keep what clearFields left.
    if (record->eof()) return;
    const auto field = [&](const char* name) { return record->asString(name); };
    listedState_ = field("SSZT00");
    // Only an exact "0" is outpatient; any other value, including an empty one, is treated as "1".
    category_ = field("MZZYBZ") == QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("1");
    patientId_ = record->asInt("BRID00");
    // A null ZYGHID leaves stayId_ as it was before this call.
    if (!record->isNull("ZYGHID")) stayId_ = record->asInt("ZYGHID");
    {
        // Signals are blocked so that handlers connected to the category box do not react to a
        // loaded value.
        const QSignalBlocker quiet(cmbMZZYBZ);
        cmbMZZYBZ->setCurrentIndex(category_ == QLatin1String("1") ? 1 : 0);
    }
    edtNumber->setText(field("ZYHGHH").trimmed());
    edtXM0000->setText(field("XM0000"));
    edtXB0000->setText(field("XB0000"));
    // This runs after the number, name and sex are set from the record. showPatient tests that
    // number and may overwrite name and sex from the patient view.
    showPatient();

    {
        const QSignalBlocker quiet(edtSQZDMC);
        edtSQZDMC->setText(field("SQZDMC"));
    }
    {
        const QSignalBlocker quiet(edtSHZD00);
        edtSHZD00->setText(field("SHZD00"));
    }
    // The code comes from the record, not from a look-up pick, so it stays paired with the
    // diagnosis text loaded above.
    preDiagnosisCode_ = field("SQZD00");
    edtSQBQSM->setText(field("SQBQSM"));
    edtSHBQSM->setText(field("SHBQSM"));
    edtBZ0000->setText(field("BZ0000"));
    chkHSHBBZ->setChecked(field("HSHBBZ") == QLatin1String("Y"));
    chkJZBZ00->setChecked(field("JZBZ00") == QLatin1String("Y"));

    edtStart->setText(shownDateTime(field("SSQSRQ"), field("SSQSSJ")));
    edtEnd->setText(shownDateTime(field("SSJSRQ"), field("SSJSSJ")));
    {
        // The theatre box's textChanged handler clears theatreNumber_ on empty text.
        // theatreNumber_ is set only after the text for this reason.
        const QSignalBlocker quiet(edtSSJH00);
        edtSSJH00->setText(field("SSJH00"));
    }
    theatreNumber_ = field("SSTBH0");
    edtSSTC00->setText(field("SSTC00"));
    // An empty grade leaves the grade box as it is, unlike the other boxes, which fall back to
    // entry 0 through selectByText.
    if (!field("SSDJMC").isEmpty()) selectByText(*cmbSSDJMC, field("SSDJMC"));
    selectByText(*cmbGLDJMC, field("GLDJMC"));
    selectByText(*cmbSSKS00, field("SSKSMC"));
    selectByText(*cmbSSLXMC, field("SSLXMC"));
    const int anaesthesia = cmbMZKS00->findData(field("MZKS00"));
    // A match at index 0, or no match, selects entry 1 when the box has more than one entry,
    // otherwise entry 0.
    cmbMZKS00->setCurrentIndex(anaesthesia > 0 ? anaesthesia : (cmbMZKS00->count() > 1 ? 1 : 0));
    const std::pair<CodeNameListField*, std::pair<const char*, const char*>> lists[] = {
        {surgeons_, {"SSYS00", "SSYSXM"}},          {assistants_, {"SSZS00", "SSZSXM"}},
        {transfusionDoctors_, {"SXYS00", "SXYSXM"}}, {scrubNurses_, {"TSHS00", "TSHSXM"}},
        {circulatingNurses_, {"GYHS00", "GYHSXM"}}, {anaesthetists_, {"MZYS00", "MZYSXM"}},
        {methods_, {"MZBH00", "MZMC00"}}};
    // Each staff or method list is built from the record's code column paired with its name
    // column.
    for (const auto& [list, columns] : lists)
        list->setList(CodeNameList::FromColumns(field(columns.first), field(columns.second)));
    edtCXL000->setText(field("CXL000"));
    edtSXL000->setText(field("SXL000"));
    edtZRL000->setText(field("ZRL000"));
    edtZCL000->setText(field("ZCL000"));
    selectByText(*cmbMZMYMC, field("MZMYMC"));
    selectByText(*cmbSSSLMC, field("SSSLMC"));
}

// The patient of the surgery by patient id; a surgery without a patient
// number shows "0" and the name it keeps.
void TfrmSs_Shdj_Edit::showPatient() {
    const bool inpatient = category_ == QLatin1String("1");
    lblNumber->setText(inpatient ? QStringLiteral("住院号") : QStringLiteral("挂号号"));
    // A patient id of 0 shows an empty field rather than "0".
    edtBRID00->setText(patientId_ ? QString::number(patientId_) : QString());
    // When the number is "0" or there is no patient id, the name and sex copied from the surgery
    // record stay.
    if (edtNumber->text() == QLatin1String("0") || patientId_ == 0) return;
    auto patient = OpenNewQuery(inpatient ? QStringLiteral("select * from vw_ss_zybrxx where BRID00=:BRID00")
                                          : QStringLiteral("select * from vw_ss_mzbrxx where BRID00=:BRID00"),
                                {{"BRID00", Value(patientId_)}});
    if (patient->eof()) return;
    edtXM0000->setText(patient->asString("XM0000"));
    edtXB0000->setText(patient->asString("XB0000"));
    edtNL0000->setText(patient->asString("NL0000"));
    edtKSMC00->setText(patient->asString(inpatient ? "RZKSMC" : "GHKSMC"));
    // Only inpatients have a ward. For outpatients the ward field keeps what clearFields left.
    if (inpatient) edtBQMC00->setText(patient->asString("RYBQMC"));
}

void TfrmSs_Shdj_Edit::openItems(qint64 surgeryNumber) {
    // Rows are ordered by SFZSS0, so 0 ('主') rows come before 1 ('副') rows, then by ID0000.
    items_->open(QStringLiteral("select a.*,a.SSXMJC ssmc00,decode(a.SFZSS0,0,'主',1,'副') SFZSMC from ss_ywmx00 a"
                                " where a.ssdh00=:ssdh00 order by a.sfzss0, a.ID0000"),
                 {{"ssdh00", Value(surgeryNumber)}});
    // The ids read here are compared at save time. Any id missing from the grid then is sent as
    // removed.
    loadedItems_.clear();
    const platform::db::CachedDataSet& items = items_->data();
    for (int row = 0; row < items.rowCount(); ++row) loadedItems_.push_back(items.value(row, "ID0000").asInt());
}

// A new registration's items: an empty grid with one row to fill.
void TfrmSs_Shdj_Edit::startNewItems() {
    // Opening for number 0 resets loadedItems_ from whatever rows that query returns. One blank
    // row is then appended for input.
    openItems(0);
    items_->data().appendRow();
    grdItems->refresh();
}

// Browse or register: the patient's latest surgery; new: the patient.
void TfrmSs_Shdj_Edit::edtNumberEnter() {
    const QString number = edtNumber->text().trimmed();
    // In New mode an empty number just moves on to the diagnosis. A number with no patient keeps
    // focus here after findNewPatient's warning.
    if (editMode_ == New) {
        if (number.isEmpty() || findNewPatient(number)) FocusControl(*this, edtSQZDMC);
        return;
    }
    if (number.isEmpty()) return;
    // When several surgeries share the number, only the one with the highest SSXH00 is taken.
    auto latest = OpenNewQuery(QStringLiteral("select SSDH00 from VW_SS_YW0000 where ZYHGHH=:NUMBER and SSXH00 in"
                                              " (select MAX(SSXH00) from VW_SS_YW0000 where ZYHGHH=:NUMBER)"),
                               {{"NUMBER", Value(number)}});
    if (latest->eof()) return;
    // The mode held before the load is restored once the panels are refilled.
    const EditMode mode = editMode_;
    clearFields();
    surgeryNumber_ = latest->asInt("SSDH00");
    showRegistration();
    openItems(surgeryNumber_);
    setEditMode(mode);
}

// The outpatient by registration number or the inpatient in the ward by
// admission number; the start proposed for the day after the server's date
// at 08:00. False, after the warning, when there is none.
bool TfrmSs_Shdj_Edit::findNewPatient(const QString& number) {
    const bool inpatient = category_ == QLatin1String("1");
    auto patient = OpenNewQuery(
        inpatient ? QStringLiteral("select * from vw_ss_zybrxx where ZYH000=:NUMBER and SUBSTR(BRZT00,1,1)='2'")
                  : QStringLiteral("select * from vw_ss_mzbrxx where GHH000=:NUMBER"),
        {{"NUMBER", Value(number)}});
    if (patient->eof()) {
        ShowWarning(inpatient ? QStringLiteral("该住院号病人不存在！") : QStringLiteral("该挂号号病人不存在！"));
        return false;
    }
    patientId_ = patient->asInt("BRID00");
    // The stay and department come from the admission columns for inpatients and from the
    // registration columns for outpatients. applyingDepartment_ later steers the item search.
    stayId_ = patient->asInt(inpatient ? "ZYID00" : "GHID00");
    applyingDepartment_ = patient->asInt(inpatient ? "RZKS00" : "GHKS00");
    edtBRID00->setText(QString::number(patientId_));
    edtXM0000->setText(patient->asString("XM0000"));
    edtXB0000->setText(patient->asString("XB0000"));
    edtNL0000->setText(patient->asString("NL0000"));
    edtKSMC00->setText(patient->asString(inpatient ? "RZKSMC" : "GHKSMC"));
    edtBQMC00->setText(inpatient ? patient->asString("RYBQMC") : QString());
    // The date used is the server's, not the workstation's.
    edtStart->setText(ServerNow().date().addDays(1).toString(QStringLiteral("yyyy-MM-dd 08:00")));
    proposeEnd();
    return true;
}

// An empty end takes the start plus the minutes of SS_SHDJMRSSSC; without
// such a setting, the start's date waits for its time.
void TfrmSs_Shdj_Edit::proposeEnd() {
    // Stripping '-', ':', ' ' and '_' leaves nothing when the end field holds only its mask, which
    // counts as empty. In Browse mode nothing is proposed.
    if (editMode_ == Browse || !edtEnd->text().remove(QRegularExpression(QStringLiteral("[-: _]"))).isEmpty()) return;
    const QString proposed = ProposedEnd(edtStart->text(), endProposal_);
    if (!proposed.isEmpty()) edtEnd->setText(proposed);
}

void TfrmSs_Shdj_Edit::edtStartChange() { proposeEnd(); }

void TfrmSs_Shdj_Edit::timeFieldExit(QLineEdit* field) {
    if (editMode_ == Browse) return;
    proposeEnd();
    const bool endEmpty = edtEnd->text().remove(QRegularExpression(QStringLiteral("[-: _]"))).isEmpty();
    // This applies only when the start is left, the end is still empty, no duration proposal
    // exists and the start has content. left(11) copies "yyyy-MM-dd " (date plus space), so only
    // the time remains to type.
    if (field == edtStart && endEmpty && ProposedEnd(edtStart->text(), endProposal_).isEmpty()
        && !edtStart->text().remove(QRegularExpression(QStringLiteral("[-: _]"))).isEmpty())
        edtEnd->setText(edtStart->text().left(11));
}
