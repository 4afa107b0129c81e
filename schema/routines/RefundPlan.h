#pragma once

// What a refund gives back of a charged order, line by line, and the
// reversing order that carries it. Counts are in ten-thousandths (the scale of
// a line's count SFXS00), order quantities in hundredths (SL0000).
//
// A line gives back at most its count less what was given back (CXSL00). The
// last part given back takes the line's amount less what earlier refunds of it
// took, so that a line refunded in parts gives back exactly what it charged.

#include "platform/db/Cents.h"
#include "schema/routines/ChargeDocuments.h"

#include <cstdint>
#include <vector>

namespace schema::routines {

// A fee line of a charged order as a refund sees it.
struct RefundableLine {
    std::int64_t id = 0;
    Value price;                              // JJJE00
    Value times;                              // SFCS00
    std::int64_t count = 0;                   // SFXS00
    std::int64_t returned = 0;                // CXSL00
    platform::db::Cents amount = 0;           // ZJE000
    platform::db::Cents selfPay = 0;          // ZFJE00
    platform::db::Cents amountGivenBack = 0;  // by confirmed reversing lines
    platform::db::Cents selfPayGivenBack = 0;

    std::int64_t remaining() const { return count - returned; }
};

// One line given back: the count, amount and self-paid part, all positive.
struct LineRefund {
    std::int64_t line = 0;
    std::int64_t count = 0;
    platform::db::Cents amount = 0;
    platform::db::Cents selfPay = 0;
};

std::vector<RefundableLine> refundableLines(Database& db, std::int64_t order);

// `count` of `line`; the caller checked 0 < count <= line.remaining().
LineRefund refundOf(const RefundableLine& line, std::int64_t count);

// The whole order's refund of `quantity` (hundredths) of its quantity: each
// line its share, or all it has left when the quantity is all the order has
// left. Lines with nothing left give nothing.
std::vector<LineRefund> wholeOrderRefund(Database& db, const BilledOrder& order, std::int64_t quantity);

// The order's quantity not yet given back, in hundredths.
std::int64_t orderQuantityLeft(const BilledOrder& order);

struct ReversingOrder {
    Value quantity;          // SL0000, negative
    bool requested = false;  // a line refund request waiting for its confirmation
    bool wholeItem = true;   // keeps the order's item; else item 0
    Value operatorId;
};

// Writes a reversing order of `original` with one negative line per refund;
// returns its number. Its total is the sum of its lines.
std::int64_t writeReversingOrder(Database& db, const BilledOrder& original, const ReversingOrder& reversing,
                                 const std::vector<LineRefund>& refunds);

// Raises the given-back counts of the original lines by what a confirmed
// reversing order's lines give back.
void markLinesReturned(Database& db, std::int64_t reversingOrder);

}  // namespace schema::routines
