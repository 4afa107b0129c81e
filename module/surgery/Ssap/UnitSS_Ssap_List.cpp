// The list of surgeries, the patient browser, and loading the selected
// surgery into the panels.

#include "module/framework/DatabaseShortcuts.h"
#include "module/surgery/Ssap/UnitSS_Ssap.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/PatientRecord/BloodType.h"
#include "module/framework/MessageDialogs.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"
#include "module/surgery/SurgeryRecord/PatientBrowser.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <algorithm>

using platform::db::Value;

namespace {

// Colours for the row colouring set in markClashes: text colour for scheduled rows and background
// colour for clashing rows.
const QColor kScheduledText(176, 79, 122);
const QColor kClashBackground(255, 228, 196);
const QString kYes = QStringLiteral("Y");

// Entry i of the browser is row i of the list.
constexpr int kRowRole = Qt::UserRole;

// When no entry has this text, findText returns -1 and the current choice is left as it is, so a
// value from an earlier surgery can remain.
void selectByText(QComboBox& box, const QString& text) {
    const int index = box.findText(text);
    if (index >= 0) box.setCurrentIndex(index);
}

void selectByCode(QComboBox& box, const QString& code) {
    const int index = box.findData(code);
    if (index >= 0) box.setCurrentIndex(index);
}

}  // namespace

// Builds the list query's filter from the strip. A grade box with no current item gives index -1,
// which is clamped to 0 (no grade filter). The ward is set only when the chosen entry has a code,
// and toLongLong gives 0 for a code that is not numeric.
ScheduleListFilter TfrmSS_Ssap::listFilter() const {
    ScheduleListFilter filter;
    filter.scheduled = rbScheduled->isChecked();
    filter.grades = static_cast<ScheduleListFilter::Grades>(std::max(0, cmbGradeFilter->currentIndex()));
    filter.from = dtpFrom->date();
    filter.to = dtpTo->date();
    const QString ward = cmbWard->currentData().toString();
    if (!ward.isEmpty()) filter.ward = ward.toLongLong();
    return filter;
}

// Reopens the list and redoes everything that depends on it, in order. The grid's record filter is
// cleared first when the browser is hidden. Clashes are marked before the browser is filled.
// loadSelected runs last, so the panels show whichever row the reopened list is on.
void TfrmSS_Ssap::refreshList() {
    platform::db::Params params;
    const QString sql = ScheduleListStatement(listFilter(), listSettings_, params);
    if (browserHidden_) grdList->clearRecordFilter();
    list_->open(sql, params);
    markClashes();
    fillPatientBrowser();
    loadSelected();
}

// Scheduled rows in their colour; rows that clash with another listed one
// on a light background.
void TfrmSS_Ssap::markClashes() {
    // Only rows whose state is Scheduled take part. ReadSlot can return nothing for a row, and
    // such rows are skipped rather than counted.
    clashing_.clear();
    const platform::db::CachedDataSet& rows = list_->data();
    std::vector<ScheduledSlot> listed;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.value(row, "SSZT00").asQString() != SurgeryState::Scheduled) continue;
        const auto slot = ReadSlot([&](const char* column) { return rows.value(row, column); });
        if (slot) listed.push_back(*slot);
    }
    // The row colouring below searches this vector with std::binary_search, so the numbers must be
    // in ascending order.
    clashing_ = ClashingSurgeries(listed);
    // The lambda reads clashing_ through this each time a row is painted, so after every refresh
    // it sees the newly computed numbers.
    grdList->setRowColouring([this](const platform::db::CachedDataSet& data, int row) {
        platform::ui::DataGridModel::RowColours colours;
        if (data.value(row, "SSZT00").asQString() == SurgeryState::Scheduled) colours.text = kScheduledText;
        const qint64 number = data.value(row, "SSDH00").asInt();
        if (std::binary_search(clashing_.begin(), clashing_.end(), number)) colours.background = kClashBackground;
        return colours;
    });
}

// Rebuilds the browser entries from the list data and marks scheduled patients with a suffix. When
// the browser is hidden, it is emptied under a signal blocker so clearing fires no selection
// handlers.
void TfrmSS_Ssap::fillPatientBrowser() {
    if (browserHidden_) {
        const QSignalBlocker quiet(lvPatients);
        lvPatients->clear();
        return;
    }
    FillPatientBrowser(*lvPatients, list_->data(), list_->currentRow(), [](const QString& state) {
        return state == SurgeryState::Scheduled ? QStringLiteral("(已安排)") : QString();
    });
}

// Clicks are ignored outside Browse so a schedule being edited is not replaced. The entry's stored
// row gives the SSDH00 that list_ locates before the panels reload.
void TfrmSS_Ssap::lvPatientsClick() {
    QListWidgetItem* entry = lvPatients->currentItem();
    if (!entry || editMode_ != Browse) return;
    const int row = entry->data(kRowRole).toInt();
    list_->locate(list_->data().value(row, "SSDH00"));
    loadSelected();
}

// Outside Browse the panels keep the surgery being edited. Otherwise they follow the grid's row,
// and the browser's row is set under a blocker so the change emits no signals back into the
// handlers.
void TfrmSS_Ssap::grdListRowChange() {
    if (editMode_ != Browse) return;
    loadSelected();
    if (browserHidden_ || list_->currentRow() < 0) return;
    const QSignalBlocker quiet(lvPatients);
    lvPatients->setCurrentRow(list_->currentRow());
}

// Clears the panels, then takes the current row's identifiers into members and fills the patient
// panel. The items grid is reopened on every call, so it never keeps the previous surgery's items.
// The schedule fields are filled only when a row is selected.
void TfrmSS_Ssap::loadSelected() {
    clearFields();
    const bool selected = list_->currentRow() >= 0;
    if (selected) {
        surgeryNumber_ = list_->current("SSDH00").asInt();
        listedState_ = list_->current("SSZT00").asQString();
        category_ = list_->current("MZZYBZ").asQString();
        patientId_ = list_->current("BRID00").asInt();
        admissionId_ = list_->current("ZYGHID").asInt();
        showPatient();
    }
    // The items query puts main items before secondary ones (SFZSS0 0 before 1), then orders by
    // ID0000. decode turns SFZSS0 into the text shown in the first column.
    items_->open(QStringLiteral("select a.*, a.ssxmjc ssmc00, c.bz0000, decode(a.SFZSS0,0,'主',1,'副') SFZSMC"
                                " from ss_ywmx00 a, ss_yw0000 c where a.ssdh00=:SSDH00 and a.ssdh00=c.ssdh00"
                                " order by a.SFZSS0, a.ID0000"),
                 {{"SSDH00", Value(surgeryNumber_)}});
    if (selected) showSchedule();
}

// The patient panel from the outpatient or inpatient records; a surgery
// without a patient number shows "0" and no patient.
void TfrmSS_Ssap::showPatient() {
    // Fills the panel from the list row first, then overwrites it from the patient view when a
    // record is found. Category "1" chooses the inpatient caption and view; any other value is
    // treated as outpatient. For example, an empty or "0" number stops after the list-row values
    // are shown.
    const QString number = list_->current("ZYHGHH").asQString().trimmed();
    const bool inpatient = category_ == QLatin1String("1");
    lblNumber->setText(inpatient ? QStringLiteral("住院号") : QStringLiteral("挂号号"));
    edtNumber->setText(number);
    emergency_ = list_->current("JZBZ00").asQString() == kYes;
    chkJZBZ00->setChecked(emergency_);
    edtSQZDMC->setText(list_->current("SQZDMC").asQString());
    edtSQBQSM->setText(list_->current("SQBQSM").asQString());
    edtBX0000->setText(list_->current("BX0000").asQString());
    edtYYX000->setText(list_->current("YYX000").asQString());
    edtXM0000->setText(list_->current("XM0000").asQString());
    edtXB0000->setText(list_->current("XB0000").asQString());
    if (number.isEmpty() || number == QLatin1String("0")) return;
    auto patient = OpenNewQuery(inpatient ? QStringLiteral("select * from vw_ss_zybrxx where ZYH000=:NUMBER")
                                          : QStringLiteral("select * from vw_ss_mzbrxx where GHH000=:NUMBER"),
                                {{"NUMBER", Value(number)}});
    if (patient->eof()) return;
    edtXM0000->setText(patient->asString("XM0000"));
    edtXB0000->setText(patient->asString("XB0000"));
    edtNL0000->setText(patient->asString("NL0000"));
    edtBRID00->setText(patient->asString("BRID00"));
    edtKSMC00->setText(patient->asString(inpatient ? "DQKSMC" : "GHKSMC"));
    if (inpatient) {
        edtCWH000->setText(patient->asString("RYCWH0"));
        // Blood type is looked up only for inpatients, using the view's patient id.
        edtXX0000->setText(RecordedBloodType(patient->asInt("BRID00")));
    }
}

// Fills the scheduling fields from the current list row. The date comes from ProposedDateTime,
// which combines the row's proposal columns, proposal_ and server time.
void TfrmSS_Ssap::showSchedule() {
    const auto field = [this](const char* name) { return list_->current(name).asQString(); };
    ProposalRecord record{field("SSQSRQ"), field("SSQSSJ"), field("YYBZ00"), field("YYSSRQ"), field("YYSSSJ")};
    edtSSRQ00->setText(ProposedDateTime(record, proposal_, ServerNow()));
    {
        // The theatre text is set under a blocker so the textChanged handler in configureLookups
        // does not run. theatreNumber_ is then taken from SSTBH0 in the next step.
        const QSignalBlocker quiet(edtSSJH00);
        edtSSJH00->setText(field("SSJH00"));
    }
    theatreNumber_ = field("SSTBH0");
    edtSSTC00->setText(field("SSTC00"));
    // An empty grade leaves the grade box as it is instead of looking for a blank entry.
    if (!field("SSDJMC").isEmpty()) selectByText(*cmbSSDJMC, field("SSDJMC"));
    selectByText(*cmbGLDJMC, field("GLDJMC"));
    selectByText(*cmbSSKS00, field("SSKSMC"));
    selectByCode(*cmbMZKS00, field("MZKS00"));
    // Each entry pairs a staff or method field with its code column and its name column.
    // FromColumns builds the field's list from those two strings of the row.
    const std::pair<CodeNameListField*, std::pair<const char*, const char*>> lists[] = {
        {surgeons_, {"SSYS00", "SSYSXM"}},           {assistants_, {"SSZS00", "SSZSXM"}},
        {transfusionDoctors_, {"SXYS00", "SXYSXM"}}, {instrumentNurses_, {"TSHS00", "TSHSXM"}},
        {circulatingNurses_, {"GYHS00", "GYHSXM"}},  {scrubNurses_, {"XSHS00", "XSHSXM"}},
        {anaesthetists_, {"MZYS00", "MZYSXM"}},      {methods_, {"MZBH00", "MZMC00"}}};
    for (const auto& [list, columns] : lists)
        list->setList(CodeNameList::FromColumns(field(columns.first), field(columns.second)));
    edtGRQK00->setText(field("GRQK00"));
    edtBZ0000->setText(field("BZ0000"));
    edtSSJCSJ->setText(field("SSJCSJ"));
    selectByText(*cmbSSZB00, field("SSZB00"));
    selectByText(*cmbSSSD00, field("SSSD00"));
}

// Widens the period only outward to include the application date. For example, with a period of
// 05-10 to 05-12 and an application on 05-08, the start moves to 05-08 and the end stays. The list
// is then refreshed before the surgery is located.
bool TfrmSS_Ssap::ScheduleAt(qint64 surgeryNumber, const QDate& applied, const QString& theatre, const QString& table,
                             const QDateTime& start) {
    if (editMode_ == Scheduling) {
        ShowInfo(QStringLiteral("请先保存当前操作"));
        return false;
    }
    rbUnscheduled->setChecked(true);
    if (applied.isValid() && applied < dtpFrom->date()) dtpFrom->setDate(applied);
    if (applied.isValid() && applied > dtpTo->date()) dtpTo->setDate(applied);
    refreshList();
    if (!list_->locate(Value(surgeryNumber))) {
        ShowInfo(QStringLiteral("该手术不在待安排的手术中，请刷新后重试"));
        return false;
    }
    loadSelected();
    if (!browserHidden_) {
        const QSignalBlocker quiet(lvPatients);
        lvPatients->setCurrentRow(list_->currentRow());
    }
    // Scheduling mode is entered first, and the given date, theatre and table are written
    // afterwards, so whatever the schedule button fills in is replaced by the caller's values.
    TBtnScheduleClick();
    edtSSRQ00->setText(start.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    {
        const QSignalBlocker quiet(edtSSJH00);
        // The theatre text is set under a blocker, and no row is chosen in the search, so the
        // table number has to be put into theatreNumber_ directly.
        edtSSJH00->setText(theatre);
    }
    theatreNumber_ = table;
    return true;
}
