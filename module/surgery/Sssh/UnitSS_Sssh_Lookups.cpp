// The look-ups of the application panel, the two ";" lists and the item
// grid's surgery search.

#include "module/surgery/Sssh/UnitSS_Sssh.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/ModuleState.h"
#include "module/framework/QueryFunctions.h"
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QLineEdit>

// Run once while the panel is set up: the staff, diagnosis and anaesthesia look-ups get their
// sources, the grid's grade pick list and the isolation-level combo are filled, and each look-up's
// choices are connected to values_ or to a code/name list field.
void TfrmSS_Sssh::connectLookups() {
    // The three edits all search doctors; edtSSZSSearch is the search edit behind the assistants
    // list field made below.
    for (TInputEditBDE* staff : {edtSQYS00, edtSSYS00, edtSSZSSearch}) UseStaffSearch(*staff, StaffSource::Doctors);
    UseDiagnosisSearch(*edtSQZD00, DiagnosisSource::Icd);
    UseAnaesthesiaMethodSearch(*edtMZSearch);
    FillGradePickList(*grdItems);
    cmbGLDJMC->clear();
    // The blank first entry lets the isolation level stay unset: gatherSurgery takes currentText,
    // which is then empty.
    cmbGLDJMC->addItem(QString());
    auto levels = OpenNewQuery(QStringLiteral("select gldjbh,gldjmc from bm_gldj00 order by gldjbh"));
    // Each entry shows GLDJMC and keeps GLDJBH as its item data, in GLDJBH order.
    for (; !levels->eof(); levels->next()) cmbGLDJMC->addItem(levels->asString("GLDJMC"), levels->asString("GLDJBH"));

    connect(edtSQYS00, &TInputEditBDE::rowChosen, this,
            [this] { values_.applyingDoctor = edtSQYS00->ChosenValue(QStringLiteral("ygbh00")).toLongLong(); });
    connect(edtSSYS00, &TInputEditBDE::rowChosen, this,
            [this] { values_.surgeon = edtSSYS00->ChosenValue(QStringLiteral("ygbh00")).toLongLong(); });
    connect(edtSQZD00, &TInputEditBDE::rowChosen, this, [this] {
        values_.diagnosisCode = edtSQZD00->ChosenValue(QStringLiteral("ICD900"));
        values_.diagnosisName = edtSQZD00->ChosenValue(QStringLiteral("JBMC00"));
    });
    // A cleared look-up no longer names anybody.
    connect(edtSQYS00, &QLineEdit::textChanged, this, [this](const QString& text) {
        // applyingDoctor is a plain number, so a cleared edit stores 0; surgeon below is optional
        // and is reset instead, and gatherSurgery then writes no surgeon name.
        if (text.isEmpty()) values_.applyingDoctor = 0;
    });
    connect(edtSSYS00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) values_.surgeon.reset();
    });
    // Codes come from the ygbh00 column of each chosen row and names from zwxm00; gatherSurgery
    // reads its list().
    assistantsField_ =
        new CodeNameListField(*edtSSZSXM, *edtSSZSSearch, QStringLiteral("ygbh00"), QStringLiteral("zwxm00"), this);
    anaesthesiaField_ =
        new CodeNameListField(*edtMZMC00, *edtMZSearch, QStringLiteral("mzbh00"), QStringLiteral("mzmc00"), this);
    // The surgeries offered are those of the applying department's charge level.
    itemSearch->beforeSearch = [this](int, TInputEditBDE& search) {
        // With no current row in list_, or a row whose SQKS00 is null, the value is null and the
        // session's department chooses the surgeries offered.
        const platform::db::Value department =
            list_->currentRow() < 0 ? platform::db::Value() : list_->current("SQKS00");
        UseSurgerySearch(search, department.isNull() ? Session().DepartmentId : department.asInt());
    };
    itemSearch->fill = [this](int row, const TInputEditBDE& search) { FillItemRowFromSearch(*grdItems, row, search); };
}
