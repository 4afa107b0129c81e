#pragma once

#include <QChar>
#include <QString>

// The hospital's tuning of the module, read once per session start from the
// host's parameter lists and the database, so that forms test a setting
// without a round trip. Members are named after their system parameters;
// "Y"/"N" switches are texts compared whole.
struct TModuleSettings {
    // Code-search fields of the audit form (personal settings).
    QString FZSRF0 = QStringLiteral("拼音码");  // search field
    QString IPTDRT = QStringLiteral("Y");       // match mode, see AuditSearchMatchMode()
    QString RTNRUM = QStringLiteral("30");      // row limit

    // System parameters.
    QString SS_MZSFDL = QStringLiteral("Y");
    QString SS_KSSFXT = QStringLiteral("Y");
    QString SS_MZKSDL = QStringLiteral("Y");
    int SS_SSAPBZDYID = 0;  // report template of the scheduling list; 0 none
    QString SS_SSAP_BRLLXSBG = QStringLiteral("N");
    QString SS_SSAP_SFMRZDSX = QStringLiteral("Y");
    QString SS_SSAPMRDQRQ = QStringLiteral("N");
    QString SS_SSAPCXMZAPXSBKS = QStringLiteral("N");
    QString SS_APYHPBKS;  // comma-separated department numbers
    QString SS_SSSQSFXSCW = QStringLiteral("N");
    QString SS_SQZDSFZDY = QStringLiteral("N");
    QString SS_SSSQSFBBTSJ = QStringLiteral("N");
    QString SS_ZXSWFYSSXM = QStringLiteral("N");
    QString SS_BQSSSQSFMSXSS = QStringLiteral("N");
    QString SS_SSYJYWSQKS = QStringLiteral("-1");  // comma-separated department numbers
    QString ZS_YAPSSSFKYSC = QStringLiteral("N");
    QString SS_SFYFSZT = QStringLiteral("N");
    QString SFXSGRQKHSSSC = QStringLiteral("N");
    QString ZS_SSTHSFXG = QStringLiteral("N");
    QString ZS_MZFFSFBT = QStringLiteral("N");
    QString SS_LSCLSFXZ = QStringLiteral("Y");  // see MaterialRestrictionOn()
    QChar SS_CFLRXGBCKCXX = QLatin1Char('N');    // first character only
    int XK_SXSQBGDJ = 0;
    QString XK_SFZDJYJG = QStringLiteral("N");
    int XK_BMBH00 = 0;
    QString YZHDSFQR = QStringLiteral("Y");

    // Prepayment platform switches of the dictionary "福建预交金统一平台".
    QString Open_MZ = QStringLiteral("N");  // outpatients
    QString Open_ZY = QStringLiteral("N");  // inpatients

    // Other hospitals sharing the login department's charge level, comma
    // separated; "0" when none.
    QString SameLevelHospitals = QStringLiteral("0");
    // Surgery interchange flag of the login department's hospital.
    QString SSHTBZ;
    // Theatre category of the login department: "0" surgery side, anything
    // else (also "-1" when it could not be read) anaesthesia side.
    QString SSMZBZ = QStringLiteral("-1");

    bool operator==(const TModuleSettings&) const = default;

    bool IsSurgerySide() const { return SSMZBZ == QLatin1String("0"); }
    // Fee pricing restricts loose materials only for "Y", "M" and "P".
    bool MaterialRestrictionOn() const;
    // Match mode of the audit form's code search: "N" 1, "Y" 0, otherwise 2.
    int AuditSearchMatchMode() const;
};

// The settings of the current session.
const TModuleSettings& ModuleSettings();

// Reads every setting afresh, in order: personal search settings, system
// parameters, dictionary switches, hospital values, theatre category. Runs
// at each session start; a missing parameter takes its default, and so does
// an integer one that is not a number.
void LoadModuleSettings();
