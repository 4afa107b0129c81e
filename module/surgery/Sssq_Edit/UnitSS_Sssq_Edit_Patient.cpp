// Finding the patient of a new application: by number, from the list of
// inpatients, or by card.

#include "module/surgery/Sssq_Edit/UnitSS_Sssq_Edit.h"

#include "module/common/BranchRestriction.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/PatientRecord/BloodType.h"
#include "module/common/RegistrationDepartments.h"
#include "module/common/SelectInpatient/SelectInpatient.h"
#include "module/framework/HostParameters.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/interfaces/ICK/PatientCard.h"
#include "module/surgery/SurgeryPatient/SurgeryPatient.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QStackedWidget>

using platform::db::Params;
using platform::db::Value;

namespace {

// The application form applies for patients now in hospital (category 在院).
constexpr int kInpatientsInHospital = 2;

// The departments whose registrations a card may apply for; none when
// SS_MZKDKSPDYXGH does not restrict.
QStringList registrationDepartments() {
    // When the parameter is not set, "0" is passed as its value.
    return RegistrationDepartments(GetSystemParameter(QStringLiteral("SS_MZKDKSPDYXGH"), QStringLiteral("0")));
}

}  // namespace

// Fills values_ and the visible fields from a found patient. Only category "1" gets a ward and
// bed; for any other category both stay cleared.
void TfrmSS_Sssq_Edit::showPatient(const FoundPatient& patient) {
    setCategory(patient.category);
    values_.typedNumber = patient.number;
    values_.admissionId = patient.admissionId;
    values_.patientId = patient.patientId;
    values_.patientName = patient.name;
    values_.sex = patient.sex;
    values_.applyingDepartment = patient.department;
    edtZYHGHH->setText(patient.number);
    edtBRID00->setText(QString::number(patient.patientId));
    edtXM0000->setText(patient.name);
    edtXB0000->setText(patient.sex);
    edtNL0000->setText(patient.age);
    edtKSMC00->setText(patient.departmentName);
    // Ward and bed are cleared first, so a previous patient's ward cannot remain when this one has
    // none.
    values_.ward.reset();
    values_.bed.clear();
    edtBQMC00->clear();
    if (patient.category == QLatin1String("1")) fillWard(patient.admissionId);
    // Runs after fillWard, so it shows the bed just queried, or an empty text.
    edtCWH000->setText(values_.bed);
    // The blood type comes from the patient's records, keyed by patient id, whatever the category.
    values_.bloodType = RecordedBloodType(patient.patientId);
    edtXX0000->setText(values_.bloodType);
}

void TfrmSS_Sssq_Edit::fillWard(qint64 admissionId) {
    // Joins the admission's current ward (dqbq00) to the department table for its name, and reads
    // the bed number recorded on the admission.
    auto ward = OpenNewQuery(QStringLiteral(" Select b.BMBH00,b.BMMC00,a.rycwh0 from ZY_BRXXB0 A,BM_BMBM00 B"
                                            " where a.dqbq00=b.bmbh00 and a.zyid00=:ZYID00"),
                             {{"ZYID00", Value(admissionId)}});
    // With no row, ward and bed keep the empty values showPatient gave them.
    if (ward->eof()) return;
    values_.ward = ward->asInt("BMBH00");
    values_.bed = ward->asString("RYCWH0");
    edtBQMC00->setText(ward->asString("BMMC00"));
}

void TfrmSS_Sssq_Edit::lookUpByNumber(const QString& number, const QString& category) {
    // Searches by number and category with patient id 0. The card path at TBtnReadCardClick does
    // the reverse: empty number and category, real patient id.
    auto found = FindSurgeryPatient(number, category, 0);
    if (!found) return;
    // The number field keeps exactly what the user typed, not the number the search returned.
    found->number = number;
    showPatient(*found);
    // Only inpatients (category "1") get their admission's applications listed.
    if (found->category == QLatin1String("1")) listPatientApplications(found->admissionId);
}

void TfrmSS_Sssq_Edit::edtZYHGHHKeyEnter() {
    const QString number = edtZYHGHH->text().trimmed();
    // Enter does nothing outside Apply mode or with a blank number. The current category decides
    // which kind of number is searched.
    if (editMode_ != Apply || number.isEmpty()) return;
    lookUpByNumber(number, values_.category);
}

void TfrmSS_Sssq_Edit::btnZYClick() {
    const double stay =
        SelectInpatient(kInpatientsInHospital, -1, -1, QStringLiteral("0"), ModuleSettings().SSHTBZ, {}, {});
    // A negative result means nothing was chosen. Otherwise the value is the chosen admission id,
    // for example 1234.0 becomes ZYID00 1234.
    if (stay < 0) return;
    auto patient = OpenNewQuery(QStringLiteral("select XM0000,BRID00,ZYH000 from ZY_BRXXB0 where ZYID00=:ZYID00"),
                                {{"ZYID00", Value(static_cast<qint64>(stay))}});
    if (patient->eof()) return;
    const QString number = patient->asString("ZYH000");
    // The application is started as an inpatient one before the number is written and looked up.
    startApplication(QStringLiteral("1"));
    edtZYHGHH->setText(number);
    lookUpByNumber(number, QStringLiteral("1"));
}

void TfrmSS_Sssq_Edit::TBtnReadCardClick() {
    if (editMode_ != Apply) return;
    const std::optional<qint64> patientId = PatientIdOfCard();
    if (!patientId) return;
    const auto found = FindSurgeryPatient({}, {}, *patientId);
    // An unknown card clears the form and marks the patient id as -1.
    if (!found) {
        clearFields();
        values_.patientId = -1;
        return;
    }
    showPatient(*found);
    // Inpatients go straight to the items. Other patients must first pick a registration from the
    // card's list.
    if (found->category == QLatin1String("1")) {
        startItems();
        return;
    }
    listRegistrationsOfCard(found->patientId);
}

void TfrmSS_Sssq_Edit::listRegistrationsOfCard(qint64 patientId) {
    // The registration date range is compared as yyyyMMdd text. For example, 1 March to 5 March
    // binds the range 20240301 to 20240305.
    Params params{{"BRID00", Value(patientId)},
                  {"DATEFROM", Value(dtpFrom->date().toString(QStringLiteral("yyyyMMdd")))},
                  {"DATETO", Value(dtpTo->date().toString(QStringLiteral("yyyyMMdd")))}};
    QString sql = QStringLiteral("select a.*,'0' MZZYBZ from VW_YS_YXGH00 a where brid00=:BRID00"
                                 " and ghrq00 between :DATEFROM and :DATETO");
    // The branch condition appends its own SQL and binds its own values in params.
    sql += HospitalBranchCondition(QStringLiteral("a.GHKS00"), params);
    const QStringList departments = registrationDepartments();
    if (!departments.isEmpty()) {
        QStringList names;
        // Binds one parameter per department. For departments "12" and " 15", the SQL gets " and
        // a.GHKS00 in ( :GHKS0,:GHKS1 ) " bound to "12" and "15".
        for (int i = 0; i < departments.size(); ++i) {
            const std::string name = "GHKS" + std::to_string(i);
            params.emplace_back(name, Value(departments[i].trimmed()));
            names << QStringLiteral(":%1").arg(QString::fromStdString(name));
        }
        sql += QStringLiteral(" and a.GHKS00 in ( %1 ) ").arg(names.join(QLatin1Char(',')));
    }
    registrations_->open(sql, params);
    // With no registrations the list page is not switched and the form is left as it was.
    if (registrations_->rowCount() == 0) {
        ShowInfo(QStringLiteral("未能找到该卡号的挂号号！"));
        return;
    }
    pgcList->setCurrentWidget(grdRegistrations);
    grdRegistrations->setCurrentRow(0);
    // Fills the form from the first registration as soon as the list opens.
    grdRegistrationsRowChange();
}

void TfrmSS_Sssq_Edit::grdRegistrationsRowChange() {
    // Acts only in Apply mode, while the registrations page is showing and a row is current.
    if (editMode_ != Apply || pgcList->currentWidget() != grdRegistrations || registrations_->currentRow() < 0) return;
    const auto field = [&](const char* name) { return registrations_->current(name); };
    values_.typedNumber = field("GHH000").asQString();
    // The registration id, as the look-up by number gives it; the number is
    // what the user sees.
    values_.admissionId = field("GHID00").asInt();
    // The department is cleared first, so a registration without GHKS00 leaves none. The surgeon
    // below follows the same rule with JZYS00.
    values_.applyingDepartment.reset();
    if (!field("GHKS00").isNull()) values_.applyingDepartment = field("GHKS00").asInt();
    edtZYHGHH->setText(values_.typedNumber);
    edtKSMC00->setText(field("GHKSMC").asQString());
    // The registration's doctor applies and operates.
    const QString doctor = field("JZYSXM").asQString();
    // Setting an empty text here fires the textChanged handlers in connectLookups, which clear the
    // doctor codes. The codes are therefore assigned only after both texts are set.
    edtSQYS00->setText(doctor);
    edtSSYS00->setText(doctor);
    values_.applyingDoctor = field("JZYS00").asInt();
    values_.applyingDoctorName = doctor;
    values_.surgeon.reset();
    if (!field("JZYS00").isNull()) values_.surgeon = field("JZYS00").asInt();
    values_.surgeonName = doctor;
}
