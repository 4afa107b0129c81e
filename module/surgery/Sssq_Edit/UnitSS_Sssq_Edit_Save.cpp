// Save, re-apply and the two deletions: the form gathers the values and
// shows what the writing steps answer.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/MessageDialogs.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QRegularExpression>
#include <QTime>

using platform::db::Value;

namespace {

const QString kDescriptivePrefix = QStringLiteral("(描述性)");

void showMessage(ApplicationCheck::Kind kind, const QString& message) {
    switch (kind) {
        case ApplicationCheck::Ok: break;
        case ApplicationCheck::Info: ShowInfo(message); break;
        case ApplicationCheck::Warning: ShowWarning(message); break;
        case ApplicationCheck::Error: ShowError(message); break;
    }
}

QString mainFlagOf(const QString& shown) {
    if (shown == QStringLiteral("主")) return QStringLiteral("0");
    if (shown == QStringLiteral("副")) return QStringLiteral("1");
    return {};
}

// The name to store: what the grid shows, without the mark that only the
// display puts before the names of a ward's descriptive items.
QString itemName(const platform::db::CachedDataSet& items, int row) {
    const QString shown = items.value(row, "SSMC00").asQString();
    const QString stored = items.value(row, "SSXMJC").asQString();
    return shown == kDescriptivePrefix + stored ? stored : shown;
}

}  // namespace

SurgeryApplication TfrmSS_Sssq_Edit::gatherApplication() const {
    SurgeryApplication app;
    app.mode = editMode_ == Modify ? SurgeryApplication::Modify : SurgeryApplication::Apply;
    app.surgeryNumber = surgeryNumber_;
    app.category = category_;
    app.typedNumber = edtZYHGHH->text().trimmed();
    app.admissionId = admissionId_;
    app.patientId = patientId_;
    app.patientName = edtXM0000->text();
    app.sex = edtXB0000->text();
    app.bed = edtCWH000->text().trimmed();
    app.applyingDepartment = applyingDepartment_;
    if (category_ == QLatin1String("1")) app.ward = ward_;
    app.applyingDoctor = applyingDoctor_;
    app.diagnosisCode = diagnosisCode_;
    app.diagnosisText = edtSQZD00->text().trimmed();
    app.condition = edtSQBQSM->text().trimmed();
    app.remark = edtBZ0000->text().trimmed();
    if (diagnosisAlias_) app.bodyPart = cmbBWMC00->currentText();
    app.bloodType = edtXX0000->text().trimmed();
    app.infection = edtYYX000->text().trimmed();
    // The masked field shows its separators also when nothing was typed.
    const QString requested = edtYYSSRQ->text().trimmed();
    if (requested.contains(QRegularExpression(QStringLiteral("[0-9]")))) app.requestedDateTime = requested;
    app.emergency = chkJZBZ00->isChecked();
    if (settings_.showSurgeonFields) {
        app.surgeon = surgeon_;
        app.surgeonName = surgeon_ ? edtSSYS00->text().trimmed() : QString();
        app.assistants = assistants_;
        app.anaesthesia = anaesthesia_;
        app.blood = edtBX0000->text().trimmed();
    }
    app.reappliedNumber = reappliedNumber_;
    // The orders belong to the patient of this application: the one looked
    // up, the chosen registration, or the surgery being modified.
    app.orderAdmissionId = admissionId_;
    app.orderCategory = category_;
    for (int row = 0; row < items_->rowCount(); ++row) {
        ApplicationItem item;
        item.itemId = items_->value(row, "ID0000").asInt();
        item.orderNumber = items_->value(row, "YJDJH0").asInt();
        item.mainFlag = mainFlagOf(items_->value(row, "SFZSMC").asQString());
        item.surgeryCode = items_->value(row, "SSBH00").asInt();
        item.grade = items_->value(row, "SSDJMC").asQString();
        item.name = itemName(*items_, row);
        const Value quantity = items_->value(row, "SL0000");
        item.quantity = quantity.isNull() ? 1 : quantity.asDouble();
        app.items.push_back(item);
    }
    return app;
}

void TfrmSS_Sssq_Edit::showOutcome(const WriteOutcome& outcome) {
    if (!outcome.notice.isEmpty()) ShowError(outcome.notice);
    if (outcome.ok) {
        if (!outcome.message.isEmpty()) ShowInfo(outcome.message);
        return;
    }
    if (outcome.detail.isEmpty())
        showMessage(outcome.kind, outcome.error);
    else
        ShowDatabaseError(outcome.error, outcome.detail);
}

void TfrmSS_Sssq_Edit::TBtnSaveClick() {
    if (editMode_ == Browse) return;
    grdItems->setFocus();  // ends a cell edit, so that its value is in the data set
    SurgeryApplication app = gatherApplication();
    const ApplicationCheck check = CheckApplication(app, settings_, ServerNow(), QTime::currentTime());
    if (!check.ok()) {
        showMessage(check.kind, check.message);
        return;
    }
    const WriteOutcome outcome = SaveApplication(app, settings_, SessionValues::Current());
    showOutcome(outcome);
    if (!outcome.ok) return;
    reappliedNumber_ = 0;
    refreshList(outcome.surgeryNumber);
    if (modal_) accept();
}

void TfrmSS_Sssq_Edit::TBtnReapplyClick() {
    const int row = grdList->currentRow();
    const qint64 oldNumber = selectedSurgeryNumber();
    if (oldNumber == 0) return;
    const QString refusal = ReapplyRefusal(oldNumber);
    if (!refusal.isEmpty()) {
        ShowError(refusal);
        return;
    }
    const QString number = list_->value(row, "ZYHGHH").asQString();
    const QString category = list_->value(row, "MZZYBZ").asQString();
    startApplication(category);
    reappliedNumber_ = oldNumber;
    edtZYHGHH->setText(number);
    lookUpByNumber(number, category);
}

void TfrmSS_Sssq_Edit::TBtnDeleteClick() {
    const int row = grdList->currentRow();
    const qint64 number = selectedSurgeryNumber();
    if (number == 0) return;
    const WriteOutcome outcome =
        DeleteApplication(number, list_->value(row, "SQR000").asInt(), SessionValues::Current());
    showOutcome(outcome);
    if (outcome.ok) refreshList();
}

void TfrmSS_Sssq_Edit::TBtnDeleteItemClick() {
    const int row = grdItems->currentRow();
    if (!items_ || row < 0 || items_->value(row, "YJDJH0").asInt() == 0) return;
    ApplicationItem item;
    item.itemId = items_->value(row, "ID0000").asInt();
    item.orderNumber = items_->value(row, "YJDJH0").asInt();
    item.mainFlag = mainFlagOf(items_->value(row, "SFZSMC").asQString());
    const ApplicationCheck check = CheckItemDeletion(surgeryNumber_, item, items_->rowCount());
    if (!check.ok()) {
        showMessage(check.kind, check.message);
        return;
    }
    if (!AskYesNo(QStringLiteral("删除后该记录将不存在,确定要删除吗？"))) return;
    showOutcome(DeleteItem(item.itemId));
    openItems(surgeryNumber_, edtBZ0000->text());
}
