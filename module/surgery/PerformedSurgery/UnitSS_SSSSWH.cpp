// The performed-surgery dialog's lists, loading, confirmation and entry point.

#include "module/surgery/PerformedSurgery/UnitSS_SSSSWH.h"

#include "module/common/CodeCombo.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/ModalSeam.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Selects the entry of text; a stored value the list no longer offers is
// added so that it shows and is saved back as it was.
void showInList(QComboBox& box, const QString& text) {
    // findText needs an exact match. A missing non-empty value is appended with itself as data and
    // selected. Empty text selects the first entry.
    int index = box.findText(text);
    if (index < 0 && !text.isEmpty()) {
        box.addItem(text, text);
        index = box.count() - 1;
    }
    box.setCurrentIndex(std::max(index, 0));
}

// Replaces the target's entries with the source's text and data.
void copyItems(const QComboBox& from, QComboBox& to) {
    to.clear();
    for (int i = 0; i < from.count(); ++i) to.addItem(from.itemText(i), from.itemData(i));
}

}  // namespace

// The lists are queried once, for row 0, and the other four rows copy them. Row::* member pointers
// pick which combo to copy.
void TfrmSS_SSSSWH::fillChoiceLists() {
    // The first field's list is read, the others copy it.
    const auto copyToOthers = [this](QComboBox* Row::*box) {
        for (int i = 1; i < PerformedSurgeries::kFields; ++i) copyItems(*(rows[0].*box), *(rows[i].*box));
    };
    FillCodeCombo(*rows[0].cmbSSDJMC, QStringLiteral("BM_SSDJ00"), QStringLiteral("SFYX00='1' order by SSDJBH"), true,
                  0, QStringLiteral("SSDJBH"), QStringLiteral("SSDJMC"));
    copyToOthers(&Row::cmbSSDJMC);
    const std::pair<QComboBox* Row::*, const char*> dictionaries[] = {
        {&Row::cmbQKDJMC, "切口等级"}, {&Row::cmbBWMC00, "诊断部位"}, {&Row::cmbFWMC00, "诊断方位"}};
    for (const auto& [box, name] : dictionaries) {
        FillDictionaryCombo(*(rows[0].*box), QString::fromUtf8(name));
        copyToOthers(box);
    }
}

void TfrmSS_SSSSWH::FormShow() {
    // The lists must be filled before showLoaded. Otherwise showInList would find no entries and
    // append every stored value as an extra one.
    fillChoiceLists();
    try {
        // loaded_ already holds the surgery number, and the load replaces it whole, row ids
        // included.
        loaded_ = LoadPerformedSurgeries(loaded_.surgeryNumber);
    } catch (const platform::db::DatabaseError& error) {
        ShowError(QStringLiteral("查询语句错误！错误信息") + QString::fromUtf8(error.what()));
        throw SilentAbort();
    }
    showLoaded();
}

void TfrmSS_SSSSWH::showLoaded() {
    for (int i = 0; i < PerformedSurgeries::kFields; ++i) {
        const PerformedSurgery& field = loaded_.fields[i];
        Row& row = rows[i];
        row.edtSSSSMC->setText(field.name);
        row.edtSSSSBH->setText(field.code);
        showInList(*row.cmbSSDJMC, field.grade);
        showInList(*row.cmbQKDJMC, field.incision);
        showInList(*row.cmbBWMC00, field.site);
        showInList(*row.cmbFWMC00, field.side);
    }
}

PerformedSurgeries TfrmSS_SSSSWH::Gathered() const {
    // Starts from loaded_, so the surgery number and stored row ids carry through. Only the texts
    // are replaced, untrimmed; trimming happens in filled() and the save.
    PerformedSurgeries surgeries = loaded_;
    for (int i = 0; i < PerformedSurgeries::kFields; ++i) {
        PerformedSurgery& field = surgeries.fields[i];
        const Row& row = rows[i];
        field.name = row.edtSSSSMC->text();
        field.code = row.edtSSSSBH->text();
        field.grade = row.cmbSSDJMC->currentText();
        field.incision = row.cmbQKDJMC->currentText();
        field.site = row.cmbBWMC00->currentText();
        field.side = row.cmbFWMC00->currentText();
    }
    return surgeries;
}

void TfrmSS_SSSSWH::btnOKClick() {
    const PerformedSurgeries surgeries = Gathered();
    const writing::Check check = CheckPerformedSurgeries(surgeries);
    if (!check.ok()) {
        writing::Show(check);
        return;
    }
    // Since the checks passed, an empty main field here means all five are empty. Confirming then
    // saves an all-empty set.
    if (MainPerformedSurgeryMissing(surgeries) && !AskYesNo(QStringLiteral("主实施手术未填写，要继续吗？"))) return;
    const writing::Outcome outcome = SavePerformedSurgeries(surgeries, SessionValues::Current());
    // Any refusal returns without accept, so the dialog stays open with its values.
    if (!outcome.ok) {
        writing::Show(outcome);
        return;
    }
    accept();
}

// InitializeForm comes before FormShow. If RunGuarded returns false, FormShow did not finish and
// the dialog is never shown.
bool EditPerformedSurgeries(QWidget* parent, qint64 surgeryNumber, QString* mainName) {
    TfrmSS_SSSSWH dialog(surgeryNumber, parent);
    dialog.InitializeForm();
    if (!RunGuarded([&dialog] { dialog.FormShow(); })) return false;
    if (platform::ui::execModal(dialog) != QDialog::Accepted) return false;
    // Read from the dialog after it was accepted; trimmed, so a blank name gives an empty string.
    if (mainName) *mainName = dialog.rows[0].edtSSSSMC->text().trimmed();
    return true;
}
