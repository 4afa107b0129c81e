// The anaesthetist and method lists with their search boxes, the analgesia
// grid's searches and method pick list, and finding the patient of a new
// record by number or card.

#include "module/surgery/Mzap/UnitSS_Mzap.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/CodeNameListField.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "module/common/Lookups/LookupPresets.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleState.h"
#include "module/interfaces/ICK/PatientCard.h"
#include "module/surgery/SurgeryPatient/SurgeryPatient.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>
#include <QRadioButton>

using platform::db::Value;

// Binds each visible editor to its search box and the stored code/name fields. It also sets what
// each search looks in and what a pick writes back.
void TfrmSS_Mzap::configureLookups() {
    UseAnaesthesiaMethodSearch(*edtMethodSearch);
    anaesthetists_ =
        new CodeNameListField(*edtMZYSXM, *edtStaffSearch, QStringLiteral("ygbh00"), QStringLiteral("zwxm00"), this);
    // Before each anaesthetist search, the shared staff search is narrowed to anaesthetists.
    anaesthetists_->beforeSearch = [](TInputEditBDE& search) { UseStaffSearch(search, StaffSource::Anaesthetists); };
    methods_ =
        new CodeNameListField(*edtMZMC00, *edtMethodSearch, QStringLiteral("mzbh00"), QStringLiteral("mzmc00"), this);

    // textEdited fires only on user typing, not on setText. So TBtnReadCardClick setting the
    // number does not clear the patient it then shows.
    connect(edtZYHGHH, &QLineEdit::textEdited, this, [this] { forgetPatient(); });

    // The doctor of an analgesia row brings the login department with him.
    doctorSearch->beforeSearch = [](int, TInputEditBDE& search) {
        UseStaffSearch(search, StaffSource::Anaesthetists);
    };
    doctorSearch->fill = [this](int row, const TInputEditBDE& search) {
        grdAnalgesia->setValue(row, QStringLiteral("YSXM00"), Value(search.ChosenValue(QStringLiteral("zwxm00"))));
        // The picked code is converted with toLongLong; a non-numeric value becomes 0.
        grdAnalgesia->setValue(row, QStringLiteral("YS0000"),
                               Value(search.ChosenValue(QStringLiteral("ygbh00")).toLongLong()));
        grdAnalgesia->setValue(row, QStringLiteral("KSBH00"), Value(qint64(Session().DepartmentId)));
        grdAnalgesia->setValue(row, QStringLiteral("KSMC00"), Value(Session().DepartmentName));
    };
    departmentSearch->beforeSearch = [](int, TInputEditBDE& search) { UseAnaesthesiaDepartmentSearch(search); };
    // Overwrites only that row's department, replacing the login department a doctor pick set.
    departmentSearch->fill = [this](int row, const TInputEditBDE& search) {
        grdAnalgesia->setValue(row, QStringLiteral("KSMC00"), Value(search.ChosenValue(QStringLiteral("bmmc00"))));
        grdAnalgesia->setValue(row, QStringLiteral("KSBH00"),
                               Value(search.ChosenValue(QStringLiteral("bmbh00")).toLongLong()));
    };
}

// The methods' names are the pick list; a save finds their codes by name.
void TfrmSS_Mzap::fillMethodPickList() {
    // methodCodes_ maps each method name to its code for gatherValues. Only names go into the pick
    // list.
    methodCodes_.clear();
    QStringList names;
    auto methods = OpenNewQuery(QStringLiteral("select * from vw_bm_jjztzd"));
    for (; !methods->eof(); methods->next()) {
        names << methods->asString("ZTMC00");
        methodCodes_.insert(methods->asString("ZTMC00"), methods->asString("ZTBH00"));
    }
    // setColumns replaces every column, so all definitions are copied first and only the ZTMC00
    // one is changed. pickOnly limits the cell to the listed names.
    QList<platform::ui::GridColumnDef> columns;
    for (int column = 0; column < grdAnalgesia->columnCount(); ++column) columns << grdAnalgesia->columnDef(column);
    platform::ui::GridColumnDef& method = columns[grdAnalgesia->columnOfField(QStringLiteral("ZTMC00"))];
    method.pickList = names;
    method.pickOnly = true;
    grdAnalgesia->setColumns(columns);
}

void TfrmSS_Mzap::showPatient(const FoundPatient& patient) {
    // Only the name is kept for gatherPatient; sex, department and bed are for display.
    patientName_ = patient.name;
    edtXM0000->setText(patient.name);
    edtXB0000->setText(patient.sex);
    edtKSMC00->setText(patient.departmentName);
    edtCWH000->setText(patient.bed);
}

// A number typed anew, or another category, no longer names the patient found.
void TfrmSS_Mzap::forgetPatient() {
    patientName_.clear();
    for (QLineEdit* edit : {edtXM0000, edtXB0000, edtKSMC00, edtCWH000}) edit->clear();
}

// Works only while a new record is open and a number was typed. The old patient is cleared first,
// so a failed search leaves the fields empty. Category "0" means outpatient and "1" inpatient, and
// 0 means no patient id.
void TfrmSS_Mzap::edtZYHGHHKeyEnter() {
    const QString number = edtZYHGHH->text().trimmed();
    if (editMode_ != NewRecord || number.isEmpty()) return;
    forgetPatient();
    const auto found =
        FindSurgeryPatient(number, rbOutpatient->isChecked() ? QStringLiteral("0") : QStringLiteral("1"), 0);
    if (found) showPatient(*found);
}

void TfrmSS_Mzap::TBtnReadCardClick() {
    if (editMode_ != NewRecord) return;
    const std::optional<qint64> patientId = PatientIdOfCard();
    if (!patientId) return;
    // Searched by patient id alone, with empty number and category.
    const auto found = FindSurgeryPatient({}, {}, *patientId);
    if (!found) return;
    (found->category == QLatin1String("0") ? rbOutpatient : rbInpatient)->setChecked(true);
    // rbCategoryClick runs before the number and patient are filled in, so anything it resets is
    // set again afterwards.
    rbCategoryClick();
    edtZYHGHH->setText(found->number);
    showPatient(*found);
}
