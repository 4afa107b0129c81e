#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/framework/Writing/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// Finding the patient whose surgeries the pricing forms list: by the number
// typed into the number field, by a chosen stay, by a card's registrations.
// Database errors pass to the caller as platform::db::DatabaseError.

// An outpatient registration (VW_YS_YXGH00).
struct PricingRegistration {
    qint64 patientId = 0;       // BRID00
    QString name;               // XM0000
    qint64 registrationId = 0;  // GHID00
    QString number;             // GHH000
    QString insuranceCard;      // YBSBK0 of the patient's account
};

struct RegistrationLookup {
    writing::Check check;  // "没有找到挂号记录，请确认挂号号是否正确！" when none
    PricingRegistration registration;
    bool ok() const { return check.ok(); }
};

// The registration numbered number (trimmed); cancelled registrations
// (GHLB00 -99999) are not found.
RegistrationLookup FindRegistrationByNumber(const QString& number);

struct StayLookup {
    writing::Check check;  // "没有找到住院记录，请确认住院号是否正确！" when none
    qint64 stayId = 0;     // ZYID00
    bool ok() const { return check.ok(); }
};

// A stay numbered number (trimmed) on a ward of the hospital hospitalId,
// waiting for admission, in hospital or discharged by the ward (BRZT00 "1"
// to "3").
StayLookup FindStayByNumber(const QString& number, const QString& hospitalId);

// The patient of a stay as ZY_BRXXB0 holds it.
struct StayPatient {
    qint64 stayId = 0;
    qint64 patientId = 0;  // BRID00
    QString name;          // XM0000
    QString number;        // ZYH000
};
std::optional<StayPatient> StayPatientOf(qint64 stayId);

// The list's period for a chosen stay: from the stay's first surgery date
// (SF_SS_GETYYSSRQ on the side of context) to today; from today when the
// stay has none.
struct PricingPeriod {
    QDate from, to;
};
PricingPeriod StayPeriod(qint64 stayId, const PricingContext& context, const QDate& today);

// The header of a stay without surgeries (VW_ZY_BRXXB0).
struct StayHeader {
    qint64 stayId = 0;
    qint64 patientId = 0;
    QString number;          // ZYH000
    QString name;            // XM0000
    QString sex;             // XB0000
    QString age;             // BRNL00
    QString bed;             // RYCWH0
    QString wardName;        // DQBQMC
    QString departmentName;  // DQKSMC
    QString feeCategory;     // FBXX00
    QString stateName;       // BRZTMC
};
std::optional<StayHeader> StayHeaderOf(qint64 stayId);

// A valid registration of a card's patient (VW_SF_BRGHXX).
struct ValidRegistration {
    qint64 registrationId = 0;  // GHID00
    QString number;             // GHH000
    QString name;               // XM0000
    qint64 department = 0;      // GHKS00
    QString date;               // GHRQ00 "YYYYMMDD"
    QString time;               // GHSJ00
};

struct CardRegistrations {
    writing::Check check;  // "该病人当前时间段内没有有效挂号，请先挂号" when none
    QList<ValidRegistration> registrations;
    bool ok() const { return check.ok(); }
};

// The patient's registrations of the period that are not refunded, latest
// first. Only those of the login department when SS_MZKDKSPDYXGH lists it
// (and its flag is not "1"); none numbered "TJ..." (health checks) unless
// the health-check charging link is on.
CardRegistrations ValidRegistrationsOfPatient(qint64 patientId, const QDate& from, const QDate& to,
                                              const PricingSettings& settings, const PricingContext& context);

// The refusal when the user chose none of the listed registrations.
writing::Check NoRegistrationChosen();  // "没有选择有效挂号！"

// A registration that exists and is not refunded (SF_BRXXB0, THBZ00 not "0").
bool IsRegistrationValid(const QString& registrationNumber);
