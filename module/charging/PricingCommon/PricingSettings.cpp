#include "module/charging/PricingCommon/PricingSettings.h"

#include "module/framework/HostParameters.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"

PricingSettings PricingSettings::Read() {
    PricingSettings s;
    s.orderLinkRequired = SystemParameter("SS_SSYJDDY", "N") != QLatin1String("Y");
    s.outpatientsPriced = SystemParameter("SS_FYHJMKSFXSMZSSLB", "1") != QLatin1String("0");
    s.customSurgeryOffered = SystemParameter("SS_SFBTSZDZJZDYSS", "N") == QLatin1String("N");
    s.quickCharging = SystemParameter("YS_SFXMKQYY", "N") == QLatin1String("Y");
    s.doctorRule = SystemParameter("SS_SSMZFYHJKDYS", "0");
    s.departmentRule = SystemParameter("SS_KDYSSFMRDLKS", "N");
    s.registrationDiagnosisRequired =
        SystemParameter("YJ_YJGHZDBTGN", "0|0").section(QLatin1Char('|'), 0, 0).trimmed() == QLatin1String("1");
    s.surgeryAgeDays = SystemParameter("SS_SSDGQTS", "0").toInt();  // not a number: no question
    s.applicationPricing = SystemParameter("SS_SQZTSSJXHJ", "1|0");
    s.customSurgeryPricing = SystemParameter("SS_ZDYSSSFYXHJ", "1");
    s.registrationDepartments = SystemParameter("SS_MZKDKSPDYXGH", "0");
    s.healthCheckRegistrationsListed = SystemParameter("SF_SFQYTJXTSFJK", "0") != QLatin1String("0");
    return s;
}

PricingContext PricingContext::Current(bool anaesthesiaFees) {
    const SessionContext& session = Session();
    PricingContext c;
    c.department = session.DepartmentId;
    c.departmentName = session.DepartmentName;
    c.theatreCategory = ModuleSettings().SSMZBZ;
    c.hospitalId = session.DepartmentHospitalId;
    c.operatorId = session.OperatorId;
    c.operatorName = session.OperatorName;
    c.operatorCode = session.OperatorCode;
    c.anaesthesiaFees = anaesthesiaFees;
    return c;
}
