// Save, re-apply and the two deletions: the form gathers the values and
// shows what the writing steps answer.

#include "module/framework/DatabaseShortcuts.h"
#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/framework/MessageDialogs.h"
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTime>

using platform::db::Value;

namespace {

ApplicationItem itemOf(const platform::db::CachedDataSet& items, int row, bool descriptive) {
    ApplicationItem item = ItemOfRow(items, row);
    item.name = StoredItemName(item.name, descriptive);
    const Value quantity = items.value(row, "SL0000");
    item.quantity = quantity.isNull() ? 1 : quantity.asDouble();
    return item;
}

}  // namespace

// The values loaded with the application, with what the visible fields now
// hold over them; a hidden field (the surgeon panel by default) keeps its
// loaded value, so a save writes back what the user could not see.
SurgeryApplication TfrmSS_Sssq_Edit::gatherApplication() const {
    SurgeryApplication app = values_;
    const auto shown = [this](const QWidget* field) { return field->isVisibleTo(this); };
    app.mode = editMode_ == Modify ? SurgeryApplication::Modify : SurgeryApplication::Apply;
    app.typedNumber = edtZYHGHH->text().trimmed();
    if (app.category != QLatin1String("1")) app.ward.reset();
    if (shown(edtCWH000)) app.bed = edtCWH000->text().trimmed();
    if (shown(edtXX0000)) app.bloodType = edtXX0000->text().trimmed();
    app.diagnosisText = edtSQZD00->text().trimmed();
    app.condition = edtSQBQSM->text().trimmed();
    app.remark = edtBZ0000->text().trimmed();
    if (shown(cmbBWMC00)) app.bodyPart = cmbBWMC00->currentText();
    // The masked field shows its separators also when nothing was typed.
    const QString requested = edtYYSSRQ->text().trimmed();
    app.requestedDateTime =
        requested.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? requested : QString();
    app.emergency = chkJZBZ00->isChecked();
    if (shown(pnlSurgeon)) {
        app.surgeonName = app.surgeon ? edtSSYS00->text().trimmed() : QString();
        app.assistants = assistantsField_->list();
        app.anaesthesia = anaesthesiaField_->list();
        app.blood = edtBX0000->text().trimmed();
        app.infection = edtYYX000->text().trimmed();
    }
    // The orders belong to the patient of this application: the one looked
    // up, the chosen registration, or the surgery being modified.
    app.orderAdmissionId = app.admissionId;
    app.orderCategory = app.category;
    const platform::db::CachedDataSet& items = items_->data();
    for (int row = 0; row < items.rowCount(); ++row) app.items.push_back(itemOf(items, row, descriptiveItems_));
    return app;
}

void TfrmSS_Sssq_Edit::TBtnSaveClick() {
    if (editMode_ == Browse) return;
    grdItems->setFocus();  // ends a cell edit, so that its value is in the data set
    SurgeryApplication app = gatherApplication();
    if (const ApplicationCheck flags = CheckItemFlags(app); !flags.ok()) {
        writing::Show(flags);
        return;
    }
    const ApplicationCheck check = CheckApplication(app, settings_, ServerNow(), QTime::currentTime());
    KeepOnlyRows(*grdItems, items_->data(), app.items);
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    const WriteOutcome outcome = SaveApplication(app, settings_, SessionValues::Current());
    writing::Show(outcome);
    if (!outcome.ok) return;
    refreshList(outcome.surgeryNumber);
    if (modal_) accept();
}

void TfrmSS_Sssq_Edit::TBtnReapplyClick() {
    const qint64 oldNumber = selectedSurgeryNumber();
    if (oldNumber == 0) return;
    const QString refusal = ReapplyRefusal(oldNumber);
    if (!refusal.isEmpty()) {
        ShowError(refusal);
        return;
    }
    const QString number = list_->current("ZYHGHH").asQString();
    const QString category = list_->current("MZZYBZ").asQString();
    startApplication(category);
    values_.reappliedNumber = oldNumber;
    edtZYHGHH->setText(number);
    lookUpByNumber(number, category);
}

void TfrmSS_Sssq_Edit::TBtnDeleteClick() {
    const qint64 number = selectedSurgeryNumber();
    if (number == 0) return;
    const WriteOutcome outcome = DeleteApplication(number, list_->current("SQR000").asInt(), SessionValues::Current());
    writing::Show(outcome);
    if (outcome.ok) refreshList();
}

void TfrmSS_Sssq_Edit::TBtnDeleteItemClick() {
    const int row = items_->currentRow();
    if (row < 0 || items_->current("YJDJH0").asInt() == 0) return;
    const ApplicationItem item = itemOf(items_->data(), row, descriptiveItems_);
    ApplicationCheck check = CheckItemDeletion(values_.surgeryNumber, item, items_->rowCount());
    if (check.ok()) check = CheckItemOrderDepartment(item, SessionValues::Current());
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    if (!AskYesNo(QStringLiteral("删除后该记录将不存在,确定要删除吗？"))) return;
    writing::Show(DeleteItem(item.itemId));
    openItems(values_.surgeryNumber, values_.remark);
}
