// Saving in both modes and deleting an analgesia row: the form gathers the
// values and shows what the writing steps answer.

#include "module/surgery/Mzap/UnitSS_Mzap.h"

#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using platform::db::Value;

namespace {

// A null value stays absent instead of becoming 0.
std::optional<qint64> numberOrNone(const Value& value) {
    if (value.isNull()) return std::nullopt;
    return value.asInt();
}

}  // namespace

// Example: loaded ids 5 and 7, the user deletes row 7 and adds a row. The analgesia ids are then 5
// and 0, since a new row's null id gives 0, and removedAnalgesia is 7. An empty department code
// leaves values.department unset.
AnaesthesiaValues TfrmSS_Mzap::gatherValues() const {
    AnaesthesiaValues values;
    values.surgeryNumber = surgeryNumber_;
    values.anaesthetists = anaesthetists_->list();
    values.methods = methods_->list();
    const QString department = cmbMZKS00->currentData().toString();
    if (!department.isEmpty()) values.department = department.toLongLong();
    const platform::db::CachedDataSet& rows = analgesia_->data();
    for (int row = 0; row < rows.rowCount(); ++row) {
        AnalgesiaRow analgesia;
        analgesia.id = rows.value(row, "ID0000").isNull() ? 0 : rows.value(row, "ID0000").asInt();
        analgesia.doctor = numberOrNone(rows.value(row, "YS0000"));
        analgesia.doctorName = rows.value(row, "YSXM00").asQString();
        analgesia.methodName = rows.value(row, "ZTMC00").asQString();
        // The code is looked up by the chosen name, falling back to the row's stored ZTBH00 when
        // the name is not in methodCodes_. A row without a method name sends no code.
        analgesia.method = methodCodes_.value(analgesia.methodName, rows.value(row, "ZTBH00").asQString());
        if (analgesia.methodName.isEmpty()) analgesia.method.clear();
        analgesia.department = numberOrNone(rows.value(row, "KSBH00"));
        values.analgesia.push_back(analgesia);
    }
    for (const qint64 loaded : loadedAnalgesia_) {
        const bool kept = std::any_of(values.analgesia.begin(), values.analgesia.end(),
                                      [&](const AnalgesiaRow& row) { return row.id == loaded; });
        if (!kept) values.removedAnalgesia.push_back(loaded);
    }
    return values;
}

AnaesthesiaPatient TfrmSS_Mzap::gatherPatient() const {
    AnaesthesiaPatient patient;
    patient.category = rbOutpatient->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    patient.typedNumber = edtZYHGHH->text().trimmed();
    patient.name = patientName_;
    patient.date = dtpSSRQ00->date();
    return patient;
}

// Arrange saves with ArrangeAnaesthesia; otherwise (a new record) AddAnaesthesiaRecord also gets
// the patient and session. The outcome is shown either way. On failure the grid's pending changes
// stay uncommitted, so the user can correct them and save again.
void TfrmSS_Mzap::TBtnSaveClick() {
    if (editMode_ == Browse) return;
    grdAnalgesia->setFocus();  // ends a cell edit, so that its value is in the data set
    const AnaesthesiaValues values = gatherValues();
    const writing::Outcome outcome = editMode_ == Arrange
                                         ? ArrangeAnaesthesia(values)
                                         : AddAnaesthesiaRecord(values, gatherPatient(), SessionValues::Current());
    writing::Show(outcome);
    if (!outcome.ok) return;
    analgesia_->data().commitUpdates();
    // Only an arranged surgery is re-selected; a new record passes 0.
    afterSave(editMode_ == Arrange ? values.surgeryNumber : 0);
}

// With the Login.ini switch on, the arranged surgeries are shown and the
// saved one selected. A new anaesthesia-only record has no state, so no
// list shows it: there is nothing to select.
void TfrmSS_Mzap::afterSave(qint64 surgeryNumber) {
    setEditMode(Browse);
    if (jumpToArranged_) TBtnArranged->setChecked(true);
    // Runs whether or not the switch checked the button.
    TBtnArrangedClick();
    if (surgeryNumber != 0 && list_->locate(Value(surgeryNumber))) loadSelected();
}

// Works only in Browse, on a current analgesia row with a stored id. An unsaved row has a null id
// and is ignored.
void TfrmSS_Mzap::TBtnDeleteClick() {
    const int row = analgesia_->currentRow();
    if (editMode_ != Browse || row < 0) return;
    const Value id = analgesia_->current("ID0000");
    if (id.isNull()) return;
    if (!AskYesNo(QStringLiteral("真的要删除该镇痛方法吗？"))) return;
    const writing::Outcome outcome = DeleteAnalgesiaRow(id.asInt());
    writing::Show(outcome);
    // Copied first, because refreshList calls loadSelected, which sets surgeryNumber_ to whatever
    // row becomes current. The list is refreshed whatever the outcome.
    const qint64 surgery = surgeryNumber_;
    refreshList();
    if (surgery != 0 && list_->locate(Value(surgery))) loadSelected();
}
