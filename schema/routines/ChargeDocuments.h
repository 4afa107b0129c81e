#pragma once

// The accounting of charged orders. Every charge and every refund of an order
// is one charge document (ZY_BRJFB0 for inpatients, SF_BRJFB0 for
// outpatients) whose amount is the sum of the order's fee lines, and the
// patient's account moves by exactly that amount: an inpatient stay's costs
// (ZY_BRXXB0.FYZE00) rise, an outpatient's prepaid balance (SF_BRZHXX.ZHYE00)
// falls; a refund document is negative and moves them back. An outpatient
// charge beyond the balance is refused; an inpatient stay may run into
// arrears, which the ward settles at discharge.
//
// A medical-card patient (SF_BRZHXX.YBSBK0 '1') pays every charge by the card
// in full (SF_DJZFFS, DJLX00 '2'). A refund of such a charge gives nothing back
// to the balance at the confirmation: its document gets a card row waiting
// (YKTHBZ '0') and the money goes back to the card through SP_SF_YBJSFHMST,
// or outside through the prepaid platform.

#include "platform/db/Cents.h"
#include "schema/routines/RoutineSupport.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace schema::routines {

// An order as charging and refunding read it.
struct BilledOrder {
    std::int64_t order = 0;
    std::int64_t patient = 0;
    std::int64_t visit = 0;  // ZYGHID: stay or registration
    bool inpatient = false;
    QString state;                    // XMZT00
    std::int64_t item = 0;            // ZLXMID
    Value quantity;                   // SL0000
    Value returned;                   // CXSL00
    std::int64_t chargeDocument = 0;  // SFDJH0; 0 none
    std::int64_t reverses = 0;        // CXDJH0; 0 for an order that is not a reversing order
    bool refundRequested = false;     // TFSQ00 '1'
    Value requestedQuantity;          // SQCXSL

    bool charged() const { return state == QLatin1String("2") || state == QLatin1String("3"); }
};

// A procedure judged by "no exception" reports its failure so.
[[noreturn]] void raise(const QString& text);

std::optional<BilledOrder> findBilledOrder(Database& db, std::int64_t order);
// The order; raises "医技单[n]不存在" when there is none.
BilledOrder readBilledOrder(Database& db, std::int64_t order);

// The next number of the side's charge documents, and whether it is taken.
std::int64_t nextChargeDocumentNumber(Database& db, bool inpatient);
bool chargeDocumentExists(Database& db, bool inpatient, std::int64_t number);

struct ChargeDocument {
    std::int64_t number = 0;
    std::int64_t order = 0;  // the charged order, or the reversing order of a refund; 0 for a prescription
    bool refund = false;
    Value givesBack;                 // a refund: the charge document it gives back, when the charge had one
    platform::db::Cents amount = 0;  // negative for a refund
    platform::db::Cents selfPay = 0;
    Value operatorId;
    Value department;
};

// Writes the document for `owner`'s patient and moves the account (see the
// top of this file). Raises when an outpatient has no account or not enough
// balance, or the stay is gone.
void postChargeDocument(Database& db, const BilledOrder& owner, const ChargeDocument& document);

// Gives an outpatient's balance `amount` back (negative: takes it).
void creditOutpatientBalance(Database& db, std::int64_t patient, platform::db::Cents amount);

}  // namespace schema::routines
