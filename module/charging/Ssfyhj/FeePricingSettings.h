#pragma once

#include <QString>

// The system parameters that decide what the fee pricing form shows, read
// when it opens. What its steps follow is in FeeSettings and PricingSettings.
struct FeePricingSettings {
    bool executionPage = false;                 // SS_FYHJJMSFXSXMBZX "Y": page "项目执行"
    QString medicalInfo = QStringLiteral("N");  // YJ_Medicalinfo: the record page's address "|" caption code
    bool overviewCaption = false;  // second "|" field of YJ_Medicalinfo 1, 2 or 3: "病历" reads "患者360"
    bool otherHospitals = false;   // XT_SFQYBRAFYFKCZMS "1": "外院" when the login has such hospitals
    bool stockColumn = false;      // SS_JCSSFXS "1": the department stock of materials

    static FeePricingSettings Read();  // from the system parameters
};
