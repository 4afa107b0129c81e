#pragma once

#include "module/charging/PricingCommon/PricingSettings.h"
#include "module/charging/PricingCommon/PricingSurgery.h"
#include "module/framework/Writing/Outcome.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

// The checks before the pricing forms add an order or lines to the current
// surgery. Questions are asked on the way (AskYesNo); a refusal with an empty
// message is the user's No to a question and shows nothing more
// (writing::Show). Database errors pass to the caller as
// platform::db::DatabaseError.

// What the user entered for a new order.
struct OrderEntry {
    bool departmentChosen = false;  // a requesting department is chosen
    QString doctor;                 // the ordering doctor's text
    QString coefficient;            // "系数" as typed
};

struct OrderCheck {
    writing::Check check;
    bool registrationLapsed = false;  // "挂号已经失效！": the form reloads its list
    bool ok() const { return check.ok(); }
};

// Whether an outpatient registration (GHID00) has a diagnosis (YS_BRZDXX).
bool RegistrationHasDiagnosis(qint64 registrationId);

// In order: a current surgery, not cancelled, an outpatient's registration
// valid, its diagnosis when YJ_YJGHZDBTGN requires one, the surgery's age
// (question), the registration category, CheckSurgeryStateForPricing, then
// the entry.
OrderCheck CheckBeforeNewOrder(const PricingSurgery& surgery, const OrderEntry& entry, const PricingSettings& settings,
                               const PricingContext& context, const QDate& today);

// For a sub-order, consumables and stocking: not cancelled, the registration
// valid, CheckSurgeryStateForPricing, a surgery, and the entry when no order
// is focused.
OrderCheck CheckBeforeSubOrder(const PricingSurgery& surgery, bool orderFocused, const OrderEntry& entry,
                               const PricingSettings& settings, const PricingContext& context);

// Whether the surgery's state allows pricing on this side: custom surgeries
// by SS_ZDYSSSFYXHJ; an applied surgery on the surgery side and an
// unscheduled anaesthesia on the anaesthesia side by SS_SQZTSSJXHJ (refused,
// allowed or asked).
writing::Check CheckSurgeryStateForPricing(const PricingSurgery& surgery, const PricingSettings& settings,
                                           const PricingContext& context);

// appliedAt "yyyy-MM-dd..." more than days before today asks whether to go
// on; days 0 (or an unreadable date) asks nothing.
writing::Check CheckSurgeryAge(const QString& appliedAt, int days, const QDate& today);

// An outpatient whose registration category the dictionary "特定挂号类别项目"
// closes (MC0000 "-1") gets no new items.
writing::Check CheckRegistrationCategory(const QString& category, const QString& registrationNumber);

enum class PricedItemKind { TreatmentItem, Drug };

// An outpatient whose registration category has an entry in the dictionary
// "特定挂号类别项目" ("特定挂号类别药品" for drugs) may order only the item it
// names (MC0000 = the item number). A treatment item "0" is never ordered
// alone.
writing::Check CheckRegistrationCategoryItem(const QString& category, const QString& registrationNumber, qint64 item,
                                             const QString& itemName, PricedItemKind kind);

// SF_XT_CHECKWPHZLSFXMXZ for a treatment item of a patient without escort:
// blank allows; "0|message" refuses with the message; "1|message" and
// "2|message" ask it and refuse on No; any other code allows.
writing::Check CheckNoEscortRestriction(const QString& category, qint64 item, qint64 stayId, qint64 patientId);
