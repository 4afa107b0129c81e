#pragma once

#include "platform/db/Cents.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// The prepaid-card platform: tops an outpatient's card up before charging and
// takes refunds back onto it. Amounts are whole cents. The hospital plugs in
// its own link; the default answers success: a top-up leaves the pending
// amount as it was, a refund adds the refunded amount to it.
struct PrepaidRequest {
    qint64 patient = 0;                    // BRID00
    QString cardNumber;                    // the card read for the patient
    platform::db::Cents amountCents = 0;   // what to top up or refund
    platform::db::Cents pendingCents = 0;  // the card's pending amount before the call
};

struct PrepaidAnswer {
    bool failed = false;
    QString errorText;
    // Comma-separated; its third field is the card's new pending amount in
    // yuan ("12.30").
    QString result;

    // The third field of result in cents; 0 when it is missing.
    platform::db::Cents pendingCents() const;
};

class PrepaidPlatform {
public:
    virtual ~PrepaidPlatform() = default;
    virtual PrepaidAnswer TopUp(const PrepaidRequest& request) = 0;
    virtual PrepaidAnswer Refund(const PrepaidRequest& request) = 0;
    // The pending amount of the card (request's patient and card number) in
    // the answer's third field, read when a card is read. A platform that
    // keeps nothing pending answers 0, as this one does.
    virtual PrepaidAnswer Pending(const PrepaidRequest& request);

    // The process-wide link.
    static PrepaidPlatform& Instance();
    // Puts link in place (nullptr: the default again); answers the one replaced.
    static std::unique_ptr<PrepaidPlatform> Replace(std::unique_ptr<PrepaidPlatform> link);
};
