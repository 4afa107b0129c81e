// Save, the two deletions and the approval: the form gathers the values
// and shows what the writing steps answer.

#include "module/framework/DatabaseShortcuts.h"
#include "module/surgery/Sssh/UnitSS_Sssh.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/framework/MessageDialogs.h"
#include "module/surgery/SurgeryItems/SurgeryDeletion.h"
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>

using platform::db::Value;

namespace {

// The save and the item deletion both read grid rows through here, so item names reach the writing
// steps trimmed.
SurgeryItem itemOf(const platform::db::CachedDataSet& items, int row) {
    SurgeryItem item = ItemOfRow(items, row);
    item.name = item.name.trimmed();
    return item;
}

}  // namespace

// The values loaded with the surgery, with what the visible fields now hold
// over them: the hidden infection panel keeps what was loaded.
AuditedSurgery TfrmSS_Sssh::gatherSurgery() const {
    AuditedSurgery s = values_;
    s.diagnosisText = edtSQZD00->text().trimmed();
    s.condition = memSQBQSM->toPlainText().trimmed();
    s.remark = edtBZ0000->text().trimmed();
    const QString requested = edtYYSSRQ->text().trimmed();
    // A date field that holds only its mask's separators and blanks has no digit and becomes
    // empty, which the checks treat as no requested date.
    s.requestedDateTime = requested.contains(QRegularExpression(QStringLiteral("[0-9]"))) ? requested : QString();
    // The first entry of cmbJZBZ00 is the emergency one; any other index counts as not emergency.
    s.emergency = cmbJZBZ00->currentIndex() == 0;
    // A name is only kept while a surgeon code is held; clearing the surgeon look-up resets the
    // code, so its leftover text is not written.
    s.surgeonName = s.surgeon ? edtSSYS00->text().trimmed() : QString();
    s.assistants = assistantsField_->list();
    s.anaesthesia = anaesthesiaField_->list();
    s.isolation = cmbGLDJMC->currentText();
    // Panels hidden from the form leave the values loaded into values_ untouched.
    if (pnlInfection->isVisibleTo(this)) {
        s.infection = cmbGRQK00->currentText();
        s.duration = edtSSJCSJ->text().trimmed();
        s.tableOrder = edtSSTC00->text().trimmed();
    }
    if (pnlTheatre->isVisibleTo(this)) s.theatre = edtSSJH00->text().trimmed();
    const platform::db::CachedDataSet& items = items_->data();
    for (int row = 0; row < items.rowCount(); ++row) s.items.push_back(itemOf(items, row));
    return s;
}

void TfrmSS_Sssh::TBtnSaveClick() {
    if (editMode_ != Modify) return;
    grdItems->setFocus();  // ends a cell edit, so that its value is in the data set
    AuditedSurgery surgery = gatherSurgery();
    // CheckAudit may drop item rows from surgery.items. KeepOnlyRows runs before the result is
    // looked at, so the grid shows the same rows even when the save is refused.
    const writing::Check check = CheckAudit(surgery, settings_, ServerNow());
    KeepOnlyRows(*grdItems, items_->data(), surgery.items);
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    // A loaded item id that no gathered row still carries goes to removedItems; for example,
    // loaded {11, 12} with only 11 in the grid gives removedItems {12}.
    for (const qint64 loaded : loadedItems_) {
        const bool kept = std::any_of(surgery.items.begin(), surgery.items.end(),
                                      [&](const SurgeryItem& item) { return item.itemId == loaded; });
        if (!kept) surgery.removedItems.push_back(loaded);
    }
    const writing::Outcome outcome = SaveAudit(surgery);
    writing::Show(outcome);
    if (!outcome.ok) return;
    // Pending grid changes are only accepted after a successful save, so a failed save leaves them
    // in the grid to retry.
    items_->data().commitUpdates();
    refreshList(surgery.surgeryNumber);
}

void TfrmSS_Sssh::TBtnDeleteClick() {
    // A surgeryNumber of 0 means no surgery is loaded, so there is nothing to delete.
    if (values_.surgeryNumber == 0) return;
    // Whichever of the item grid or the form last had focus decides between deleting one item and
    // deleting the whole surgery.
    if (itemsFocusedLast_) deleteItem();
    else deleteSurgery();
}

void TfrmSS_Sssh::deleteItem() {
    const int row = items_->currentRow();
    if (row < 0) return;
    const SurgeryItem item = itemOf(items_->data(), row);
    const writing::Check check = CheckListedItemDeletion(values_.surgeryNumber, item, items_->rowCount());
    if (!check.ok()) {
        // A refusal that carries no message ends the deletion silently.
        if (!check.message.isEmpty()) writing::Show(check);
        return;
    }
    if (!AskYesNo(QStringLiteral("真的要删除该手术吗?"))) return;
    writing::Show(DeleteListedItem(values_.surgeryNumber, values_.listedState, item.itemId));
    // The items are reloaded whatever the deletion answered, so the grid shows what the database
    // now holds.
    openItems(values_.surgeryNumber);
}

void TfrmSS_Sssh::deleteSurgery() {
    if (!AskYesNo(QStringLiteral("删除后该记录将不存在,确定要删除吗？"))) return;
    writing::Show(DeleteSurgery(values_.surgeryNumber, values_.listedState, SessionValues::Current()));
    refreshList();
}

void TfrmSS_Sssh::TBtnApproveClick() {
    if (values_.surgeryNumber == 0) return;
    // The approval check reads surgeon and anaesthesia from the list's current row, that is, what
    // was last saved, not from the edit fields.
    const writing::Check check =
        CheckApproval(list_->current("SSYS00"), list_->current("MZBH00").asQString(), settings_);
    if (!check.ok()) {
        writing::Show(check);
        // Only an Error moves focus to the anaesthesia field; other refusals just show their
        // message.
        if (check.kind == writing::Check::Error) FocusControl(*this, edtMZMC00);
        return;
    }
    writing::Show(ApproveSurgery(values_.surgeryNumber, values_.admissionId, SessionValues::Current()));
    refreshList(values_.surgeryNumber);
}
