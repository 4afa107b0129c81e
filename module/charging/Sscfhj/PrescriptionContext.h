#pragma once

#include "module/charging/Ssfyhj/FeeContext.h"

#include <QString>
#include <QStringList>

// System parameters the prescription steps follow, read once when the form
// shows. Who writes is a FeeSession; the fee web service settings are
// FeeSettings (quickCharge, feeServiceAddress).
struct PrescriptionSettings {
    int lineLimit = 0;  // SS_SSCFHJZDLRYPSL: most lines of an outpatient prescription; 0 no limit
    QString outpatientBalanceRule = QStringLiteral("N");  // SS_CFKFJZ_MZ: "N", "Y" or "M"
    QString inpatientBalanceRule = QStringLiteral("N");   // SS_CFKFJZ_ZY: "N", "Y" or "M"
    bool narcoticCertificateAsked = false;                // SS_DMCFYZZJBH "Y"
    QStringList itemDepartments;                          // SS_KSCFHJDCXM: departments whose requests bring items along

    static PrescriptionSettings Current();
};
