#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/PricingCommon/PricingSurgery.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// What a new order of the current surgery is preset with: the requesting
// department and the ordering doctor. Database errors pass to the caller as
// platform::db::DatabaseError.

// The requesting departments a patient's order may name (BMBH00, BMMC00 of
// vw_bm_ywks00): wards and clinical departments for inpatients, clinics and
// clinical departments for outpatients ("0" outpatient category).
QString RequestingDepartmentsStatement(const QString& category);

struct PricingDepartment {
    std::optional<qint64> code;  // BMBH00; none when only the name is known
    QString name;
};

struct PricingDefaults {
    PricingDepartment department;
    QString doctor;  // as the doctor box shows it, mostly "name/code"; empty: none
};

// The defaults for surgery: the requesting department is the login department
// on the anaesthesia side; on the surgery side SS_KDYSSFMRDLKS "N" takes the
// applying department, "M" the patient's current one (the login department
// when it has none), anything else the login department. The doctor follows
// YS_SFXMKQYY and SS_SSMZFYHJKDYS; some rules read the admitting doctor of an
// inpatient's stay.
PricingDefaults DefaultsFor(const PricingSurgery& surgery, const PricingSettings& settings,
                            const PricingContext& context);

// The name of the doctor responsible for a stay (ZWXM01 of its SXYS00);
// empty when none.
QString AdmittingDoctorName(qint64 stayId);

// Whether the ordering doctor may be changed: always under SS_SSMZFYHJKDYS
// "1" to "5"; otherwise on the surgery side, and on the anaesthesia side
// only for a custom surgery.
bool DoctorBoxEnabled(const PricingSurgery& surgery, const PricingSettings& settings, const PricingContext& context);

// The employee number (BM_YGBM00.YGBH00) of the doctor box's text "name/code":
// the employee whose login code XKH000 is the part after the last "/" (the
// whole text without one); when no employee has that code and the text is a
// number, that number. Nothing when the text names no employee: an order
// never carries a name as its doctor.
std::optional<qint64> OrderingDoctorNumber(const QString& text);
