/*
 * Reads the pricing forms' system parameters into PricingSettings and builds PricingContext from
 * the login session and the module settings. Each parameter is trimmed, then compared with one
 * fixed value or kept as text, with the default written beside it used when the parameter gives
 * none. Read and Current share no state and may be called in either order.
 */
#include "module/charging/PricingCommon/PricingSettings.h"

#include "module/framework/HostParameters.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"

namespace {

// Trimming makes a value stored with padding, such as "Y ", compare equal to "Y".
QString parameter(const char* name, const char* defaultValue) {
    return GetSystemParameter(QString::fromLatin1(name), QString::fromLatin1(defaultValue)).trimmed();
}

}  // namespace

PricingSettings PricingSettings::Read() {
    PricingSettings s;
    // The test is inverted: any value but "Y" keeps the order link required.
    s.orderLinkRequired = parameter("SS_SSYJDDY", "N") != QLatin1String("Y");
    s.outpatientsPriced = parameter("SS_FYHJMKSFXSMZSSLB", "1") != QLatin1String("0");
    // The test is equality with "N", so any other value, not only "Y", stops a custom surgery
    // being offered.
    s.customSurgeryOffered = parameter("SS_SFBTSZDZJZDYSS", "N") == QLatin1String("N");
    s.quickCharging = parameter("YS_SFXMKQYY", "N") == QLatin1String("Y");
    s.doctorRule = parameter("SS_SSMZFYHJKDYS", "0");
    s.departmentRule = parameter("SS_KDYSSFMRDLKS", "N");
    s.registrationDiagnosisRequired =
        parameter("YJ_YJGHZDBTGN", "0|0").section(QLatin1Char('|'), 0, 0).trimmed() == QLatin1String("1");
    s.surgeryAgeDays = parameter("SS_SSDGQTS", "0").toInt();  // not a number: no question
    s.applicationPricing = parameter("SS_SQZTSSJXHJ", "1|0");
    s.customSurgeryPricing = parameter("SS_ZDYSSSFYXHJ", "1");
    s.registrationDepartments = parameter("SS_MZKDKSPDYXGH", "0");
    s.healthCheckRegistrationsListed = parameter("SF_SFQYTJXTSFJK", "0") != QLatin1String("0");
    return s;
}

PricingContext PricingContext::Current(bool anaesthesiaFees) {
    const SessionContext& session = Session();
    PricingContext c;
    c.department = session.DepartmentId;
    c.departmentName = session.DepartmentName;
    // The theatre category comes from the module settings, not the session; its value "0" is what
    // makes surgerySide true.
    c.theatreCategory = ModuleSettings().SSMZBZ;
    c.hospitalId = session.DepartmentHospitalId;
    c.operatorId = session.OperatorId;
    c.operatorName = session.OperatorName;
    c.operatorCode = session.OperatorCode;
    c.anaesthesiaFees = anaesthesiaFees;
    return c;
}
