/*
 * Works out the default requesting department and ordering doctor for a new order from the
 * surgery, the pricing settings and the login context, where the surgery or anaesthesia side
 * changes the result. It also builds the department-list statement, decides whether the doctor box
 * is enabled, and turns doctor-box text into an employee number.
 */
#include "module/charging/PricingCommon/PricingDefaults.h"

#include "module/framework/Writing/Statements.h"

using platform::db::Value;

namespace {

bool isOneOf(const QString& value, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (value == QLatin1String(code)) return true;
    return false;
}

PricingDepartment defaultDepartment(const PricingSurgery& surgery, const PricingSettings& settings,
                                    const PricingContext& context) {
    const PricingDepartment login{context.department, context.departmentName};
    // The anaesthesia side always gets the login department. On the surgery side, rule "N" gives
    // the applying department, and rule "M" gives the current department when its name is not
    // blank.
    if (!context.surgerySide()) return login;
    if (settings.departmentRule == QLatin1String("N"))
        return {surgery.applyingDepartment, surgery.applyingDepartmentName};
    if (settings.departmentRule == QLatin1String("M") && !surgery.currentDepartmentName.trimmed().isEmpty())
        return {surgery.currentDepartment, surgery.currentDepartmentName};
    return login;
}

QString defaultDoctor(const PricingSurgery& surgery, const PricingSettings& settings, const PricingContext& context) {
    // Quick charging overrides every doctor rule with the applying doctor.
    if (settings.quickCharging) return surgery.applyingDoctor;
    const QString& rule = settings.doctorRule;
    const auto admitting = [&] { return AdmittingDoctorName(surgery.stayId); };
    // Rule "1" does not depend on the side: anaesthesia fees get the anaesthetist, and everything
    // else gets the surgeon.
    if (rule == QLatin1String("1")) return context.anaesthesiaFees ? surgery.anaesthetist : surgery.surgeon;
    if (rule == QLatin1String("2")) return {};
    // For an inpatient, rules "3" and "4" on the surgery side look up the admitting doctor with a
    // database query.
    if (context.surgerySide() && isOneOf(rule, {"3", "4"})) {
        if (context.anaesthesiaFees) return surgery.anaesthetist;
        return surgery.outpatient() ? surgery.surgeon : admitting();
    }
    if (rule == QLatin1String("4")) return surgery.outpatient() ? surgery.anaesthetist : admitting();
    // This line catches rule "5", and also rule "3" or any unknown rule on the anaesthesia side;
    // an unknown rule on the surgery side falls to the surgeon.
    if (rule == QLatin1String("5") || !context.surgerySide()) return context.operatorEntry();
    return surgery.surgeon;
}

}  // namespace

QString RequestingDepartmentsStatement(const QString& category) {
    // Outpatients (category "0") list departments of kind '1' or '5'; every other category lists
    // kinds '0' or '5'.
    return category == QLatin1String("0")
               ? QStringLiteral("select BMBH00,BMMC00 from vw_bm_ywks00 where bmxz00 in ('1','5')")
               : QStringLiteral("select BMBH00,BMMC00 from vw_bm_ywks00 where bmxz00 in ('0','5')");
}

PricingDefaults DefaultsFor(const PricingSurgery& surgery, const PricingSettings& settings,
                            const PricingContext& context) {
    return {defaultDepartment(surgery, settings, context), defaultDoctor(surgery, settings, context)};
}

QString AdmittingDoctorName(qint64 stayId) {
    return writing::Scalar("select (select ZWXM01 from vw_ss_ys0000 where ygbh00=a.SXYS00 ) KDYS00"
                           " from ZY_BRXXB0 a where a.ZYID00=:ZYID00",
                           {{"ZYID00", Value(stayId)}})
        .asQString();
}

bool DoctorBoxEnabled(const PricingSurgery& surgery, const PricingSettings& settings, const PricingContext& context) {
    // Rules "1" to "5" always enable the box; any other rule enables it only on the surgery side
    // or for a custom surgery.
    if (isOneOf(settings.doctorRule, {"1", "2", "3", "4", "5"})) return true;
    return context.surgerySide() || surgery.custom();
}

std::optional<qint64> OrderingDoctorNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // The text after the last '/' is taken as the code, so "name/123" looks up XKH000 "123"; text
    // with no '/' is used whole.
    const QString code = trimmed.section(QLatin1Char('/'), -1).trimmed();
    const Value employee =
        writing::Scalar("select YGBH00 from BM_YGBM00 where XKH000=:XKH000", {{"XKH000", Value(code)}});
    if (!employee.isNull()) return employee.asInt();
    bool number = false;
    const qint64 typed = trimmed.toLongLong(&number);
    // When the code lookup finds nobody, a text that is wholly a number, such as "456", is
    // returned as the employee number without a lookup.
    if (number) return typed;
    return std::nullopt;
}
