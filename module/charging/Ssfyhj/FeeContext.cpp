/*
 * Gathers what the fee pricing steps read besides their own inputs: the login's values, the system
 * parameters they follow and a surgery's charge level. FeeSession::Current copies the session
 * context and the module's SSMZBZ setting. FeeSettings::Current compares each parameter with one
 * fixed text, with a fixed default passed to GetSystemParameter, and reads the fee service address
 * from jc_fwjhgn.
 */
#include "module/charging/Ssfyhj/FeeContext.h"

#include "module/framework/HostParameters.h"
#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/framework/Writing/Statements.h"

FeeSession FeeSession::Current() {
    const SessionContext& session = Session();
    FeeSession values;
    values.operatorId = session.OperatorId;
    values.operatorCode = session.OperatorCode;
    values.operatorName = session.OperatorName;
    values.departmentId = session.DepartmentId;
    values.departmentName = session.DepartmentName;
    values.hospitalId = session.HospitalId;
    values.theatreSide = ModuleSettings().SSMZBZ;
    values.hostValue = session.SystemCode;
    return values;
}

namespace {

// True only when the parameter's text, or defaultValue as GetSystemParameter answers it, equals
// value exactly; the comparison is case-sensitive.
bool is(const char* name, const char* defaultValue, const char* value) {
    return GetSystemParameter(QLatin1String(name), QLatin1String(defaultValue)) == QLatin1String(value);
}

}  // namespace

FeeSettings FeeSettings::Current() {
    FeeSettings settings;
    settings.quickCharge = is("YS_SFXMKQYY", "N", "Y");
    settings.treatmentItemsWithMaterials = is("SS_SSFYSFZLXMCLYQK", "N", "Y");
    // Negated, so only "0" forbids deletion: with the default "1" the lines stay deletable.
    settings.mappedLinesDeletable = !is("SS_DYSFXMSFYXSC", "1", "0");
    settings.labOrdersExecutedByOwnDepartment = is("SS_JYXMMRZXKS", "0", "1");
    // Negated against "N": the default "N" leaves reporting off, while any other text, such as
    // "Y", turns it on.
    settings.consumablesReported = !is("SS_JCPTGHZSWSDL", "N", "N");
    settings.chargeItemOrders = is("SS_FYHJSFYXSFXMKD", "0", "1");
    bool numeric = false;
    const qint64 commonItem =
        GetSystemParameter(QStringLiteral("XT_FJGYXMID"), QStringLiteral("-1")).toLongLong(&numeric);
    // A text that is not a whole number, such as "abc", also gives -1, which the order steps treat
    // as not configured.
    settings.commonTreatmentItem = numeric ? commonItem : -1;
    // Only the Zy_Op_Charge entry with state '1' is read, and its address is trimmed of
    // surrounding blanks.
    settings.feeServiceAddress = writing::Scalar("select FWDZ00 from jc_fwjhgn where JHID00=:JHID00 and ZT0000='1'",
                                                 {{"JHID00", platform::db::Value("Zy_Op_Charge")}})
                                     .asQString()
                                     .trimmed();
    return settings;
}

QString ChargeLevelOf(const PricingSurgery& surgery) {
    // Without a current department there is nothing to look up, so the level is "0".
    if (!surgery.currentDepartment) return QStringLiteral("0");
    const QString level = writing::Scalar("select SF_XT_GETSFDJBYBMBH(:BMBH00) from dual",
                                          {{"BMBH00", platform::db::Value(*surgery.currentDepartment)}})
                              .asQString();
    // An empty answer from SF_XT_GETSFDJBYBMBH also falls back to "0".
    return level.isEmpty() ? QStringLiteral("0") : level;
}
