#pragma once

#include <QString>
#include <QtGlobal>

// The system parameters the patient side of the pricing forms reads when a
// form opens, each with the meaning the pricing forms give it.
struct PricingSettings {
    bool orderLinkRequired = true;             // SS_SSYJDDY not "Y": list only surgeries with orders, or custom ones
    bool outpatientsPriced = true;             // SS_FYHJMKSFXSMZSSLB not "0"
    bool customSurgeryOffered = true;          // SS_SFBTSZDZJZDYSS "N": offer one when a patient has no surgery
    bool quickCharging = false;                // YS_SFXMKQYY "Y"
    QString doctorRule = QStringLiteral("0");  // SS_SSMZFYHJKDYS: the default ordering doctor
    QString departmentRule = QStringLiteral("N");           // SS_KDYSSFMRDLKS: the default requesting department
    bool registrationDiagnosisRequired = false;             // first "|" field of YJ_YJGHZDBTGN "1"
    int surgeryAgeDays = 0;                                 // SS_SSDGQTS: older surgeries ask; 0 never
    QString applicationPricing = QStringLiteral("1|0");     // SS_SQZTSSJXHJ "F1|F2"
    QString customSurgeryPricing = QStringLiteral("1");     // SS_ZDYSSSFYXHJ
    QString registrationDepartments = QStringLiteral("0");  // SS_MZKDKSPDYXGH "departments|flag"
    bool healthCheckRegistrationsListed = false;            // SF_SFQYTJXTSFJK not "0": "TJ" numbers listed

    static PricingSettings Read();  // from the system parameters
};

// Who prices, and which fees.
struct PricingContext {
    qint64 department = 0;  // the login department
    QString departmentName;
    QString theatreCategory = QStringLiteral("0");  // SSMZBZ of the login department: "0" surgery side
    QString hospitalId;                             // the login department's hospital
    qint64 operatorId = 0;
    QString operatorName;
    QString operatorCode;          // the operator's login code (XKH000)
    bool anaesthesiaFees = false;  // the form was opened for anaesthesia fees ("麻醉费用划价")

    bool surgerySide() const { return theatreCategory == QLatin1String("0"); }
    // The operator as the doctor box shows staff: name "/" login code.
    QString operatorEntry() const { return operatorName + QLatin1Char('/') + operatorCode; }

    // From the session and the module settings.
    static PricingContext Current(bool anaesthesiaFees);
};
