// Fee pricing's side of the current surgery: the presets of a new order
// follow it, and the card read for its patient is kept for charging.

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"

#include "module/charging/PricingCommon/PricingDefaults.h"
#include "module/charging/PricingCommon/PricingPatient.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/MessageDialogs.h"
#include "module/interfaces/PaymentLinks/PrepaidPlatform.h"
#include "platform/db/Query.h"

#include <QComboBox>

void TfrmSS_SSFYHJ::surgeryChanged() {
    surgery_ = pnlPatient->CurrentSurgery();
    fillRequestingDepartments();
    // The presets follow the surgery, not every reload of the list: what
    // the user chose stays while they price the same surgery.
    if (surgery_.surgeryNumber != defaultsSurgery_) applyDefaults();
    defaultsSurgery_ = surgery_.surgeryNumber;
    loadOrders();
}

// What the card holds pending decides the top-up before charging.
void TfrmSS_SSFYHJ::cardRead(qint64 patientId, const QString& cardNumber) {
    cardNumber_ = cardNumber;
    cardPatient_ = patientId;
    const PrepaidAnswer pending = PrepaidPlatform::Instance().Pending({patientId, cardNumber, 0, 0});
    if (pending.failed) ShowWarning(pending.errorText);
    cardPendingCents_ = pending.failed ? 0 : pending.pendingCents();
}

// The departments an order of this patient kind may name; the box keeps
// its choice when the kind stays.
void TfrmSS_SSFYHJ::fillRequestingDepartments() {
    const QString category = pnlPatient->outpatientChosen() ? QStringLiteral("0") : QStringLiteral("1");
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
