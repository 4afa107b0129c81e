#pragma once

#include "module/charging/PricingCommon/PricingSurgery.h"
#include "platform/db/Cents.h"

#include <QString>
#include <QtGlobal>

// What the fee pricing steps know besides their own inputs: who writes, the
// hospital's settings and the current surgery (PricingSurgery, the
// current row of the surgery list). Plain records, so that steps
// run without a session in tests.

// The login's values the steps pass to procedures and links.
struct FeeSession {
    qint64 operatorId = 0;
    QString operatorCode;  // login code (PXKH000)
    QString operatorName;
    qint64 departmentId = 0;  // the login department
    QString departmentName;
    QString hospitalId;
    QString theatreSide = QStringLiteral("0");  // SSMZBZ of the login department
    QString hostValue;                          // the host's system code, for the cost-control link

    static FeeSession Current();
};

// System parameters the steps follow, read once when the form shows.
struct FeeSettings {
    bool quickCharge = false;                       // YS_SFXMKQYY "Y": the fee web service is told
    bool treatmentItemsWithMaterials = false;       // SS_SSFYSFZLXMCLYQK "Y"
    bool mappedLinesDeletable = true;               // SS_DYSFXMSFYXSC not "0"
    bool labOrdersExecutedByOwnDepartment = false;  // SS_JYXMMRZXKS "1" (category 4)
    bool consumablesReported = false;               // SS_JCPTGHZSWSDL not "N"
    bool chargeItemOrders = false;                  // SS_FYHJSFYXSFXMKD "1"
    qint64 commonTreatmentItem = -1;                // XT_FJGYXMID; -1 when not configured
    QString feeServiceAddress;                      // Zy_Op_Charge's address; blank: the base-data endpoint

    static FeeSettings Current();  // from the host record and jc_fwjhgn
};

// The charge level (SFBZDJ) the surgery's patient is priced at: that of the
// stay's or registration's department, "0" without one.
QString ChargeLevelOf(const PricingSurgery& surgery);

// How a new order is made: the form's requesting department, ordering doctor
// and coefficient ("系数", 0.01 to 99).
struct OrderValues {
    qint64 requestingDepartment = 0;  // PKDKSBH
    qint64 doctor = 0;                // PKDYS00, an employee number
    double coefficient = 1;
};

// A prepaid card read for the surgery's patient, with the amounts shown.
struct PrepaidCard {
    QString cardNumber;
    platform::db::Cents balanceCents = 0;  // the shown balance
    platform::db::Cents pendingCents = 0;  // the card's pending amount
};
