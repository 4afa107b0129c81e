// Fee pricing's patient side: the surgery list of a period or of one
// patient, chosen in hospital, discharged, of another hospital, by number or
// by card; a custom surgery for a patient without one; the current
// surgery's header and the presets of a new order.

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"

#include "module/charging/PricingCommon/CustomSurgery.h"
#include "module/charging/PricingCommon/PricingDefaults.h"
#include "module/charging/PricingCommon/PricingPatient.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/SelectInpatient/SelectInpatient.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/interfaces/ICK/PatientCard.h"
#include "module/interfaces/PaymentLinks/PrepaidPlatform.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace {

// The patient kinds of the category box, in its order.
const QString kOutpatient = QStringLiteral("0");
const QString kInpatient = QStringLiteral("1");

// SelectInpatient's categories for fee pricing.
constexpr int kInHospital = 4;
constexpr int kDischarged = 5;

}  // namespace

void TfrmSS_SSFYHJ::loadSurgeries(PricingListMode mode, qint64 stayId, qint64 patientId) {
    listRequest_.mode = mode;
    listRequest_.stayId = stayId;
    listRequest_.patientId = patientId;
    reloadSurgeries();
}

void TfrmSS_SSFYHJ::reloadSurgeries() {
    listRequest_.from = dtpBegin->date();
    listRequest_.to = dtpEnd->date();
    const PricingListStatement statement = PricingSurgeryListStatement(listRequest_, pricing_, context_);
    {
        const QScopedValueRollback loading(loading_, true);
        surgeries_->open(statement.sql, statement.params);
    }
    surgeryChanged();
}

void TfrmSS_SSFYHJ::btnRefreshClick() { loadSurgeries(PricingListMode::All); }

void TfrmSS_SSFYHJ::surgeryChanged() {
    if (loading_) return;
    surgery_ = PricingSurgeryFromRow([this](const char* field) { return surgeries_->current(field); });
    if (surgery_.exists()) {
        cmbMZZYBZ->setCurrentIndex(surgery_.outpatient() ? 0 : 1);
        edtZYHGHH->setText(surgery_.number);
        patient_ = {surgery_.category, surgery_.patientId, surgery_.stayId, surgery_.number, surgery_.patientName};
        showHeader();
    }
    fillRequestingDepartments();
    // The presets follow the surgery, not every reload of the list: what
    // the user chose stays while they price the same surgery.
    if (surgery_.surgeryNumber != defaultsSurgery_) applyDefaults();
    defaultsSurgery_ = surgery_.surgeryNumber;
    loadOrders();
}

void TfrmSS_SSFYHJ::showHeader() {
    const auto show = [this](QLineEdit* edit, const char* field) {
        edit->setText(surgeries_->current(field).asQString());
    };
    show(edtXM0000, "XM0000");
    show(edtXB0000, "XB0000");
    show(edtNL0000, "NL0000");
    show(edtRYCWH0, "RYCWH0");
    show(edtFBMC00, "FBMC00");
    show(edtKYYE00, "KYYE00");
    show(edtDQKSMC, "DQKSMC");
    show(edtYBZXLB, "YBZXLB");
    show(edtDBZMC0, "DBZMC0");
    show(edtWPHMC0, "WPHMC0");
}

void TfrmSS_SSFYHJ::clearHeader() {
    for (QLineEdit* edit :
         {edtXM0000, edtXB0000, edtNL0000, edtRYCWH0, edtFBMC00, edtKYYE00, edtDQKSMC, edtYBZXLB, edtDBZMC0, edtWPHMC0})
        edit->clear();
}

// The departments an order of this patient kind may name; the box keeps
// its choice when the kind stays.
void TfrmSS_SSFYHJ::fillRequestingDepartments() {
    const QString category = cmbMZZYBZ->currentIndex() == 0 ? kOutpatient : kInpatient;
    if (category == departmentsCategory_) return;
    departmentsCategory_ = category;
    cmbRequestingDepartment->clear();
    const auto query = OpenNewQuery(RequestingDepartmentsStatement(category));
    if (!query) return;
    for (; !query->eof(); query->next())
        cmbRequestingDepartment->addItem(query->asString("BMMC00"), QVariant::fromValue(query->asInt("BMBH00")));
    cmbRequestingDepartment->setCurrentIndex(-1);
}

void TfrmSS_SSFYHJ::applyDefaults() {
    edtDoctor->setEnabled(DoctorBoxEnabled(surgery_, pricing_, context_));
    if (!surgery_.exists()) return;
    const PricingDefaults defaults = DefaultsFor(surgery_, pricing_, context_);
    int department = defaults.department.code
                         ? cmbRequestingDepartment->findData(QVariant::fromValue(*defaults.department.code))
                         : -1;
    if (department < 0 && !defaults.department.name.isEmpty())
        department = cmbRequestingDepartment->findText(defaults.department.name);
    cmbRequestingDepartment->setCurrentIndex(department);
    edtDoctor->setText(defaults.doctor);
}

void TfrmSS_SSFYHJ::btnInHospitalClick() { pickInpatient(kInHospital, QStringLiteral("0")); }

void TfrmSS_SSFYHJ::btnDischargedClick() { pickInpatient(kDischarged, QStringLiteral("0")); }

void TfrmSS_SSFYHJ::btnOtherHospitalClick() { pickInpatient(kInHospital, ModuleSettings().SameLevelHospitals); }

void TfrmSS_SSFYHJ::pickInpatient(int category, const QString& hospitalList) {
    const double stay = SelectInpatient(category, -1, -1, hospitalList, {}, {}, {});
    if (stay < 0) return;
    showStay(static_cast<qint64>(stay));
}

// A chosen stay: its surgeries from its first surgery date; a patient
// without any is offered a custom surgery, else shown from the stay alone.
void TfrmSS_SSFYHJ::showStay(qint64 stayId) {
    const std::optional<StayPatient> patient = StayPatientOf(stayId);
    if (!patient) return;
    cmbMZZYBZ->setCurrentIndex(1);
    edtZYHGHH->setText(patient->number);
    const PricingPeriod period = StayPeriod(stayId, context_, ServerNow().date());
    dtpBegin->setDate(period.from);
    dtpEnd->setDate(period.to);
    showPatientSurgeries(kInpatient, patient->patientId, stayId, patient->number, patient->name);
    if (surgeries_->rowCount() > 0) return;
    const std::optional<StayHeader> header = StayHeaderOf(stayId);
    if (!header) return;
    edtXM0000->setText(header->name);
    edtXB0000->setText(header->sex);
    edtNL0000->setText(header->age);
    edtRYCWH0->setText(header->bed);
    edtFBMC00->setText(header->feeCategory);
    edtDQKSMC->setText(header->departmentName);
}

void TfrmSS_SSFYHJ::showPatientSurgeries(const QString& category, qint64 patientId, qint64 stayId,
                                         const QString& number, const QString& name) {
    patient_ = {category, patientId, stayId, number, name};
    clearHeader();
    if (category == kInpatient) loadSurgeries(PricingListMode::Inpatients, stayId);
    else loadSurgeries(PricingListMode::Outpatients, 0, patientId);
    if (surgeries_->rowCount() > 0 || !pricing_.customSurgeryOffered) return;
    if (addCustomSurgery(true)) reloadSurgeries();
}

// The custom surgery of the patient chosen last; true when one was made.
bool TfrmSS_SSFYHJ::addCustomSurgery(bool ask) {
    CustomSurgeryRequest request;
    request.category = patient_.category;
    request.patientId = patient_.patientId;
    request.stayId = patient_.stayId;
    request.number = patient_.number;
    request.patientName = patient_.name;
    request.ask = ask;
    const CustomSurgeryOutcome made = AddCustomSurgery(request, pricing_, SessionValues::Current());
    if (!made.outcome.ok) {
        if (!made.outcome.error.isEmpty()) writing::Show(made.outcome);
        return false;
    }
    return true;
}

void TfrmSS_SSFYHJ::btnCustomSurgeryClick() {
    if (!AskYesNo(QStringLiteral("是否确认临时添加自定义手术吗？"))) return;
    if (patient_.patientId <= 0) {
        ShowWarning(QStringLiteral("病人ID无效！"));
        return;
    }
    if (addCustomSurgery(false)) reloadSurgeries();
}

void TfrmSS_SSFYHJ::edtZYHGHHReturn() {
    const QString number = edtZYHGHH->text().trimmed();
    if (number.isEmpty()) return;
    if (cmbMZZYBZ->currentIndex() == 0) {
        const RegistrationLookup found = FindRegistrationByNumber(number);
        if (!found.ok()) {
            writing::Show(found.check);
            return;
        }
        const PricingRegistration& registration = found.registration;
        showPatientSurgeries(kOutpatient, registration.patientId, registration.registrationId, registration.number,
                             registration.name);
        return;
    }
    const StayLookup found = FindStayByNumber(number, context_.hospitalId);
    if (!found.ok()) {
        writing::Show(found.check);
        return;
    }
    showStay(found.stayId);
}

// The card's patient and one of its valid registrations of the period.
void TfrmSS_SSFYHJ::btnReadCardClick() {
    QString cardNumber;
    const std::optional<qint64> patientId = PatientIdOfCard(&cardNumber);
    if (!patientId) return;
    cardNumber_ = cardNumber;
    cardPatient_ = *patientId;
    edtCardNo->setText(cardNumber);
    // What the card holds pending decides the top-up before charging.
    const PrepaidAnswer pending = PrepaidPlatform::Instance().Pending({*patientId, cardNumber, 0, 0});
    if (pending.failed) ShowWarning(pending.errorText);
    cardPendingCents_ = pending.failed ? 0 : pending.pendingCents();
    const CardRegistrations found =
        ValidRegistrationsOfPatient(*patientId, dtpBegin->date(), dtpEnd->date(), pricing_, context_);
    if (!found.ok()) {
        writing::Show(found.check);
        return;
    }
    QStringList choices;
    for (const ValidRegistration& registration : found.registrations)
        choices << QStringLiteral("%1 %2 %3").arg(registration.number, registration.name, registration.date);
    const QString chosen = InputChoice(QStringLiteral("请选择挂号："), QStringLiteral("有效挂号"),
                                       choices.join(QLatin1Char('|')), QStringLiteral("|"));
    const qsizetype index = choices.indexOf(chosen);
    if (index < 0) {
        writing::Show(NoRegistrationChosen());
        return;
    }
    const ValidRegistration& registration = found.registrations.at(index);
    cmbMZZYBZ->setCurrentIndex(0);
    edtZYHGHH->setText(registration.number);
    showPatientSurgeries(kOutpatient, *patientId, registration.registrationId, registration.number, registration.name);
}
