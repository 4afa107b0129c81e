// Save, the two deletions and the special print: the form gathers the
// values and shows what the writing steps answer.

#include "module/framework/DatabaseShortcuts.h"
#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/RequiredInputs.h"
#include "module/framework/MessageDialogs.h"
#include "module/printing/GridPrinting.h"
#include "module/surgery/SurgeryItems/SurgeryDeletion.h"
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace {

// The key is the box's item data as text. No data gives no key, and text that is not a number
// gives 0, by QString::toLongLong.
std::optional<qint64> chosenKey(const QComboBox& box) {
    const QString key = box.currentData().toString();
    if (key.isEmpty()) return std::nullopt;
    return key.toLongLong();
}

// ItemOfRow's result is extended with the trimmed incision class and healing grade, and its name
// is trimmed.
SurgeryItem itemOf(const platform::db::CachedDataSet& items, int row) {
    SurgeryItem item = ItemOfRow(items, row);
    item.name = item.name.trimmed();
    item.incisionClass = items.value(row, "QKDJMC").asQString().trimmed();
    item.healingGrade = items.value(row, "YHDJMC").asQString().trimmed();
    return item;
}

}  // namespace

SurgeryRegistration TfrmSs_Shdj_Edit::gatherRegistration() const {
    SurgeryRegistration r;
    // A new registration always carries surgery number 0, whatever surgeryNumber_ holds.
    r.surgeryNumber = editMode_ == New ? 0 : surgeryNumber_;
    r.listedState = listedState_;
    r.category = category_;
    r.number = edtNumber->text().trimmed();
    r.patientId = patientId_;
    r.stayId = stayId_;
    r.applyingDepartment = applyingDepartment_;
    r.name = edtXM0000->text();
    r.sex = edtXB0000->text();
    // The code is dropped when the diagnosis text is blank, so a stale code is never saved without
    // text.
    r.preDiagnosisCode = edtSQZDMC->text().trimmed().isEmpty() ? QString() : preDiagnosisCode_;
    r.preDiagnosis = edtSQZDMC->text().trimmed();
    r.preCondition = edtSQBQSM->text().trimmed();
    r.postDiagnosis = edtSHZD00->text().trimmed();
    r.postCondition = edtSHBQSM->text().trimmed();
    r.remark = edtBZ0000->text().trimmed();
    r.nurseShiftChange = chkHSHBBZ->isChecked();
    r.start = edtStart->text();
    r.end = edtEnd->text();
    r.theatre = edtSSJH00->text().trimmed();
    r.tableNumber = theatreNumber_;
    r.tableOrder = edtSSTC00->text().trimmed();
    r.surgeryDepartment = chosenKey(*cmbSSKS00);
    r.isolation = cmbGLDJMC->currentText();
    r.type = cmbSSLXMC->currentText();
    r.grade = cmbSSDJMC->currentText();
    r.surgeons = surgeons_->list();
    r.assistants = assistants_->list();
    r.transfusionDoctors = transfusionDoctors_->list();
    r.scrubNurses = scrubNurses_->list();
    r.circulatingNurses = circulatingNurses_->list();
    r.anaesthetists = anaesthetists_->list();
    r.anaesthesiaMethods = methods_->list();
    r.anaesthesiaDepartment = chosenKey(*cmbMZKS00);
    r.transfusion = edtSXL000->text();
    r.bloodLoss = edtCXL000->text();
    r.totalInput = edtZRL000->text();
    r.totalOutput = edtZCL000->text();
    r.satisfaction = cmbMZMYMC->currentText();
    r.smoothness = cmbSSSLMC->currentText();
    const platform::db::CachedDataSet& items = items_->data();
    for (int row = 0; row < items.rowCount(); ++row) r.items.push_back(itemOf(items, row));
    return r;
}

void TfrmSs_Shdj_Edit::TBtnSaveClick() {
    if (editMode_ == Browse) return;
    grdItems->setFocus();  // ends a cell edit, so that its value is in the data set
    SurgeryRegistration registration = gatherRegistration();
    const QDateTime now = ServerNow();
    // The admission is looked up only for inpatients with a patient id, and the check gets nothing
    // otherwise.
    const std::optional<QDateTime> admission = registration.category == QLatin1String("1") && registration.patientId
                                                   ? AdmissionOf(registration.patientId, registration.stayId)
                                                   : std::nullopt;
    const writing::Check check = CheckRegistration(registration, settings_, now, admission);
    // The grid's rows are reduced to the gathered items before the check result is looked at, so
    // this happens even when the save is refused.
    KeepOnlyRows(*grdItems, items_->data(), registration.items);
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    // Required inputs are checked only after the registration check has passed.
    const QString missing = CheckRequiredInputs(*this);
    if (!missing.isEmpty()) {
        ShowInfo(missing + QStringLiteral("  不能为空，请重新输入!"));
        return;
    }
    // Each loaded item id that no longer appears among the items, and is not already listed as
    // removed, is added to removedItems once.
    for (const qint64 loaded : loadedItems_) {
        const bool kept = std::any_of(registration.items.begin(), registration.items.end(),
                                      [&](const SurgeryItem& item) { return item.itemId == loaded; });
        const bool listed = std::find(registration.removedItems.begin(), registration.removedItems.end(), loaded)
                            != registration.removedItems.end();
        if (!kept && !listed) registration.removedItems.push_back(loaded);
    }
    const writing::Outcome outcome = RegisterSurgery(registration, settings_, SessionValues::Current(), now);
    writing::Show(outcome);
    if (!outcome.ok) return;
    // Grid changes are committed, and the default grades reset, only after the write reports
    // success.
    items_->data().commitUpdates();
    resetDefaultGrades();
    setEditMode(Browse);
    // The surgery number passed is the one registration holds after RegisterSurgery.
    reselect(registration.surgeryNumber);
}

// After a save the list is read again and the surgery selected where it now
// is; a registered one has left the list of those waiting.
void TfrmSs_Shdj_Edit::reselect(qint64 surgeryNumber) {
    refreshList();
    // If the surgery is not in the reopened list, the panels keep what refreshList loaded.
    if (list_->locate(platform::db::Value(surgeryNumber))) {
        loadSelected();
        // The browser's signals are blocked while its row is moved to match the list.
        const QSignalBlocker quiet(lvPatients);
        lvPatients->setCurrentRow(list_->currentRow());
    }
}

void TfrmSs_Shdj_Edit::TBtnDeleteClick() {
    // Nothing is deleted before a surgery is loaded.
    if (surgeryNumber_ == 0) return;
    // itemsFocusedLast_ decides whether Delete removes the current item or the whole surgery.
    if (itemsFocusedLast_) deleteItem();
    else deleteSurgery();
}

void TfrmSs_Shdj_Edit::deleteItem() {
    const int row = items_->currentRow();
    if (row < 0) return;
    const SurgeryItem item = itemOf(items_->data(), row);
    const writing::Check check = CheckListedItemDeletion(surgeryNumber_, item, items_->rowCount());
    if (!check.ok()) {
        // A refusal with an empty message returns silently.
        if (!check.message.isEmpty()) writing::Show(check);
        return;
    }
    if (!AskYesNo(QStringLiteral("真的要删除该手术吗?"))) return;
    writing::Show(DeleteListedItem(surgeryNumber_, listedState_, item.itemId));
    // The items are reread, which also resets loadedItems_ for the next save.
    openItems(surgeryNumber_);
}

void TfrmSs_Shdj_Edit::deleteSurgery() {
    const writing::Check check = CheckRegistrationDeletion(surgeryNumber_, settings_, SessionValues::Current());
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    if (!AskYesNo(QStringLiteral("删除后该记录将不存在,确定要删除吗？"))) return;
    writing::Show(DeleteSurgery(surgeryNumber_, listedState_, SessionValues::Current()));
    // The list is reread and the form returns to Browse whatever the deletion step reported.
    refreshList();
    setEditMode(Browse);
}

void TfrmSs_Shdj_Edit::TBtnPrintClick() {
    const auto ymd = [](const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); };
    // The range is ordered, so pickers set the wrong way round still print from the earlier date
    // to the later one.
    const QDate from = std::min(dtpFrom->date(), dtpTo->date());
    const QDate to = std::max(dtpFrom->date(), dtpTo->date());
    PrintDataGrid(*grdList, QStringLiteral("术后登记"),
                  QStringLiteral("查询日期:") + ymd(from) + QStringLiteral(" 至 ") + ymd(to),
                  QStringLiteral("制表日期:") + ymd(ServerNow().date()));
}
