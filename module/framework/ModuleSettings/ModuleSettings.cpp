/*
 * Keeps one process-wide TModuleSettings that LoadModuleSettings replaces whole and
 * ModuleSettings() hands out read-only. Loading starts a fresh copy at its member defaults, then
 * overlays personal settings, system parameters, two dictionary switches and three database
 * values, and only then move-assigns it. If any step throws, the assignment is never reached and
 * the previous settings stay in force.
 */
#include "module/framework/ModuleSettings/ModuleSettings.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/Dictionary.h"
#include "module/framework/HostParameters.h"
#include "module/framework/ModuleState.h"

namespace {

TModuleSettings& settings() {
    static TModuleSettings current;
    return current;
}

// Reads name into a text setting whose initial value is its default.
void read(QString& setting, const char* name) { setting = GetSystemParameter(QLatin1String(name), setting); }

// Asks with an empty default, so a missing parameter and a non-number both keep the member's
// default; " 12 " trims to 12, while "abc" leaves the member unchanged.
void read(int& setting, const char* name) {
    bool numeric = false;
    const int value = GetSystemParameter(QLatin1String(name), {}).trimmed().toInt(&numeric);
    if (numeric) setting = value;
}

// Takes only the first character, so "Yes" stores 'Y'; an empty value keeps the default.
void read(QChar& setting, const char* name) {
    const QString value = GetSystemParameter(QLatin1String(name), setting);
    if (!value.isEmpty()) setting = value.front();
}

// The stringized member name is the parameter name, so renaming a member changes which parameter
// it reads.
#define READ_PARAMETER(s, member) read(s.member, #member)

void readSystemParameters(TModuleSettings& s) {
    READ_PARAMETER(s, SS_MZSFDL);
    READ_PARAMETER(s, SS_KSSFXT);
    READ_PARAMETER(s, SS_MZKSDL);
    READ_PARAMETER(s, SS_SSAPBZDYID);
    READ_PARAMETER(s, SS_SSAP_BRLLXSBG);
    READ_PARAMETER(s, SS_SSAP_SFMRZDSX);
    READ_PARAMETER(s, SS_SSAPMRDQRQ);
    READ_PARAMETER(s, SS_SSAPCXMZAPXSBKS);
    READ_PARAMETER(s, SS_APYHPBKS);
    READ_PARAMETER(s, SS_SSSQSFXSCW);
    READ_PARAMETER(s, SS_SQZDSFZDY);
    READ_PARAMETER(s, SS_SSSQSFBBTSJ);
    READ_PARAMETER(s, SS_ZXSWFYSSXM);
    READ_PARAMETER(s, SS_BQSSSQSFMSXSS);
    READ_PARAMETER(s, SS_SSYJYWSQKS);
    READ_PARAMETER(s, ZS_YAPSSSFKYSC);
    READ_PARAMETER(s, SS_SFYFSZT);
    READ_PARAMETER(s, SFXSGRQKHSSSC);
    READ_PARAMETER(s, ZS_SSTHSFXG);
    READ_PARAMETER(s, ZS_MZFFSFBT);
    READ_PARAMETER(s, SS_LSCLSFXZ);
    READ_PARAMETER(s, SS_CFLRXGBCKCXX);
    READ_PARAMETER(s, XK_SXSQBGDJ);
    READ_PARAMETER(s, XK_SFZDJYJG);
    READ_PARAMETER(s, XK_BMBH00);
    READ_PARAMETER(s, YZHDSFQR);
}

#undef READ_PARAMETER

// Depends on DepartmentHospitalId and ChargeLevel of the stored session; before StartSession has
// run, these are empty and "0".
void readHospitalValues(TModuleSettings& s) {
    const SessionContext& session = Session();
    const platform::db::Value hospital(session.DepartmentHospitalId);
    // wm_concat joins the YYID00 of every other hospital at the login department's charge level;
    // nvl turns no rows into "0".
    s.SameLevelHospitals = QueryFirstValue(
        QStringLiteral("select nvl(wm_concat(YYID00),'0') YYID00 from XT_YYXX00"
                       " where SFBZDJ = :SFBZDJ and YYID00 <> :YYID00"),
        {{"SFBZDJ", platform::db::Value(session.ChargeLevel)}, {"YYID00", hospital}});
    s.SSHTBZ = QueryFirstValue(QStringLiteral("select SSHTBZ from XT_YYXX00 where YYID00 = :YYID00"),
                               {{"YYID00", hospital}});
}

}  // namespace

// Exact, case-sensitive comparison: "y" or an empty value leaves the restriction off.
bool TModuleSettings::MaterialRestrictionOn() const {
    return SS_LSCLSFXZ == QLatin1String("Y") || SS_LSCLSFXZ == QLatin1String("M") ||
           SS_LSCLSFXZ == QLatin1String("P");
}

int TModuleSettings::AuditSearchMatchMode() const {
    if (IPTDRT == QLatin1String("N")) return 1;
    if (IPTDRT == QLatin1String("Y")) return 0;
    return 2;
}

const TModuleSettings& ModuleSettings() { return settings(); }

void LoadModuleSettings() {
    TModuleSettings s;
    s.FZSRF0 = GetPersonalSetting(QStringLiteral("FZSRF0"), s.FZSRF0);
    s.IPTDRT = GetPersonalSetting(QStringLiteral("IPTDRT"), s.IPTDRT);
    s.RTNRUM = GetPersonalSetting(QStringLiteral("RTNRUM"), s.RTNRUM);
    readSystemParameters(s);

    const QString platform = QStringLiteral("福建预交金统一平台");
    s.Open_MZ = GetDictionaryName(platform, QStringLiteral("Open_MZ"), s.Open_MZ);
    s.Open_ZY = GetDictionaryName(platform, QStringLiteral("Open_ZY"), s.Open_ZY);

    readHospitalValues(s);
    // Reads DepartmentId from the session stored at this moment, so it takes the department of the
    // last session start.
    s.SSMZBZ = QueryFirstValue(QStringLiteral("select SF_SS_GETKSSSMZLB(:BMBH00) from dual"),
                               {{"BMBH00", platform::db::Value(Session().DepartmentId)}});
    settings() = std::move(s);
}
