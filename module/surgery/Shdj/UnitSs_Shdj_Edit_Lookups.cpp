// The registration panel's look-ups, its drop-downs, the staff lists with
// their one search box, the item grid's searches and grades, and the keys.

#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"

#include "module/common/CodeCombo.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/ModuleState.h"
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

using platform::db::Value;

void TfrmSs_Shdj_Edit::configureLookups() {
    UseDiagnosisSearch(*edtSQZDMC, DiagnosisSource::Registration);
    UseDiagnosisSearch(*edtSHZD00, DiagnosisSource::Registration);
    UseTheatreSearch(*edtSSJH00);
    UseAnaesthesiaMethodSearch(*edtMethodSearch);
    // Every staff field shares the one edtStaffSearch box. Its beforeSearch sets doctors or nurses
    // just before each search, so the same box serves all six lists. Every field is kept in
    // listFields_.
    const auto staff = [this](QLineEdit* display, StaffSource source) {
        auto* field =
            new CodeNameListField(*display, *edtStaffSearch, QStringLiteral("ygbh00"), QStringLiteral("zwxm00"), this);
        field->beforeSearch = [source](TInputEditBDE& search) { UseStaffSearch(search, source); };
        listFields_.push_back(field);
        return field;
    };
    surgeons_ = staff(edtSSYSXM, StaffSource::Doctors);
    assistants_ = staff(edtSSZSXM, StaffSource::Doctors);
    transfusionDoctors_ = staff(edtSXYSXM, StaffSource::Doctors);
    scrubNurses_ = staff(edtTSHSXM, StaffSource::Nurses);
    circulatingNurses_ = staff(edtGYHSXM, StaffSource::Nurses);
    anaesthetists_ = staff(edtMZYSXM, StaffSource::Doctors);
    // The anaesthesia methods use their own search box, edtMethodSearch, with no per-search
    // source.
    methods_ =
        new CodeNameListField(*edtMZMC00, *edtMethodSearch, QStringLiteral("mzbh00"), QStringLiteral("mzmc00"), this);
    listFields_.push_back(methods_);
    // The pre-operative code is the chosen diagnosis's; typed text has none.
    connect(edtSQZDMC, &TInputEditBDE::rowChosen, this,
            [this] { preDiagnosisCode_ = edtSQZDMC->ChosenValue(QStringLiteral("icd100")); });
    // Typing invalidates the code of an earlier pick.
    connect(edtSQZDMC, &QLineEdit::textEdited, this, [this] { preDiagnosisCode_.clear(); });
    // One pick gives the theatre's name and its table number.
    connect(edtSSJH00, &TInputEditBDE::rowChosen, this,
            [this] { theatreNumber_ = edtSSJH00->ChosenValue(QStringLiteral("sstbh0")); });
    // Only an emptied field clears the table number; edited non-empty text keeps the last pick's
    // number.
    connect(edtSSJH00, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty()) theatreNumber_.clear();
    });
    itemSearch->beforeSearch = [this](int, TInputEditBDE& search) {
        // Searches use the applying department of the patient found, falling back to the session's
        // department while none is set.
        UseSurgerySearch(search, applyingDepartment_.value_or(Session().DepartmentId));
    };
    // With default grades the grade is the row's, not the dictionary's, and
    // the choice moves on past it to the incision class.
    itemSearch->fill = [this](int row, const TInputEditBDE& search) {
        // The grade is read before the fill, which may overwrite it, so it can be put back
        // afterwards.
        const Value grade = grdItems->value(row, QStringLiteral("SSDJMC"));
        FillItemRowFromSearch(*grdItems, row, search);
        if (defaultGrades_) grdItems->setValue(row, QStringLiteral("SSDJMC"), grade);
        grdItems->moveToNextEditableCell();
        if (defaultGrades_) grdItems->moveToNextEditableCell();
    };
}

void TfrmSs_Shdj_Edit::fillChoiceLists() {
    // With a blank entry the box is filled passing 0 as the selection argument, without one it
    // passes -1.
    const auto fill = [](QComboBox& box, const char* table, bool blank, const char* key, const char* name) {
        FillCodeCombo(box, QString::fromLatin1(table), {}, blank, blank ? 0 : -1, QString::fromLatin1(key),
                      QString::fromLatin1(name));
    };
    fill(*cmbGLDJMC, "bm_gldj00", true, "gldjbh", "gldjmc");
    fill(*cmbSSLXMC, "bm_sslx00", false, "sslxbh", "sslxmc");
    fill(*cmbMZMYMC, "bm_mzmy00", true, "mzmybh", "mzmymc");
    fill(*cmbSSSLMC, "bm_sssl00", true, "ssslbh", "ssslmc");
    fill(*cmbMZKS00, "vw_bm_mzbm00", true, "bmbh00", "bmmc00");
    fill(*cmbSSKS00, "vw_bm_ssbm00", false, "bmbh00", "bmmc00");
    fill(*cmbSSDJMC, "bm_ssdj00", false, "ssdjbh", "ssdjmc");
    FillGradePickList(*grdItems);
    FillPickList(*grdItems, QStringLiteral("QKDJMC"), QStringLiteral("select qkdjmc from bm_qkdj00"));
    FillPickList(*grdItems, QStringLiteral("YHDJMC"), QStringLiteral("select yhdjmc from bm_yhdj00"));
}

// With default grades: Enter on the first column writes them into the row;
// leaving the last row downwards keeps the row's grades as the new
// defaults before the row is appended.
bool TfrmSs_Shdj_Edit::itemGridKey(const QKeyEvent& key) {
    // Nothing here consumes keys, since every path returns false, so the grid still handles each
    // key itself.
    if (!defaultGrades_ || grdItems->isGridReadOnly()) return false;
    const int row = grdItems->currentRow();
    if (row < 0) return false;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const int column = grdItems->currentIndex().column();
    // Enter on the main/secondary column writes the three default grades into the row before the
    // grid moves on.
    if (enter && column == grdItems->columnOfField(QStringLiteral("SFZSMC"))) {
        grdItems->setValue(row, QStringLiteral("SSDJMC"), Value(defaultGrade_));
        grdItems->setValue(row, QStringLiteral("QKDJMC"), Value(defaultIncision_));
        grdItems->setValue(row, QStringLiteral("YHDJMC"), Value(defaultHealing_));
        return false;
    }
    // Down on the last shown row stores this row's grades as the defaults before the grid appends
    // the next row.
    if (key.key() == Qt::Key_Down && row == grdItems->shownRowCount() - 1) {
        const auto text = [&](const char* field) {
            return grdItems->value(row, QString::fromLatin1(field)).asQString();
        };
        defaultGrade_ = text("SSDJMC");
        defaultIncision_ = text("QKDJMC");
        defaultHealing_ = text("YHDJMC");
    }
    return false;
}

bool TfrmSs_Shdj_Edit::eventFilter(QObject* watched, QEvent* event) {
    // Focus-out handling runs in every mode. The handlers themselves check for Browse.
    if (event->type() == QEvent::FocusOut) {
        if (watched == cmbMZZYBZ) RunGuarded([this] { cmbMZZYBZExit(); });
        if (watched == edtStart || watched == edtEnd)
            RunGuarded([this, watched] { timeFieldExit(static_cast<QLineEdit*>(watched)); });
    }
    if (event->type() != QEvent::KeyPress) return TBaseDLLForm::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    bool handled = false;
    RunGuarded([&] {
        // In Browse mode no key is taken here, and the base filter sees it.
        if (editMode_ == Browse) return;
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // Tab leaves the item grid for the start field instead of moving between cells.
        if (watched == grdItems && key.key() == Qt::Key_Tab) {
            FocusControl(*this, edtStart);
            handled = true;
        } else if (watched == grdItems) {
            handled = itemGridKey(key);
        } else if (watched == cmbSSSLMC && enter) {
            // Enter on the last drop-down, smoothness, saves the registration.
            TBtnSave->trigger();
            handled = true;
        }
    });
    return handled || TBaseDLLForm::eventFilter(watched, event);
}
