// The look-ups of the application panel, the two ";" lists with their
// search boxes, the item grid's surgery search and the keys of the fields.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using platform::db::Value;

// Gives the three staff look-ups the doctors' search and picks the diagnosis source from
// diagnosisAlias_, so it has to run before any of these edits is searched.
void TfrmSS_Sssq_Edit::configureLookups() {
    for (TInputEditBDE* staff : {edtSQYS00, edtSSYS00, edtSSZSSearch}) UseStaffSearch(*staff, StaffSource::Doctors);
    // With diagnosisAlias_ set, diagnoses are searched among aliases. The same flag makes
    // fillChoiceLists load the body part list.
    UseDiagnosisSearch(*edtSQZD00, diagnosisAlias_ ? DiagnosisSource::Aliases : DiagnosisSource::Dictionary);
    UseAnaesthesiaMethodSearch(*edtMZSearch);
    UseInfectionSearch(*edtYYX000);
}

void TfrmSS_Sssq_Edit::fillChoiceLists() {
    if (diagnosisAlias_) {
        // Clearing first lets the list be refilled without duplicates. Each entry shows MC0000 and
        // carries BH0000 as its item data.
        cmbBWMC00->clear();
        auto parts = OpenNewQuery(QStringLiteral("select bh0000,MC0000 from bm_TYZD00 where ZDMC00='部位名称'"
                                                 "  and YXBZ00='1' order by bh0000"));
        for (; !parts->eof(); parts->next()) cmbBWMC00->addItem(parts->asString("MC0000"), parts->asString("BH0000"));
        // Selects the first body part when there is one. With no rows the combo stays empty at
        // index -1.
        if (cmbBWMC00->count() > 0) cmbBWMC00->setCurrentIndex(0);
    }
    FillGradePickList(*grdItems);
}

void TfrmSS_Sssq_Edit::fillItemRow(int row, const TInputEditBDE& search) {
    FillItemRowFromSearch(*grdItems, row, search);
    // Whatever the search filled, a new item row starts with a quantity of 1.
    grdItems->setValue(row, QStringLiteral("SL0000"), Value(1));
}

void TfrmSS_Sssq_Edit::connectLookups() {
    // A chosen row stores the staff number (ygbh00) or disease code (JBBH00) in values_. Retyping
    // the text without choosing a row keeps the earlier code.
    connect(edtSQYS00, &TInputEditBDE::rowChosen, this,
            [this] { values_.applyingDoctor = edtSQYS00->ChosenValue(QStringLiteral("ygbh00")).toLongLong(); });
    connect(edtSSYS00, &TInputEditBDE::rowChosen, this,
            [this] { values_.surgeon = edtSSYS00->ChosenValue(QStringLiteral("ygbh00")).toLongLong(); });
    connect(edtSQZD00, &TInputEditBDE::rowChosen, this,
            [this] { values_.diagnosisCode = edtSQZD00->ChosenValue(QStringLiteral("JBBH00")); });
    // A cleared look-up no longer names anybody.
    connect(edtSQYS00, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The applying doctor becomes 0, while the surgeon below is reset to no value.
        if (text.isEmpty()) values_.applyingDoctor = 0;
    });
    connect(edtSSYS00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) values_.surgeon.reset();
    });
    connect(edtSQZD00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) values_.diagnosisCode.clear();
    });
    // Each field pairs a text edit holding the list with a search edit, and takes its code and
    // name from the given columns. Both fields get the form as parent.
    assistantsField_ = new CodeNameListField(*edtSSZSXM, *edtSSZSSearch, QStringLiteral("ygbh00"),
                                             QStringLiteral("zwxm00"), this);
    anaesthesiaField_ = new CodeNameListField(*edtMZMC00, *edtMZSearch, QStringLiteral("mzbh00"),
                                              QStringLiteral("mzmc00"), this);
    // The surgeries offered are those of the applying department's charge level.
    itemSearch->beforeSearch = [this](int, TInputEditBDE& search) {
        UseSurgerySearch(search, values_.applyingDepartment.value_or(Session().DepartmentId));
    };
    // New item rows are filled through fillItemRow, which also sets their quantity.
    itemSearch->fill = [this](int row, const TInputEditBDE& search) { fillItemRow(row, search); };
}

bool TfrmSS_Sssq_Edit::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are examined. Every other event goes to the base form's filter unchanged.
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    bool handled = false;
    RunGuarded([&] {
        if (watched == edtZYHGHH && enter) {
            edtZYHGHHKeyEnter();
            handled = true;
        } else if (watched == edtYYX000 && key.key() == Qt::Key_Space) {
            edtYYX000->OpenSearch({});
            handled = true;
        } else if (enter) {
            // Enter moves through the application panel like Tab.
            focusNextChild();
            handled = true;
        }
    });
    // Keys this filter did not handle still reach the base form's filter.
    return handled || TBaseDLLForm::eventFilter(watched, event);
}
