/*
 * Plans and records refunds of a charged order's fee lines, keeping line counts as fixed-point
 * integers at four places and order quantities at two. refundableLines reads each line together
 * with what confirmed reversing lines already took of it (givenBack). refundOf prices a count of
 * one line, and wholeOrderRefund spreads an order quantity over every line in proportion.
 * writeReversingOrder copies the original order and its chosen lines into a new order with negated
 * counts and amounts. markLinesReturned later reads such an order back and adds its counts to the
 * original lines' CXSL00.
 */
#include "schema/routines/RefundPlan.h"

#include "platform/db/Query.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace schema::routines {

using platform::db::Cents;
using platform::db::centsValue;
using platform::db::fixedValue;
using platform::db::toCents;
using platform::db::toFixed;

namespace {

// A line count of 1.5 is held as 15000 and an order quantity of 1.5 as 150.
constexpr int kCountPlaces = 4;
constexpr int kQuantityPlaces = 2;

// a x b / c rounded half away from zero, without overflow on the way.
std::int64_t scaledQuotient(std::int64_t a, std::int64_t b, std::int64_t c) {
    __extension__ typedef __int128 Wide;
    // The product is formed in 128 bits, so two 64-bit cents or counts can be multiplied before
    // the divide without overflowing.
    const Wide product = Wide(a) * b;
    // Rounding works on magnitudes: half the divisor is added and the quotient truncated, and the
    // sign is put back afterwards. For example, 7 x 1 / 2 gives (7 + 1) / 2 = 4, and -7 x 1 / 2
    // gives -4.
    const Wide magnitude = (product < 0 ? -product : product) + (c < 0 ? -c : c) / 2;
    const Wide quotient = magnitude / (c < 0 ? -c : c);
    // The result is negative when exactly one of the product and the divisor is negative.
    return static_cast<std::int64_t>((product < 0) != (c < 0) ? -quotient : quotient);
}

// What confirmed refunds took of each line of `order`, by line.
std::map<std::int64_t, std::pair<Cents, Cents>> givenBack(Database& db, std::int64_t order) {
    platform::db::Query query(db);
    // Selects the lines of reversing orders whose CXDJH0 is `order` and whose SFDJH0 is set; each
    // such line names the original line it reverses in CXJJID.
    openQuery(query,
              "select l.CXJJID, l.ZJE000, l.ZFJE00 from YJ_YWJJ00 l, YJ_YW0000 o where o.YJDJH0=l.YJDJH0"
              " and o.CXDJH0=:YJDJH0 and o.SFDJH0 is not null",
              {{"YJDJH0", Value(order)}});
    std::map<std::int64_t, std::pair<Cents, Cents>> taken;
    for (; !query.eof(); query.next()) {
        // operator[] starts an unseen line at zero. Reversing lines hold negative amounts, so
        // subtracting them sums positive totals: two refunds of one line of -30 and -20 give 50.
        auto& [amount, selfPay] = taken[query.asInt("CXJJID")];
        amount -= toCents(query.field("ZJE000"));
        selfPay -= toCents(query.field("ZFJE00"));
    }
    return taken;
}

// Inserts a row of `table` that takes `copied` columns from the row whose
// `keyColumn` is `key`, and the `given` values.
void insertCopy(Database& db, const std::string& table, const std::string& keyColumn, std::int64_t key,
                const std::vector<std::string>& copied, Params given) {
    std::string names;
    // Joins the copied column names with commas to form the select list.
    for (const std::string& column : copied) names += (names.empty() ? "" : ",") + column;
    platform::db::Query source(db);
    openQuery(source, "select " + names + " from " + table + " where " + keyColumn + "=:KEY", {{"KEY", Value(key)}});
    // The given values come first and the copied ones are appended after them, each bound under
    // its own column name.
    for (const std::string& column : copied) given.emplace_back(column, source.field(column));
    std::string columns, values;
    for (const auto& [column, value] : given) {
        columns += (columns.empty() ? "" : ",") + column;
        // Each bind name is ":" plus the column name, which matches the keys in `given`.
        values += (values.empty() ? ":" : ",:") + column;
    }
    db.execute("insert into " + table + " (" + columns + ") values (" + values + ")", given);
}

}  // namespace

std::vector<RefundableLine> refundableLines(Database& db, std::int64_t order) {
    // What was already given back is read before the lines, so each line can be matched to it by
    // id.
    const auto taken = givenBack(db, order);
    platform::db::Query query(db);
    openQuery(query,
              "select ID0000, JJJE00, SFCS00, SFXS00, CXSL00, ZJE000, ZFJE00 from YJ_YWJJ00 where YJDJH0=:YJDJH0"
              " order by ID0000",
              {{"YJDJH0", Value(order)}});
    std::vector<RefundableLine> lines;
    for (; !query.eof(); query.next()) {
        RefundableLine line;
        line.id = query.asInt("ID0000");
        line.price = query.field("JJJE00");
        line.times = query.field("SFCS00");
        line.count = toFixed(query.field("SFXS00"), kCountPlaces);
        line.returned = toFixed(query.field("CXSL00"), kCountPlaces);
        line.amount = toCents(query.field("ZJE000"));
        line.selfPay = toCents(query.field("ZFJE00"));
        // A line with no confirmed refund keeps zero in both given-back amounts.
        if (const auto found = taken.find(line.id); found != taken.end())
            std::tie(line.amountGivenBack, line.selfPayGivenBack) = found->second;
        lines.push_back(line);
    }
    return lines;
}

LineRefund refundOf(const RefundableLine& line, std::int64_t count) {
    // Taking everything that remains gives back exactly what is left of both amounts. Rounding in
    // earlier part refunds can therefore never leave a cent behind or overshoot.
    if (count == line.remaining())
        return {line.id, count, line.amount - line.amountGivenBack, line.selfPay - line.selfPayGivenBack};
    // A part refund is priced afresh from the line's price, times and the count by lineAmount.
    const Cents amount = platform::db::lineAmount(line.price, line.times, fixedValue(count, kCountPlaces));
    // Self-pay keeps the line's self-pay ratio, rounded half away from zero. For example, 1000 out
    // of a 3000 amount whose self-pay is 1000 gives 333. A line with zero amount gives no
    // self-pay, which also avoids dividing by zero.
    const Cents selfPay = line.amount == 0 ? 0 : scaledQuotient(amount, line.selfPay, line.amount);
    return {line.id, count, amount, selfPay};
}

std::int64_t orderQuantityLeft(const BilledOrder& order) {
    // Both values are scaled to hundredths before subtracting: a quantity of 3 with 1 returned
    // gives 200.
    return toFixed(order.quantity, kQuantityPlaces) - toFixed(order.returned, kQuantityPlaces);
}

std::vector<LineRefund> wholeOrderRefund(Database& db, const BilledOrder& order, std::int64_t quantity) {
    const std::int64_t total = toFixed(order.quantity, kQuantityPlaces);
    // All that is left is given back when the request covers the order's remaining quantity, or
    // when the order has no positive total to take shares from.
    const bool allLeft = quantity >= orderQuantityLeft(order) || total <= 0;
    std::vector<LineRefund> refunds;
    for (const RefundableLine& line : refundableLines(db, order.order)) {
        // Lines with a count of zero or less, and lines already fully returned, give nothing.
        if (line.count <= 0 || line.remaining() <= 0) continue;
        const std::int64_t share =
            allLeft ? line.remaining() : std::min(line.remaining(), scaledQuotient(line.count, quantity, total));
        // Shares that round to zero are dropped, so a refund can list fewer lines than the order
        // has.
        if (share > 0) refunds.push_back(refundOf(line, share));
    }
    return refunds;
}

std::int64_t writeReversingOrder(Database& db, const BilledOrder& original, const ReversingOrder& reversing,
                                 const std::vector<LineRefund>& refunds) {
    // The new order number is taken from the sequence before anything is written.
    const std::int64_t number = queryValue(db, "select SQ_YJ_YW0000_YJDJH0.nextval from dual").asInt();
    Cents total = 0;
    // The total is the negated sum of the refunded amounts, matching the negated line amounts
    // written below.
    for (const LineRefund& refund : refunds) total -= refund.amount;
    // When the original is in state "3", the executed quantity ZXSL00 takes the reversed quantity;
    // otherwise it is 0.
    const bool executed = original.state == QLatin1String("3");
    // Patient, department and flag columns are copied from the original row. CXDJH0 links the new
    // order back to the original, and ZLXMID keeps the original item only for whole-item
    // reversals.
    insertCopy(db, "YJ_YW0000", "YJDJH0", original.order,
               {"BRID00", "ZYGHID", "MZZYBZ", "KDKSBH", "KDYS00", "YJKSBH", "XMZT00", "YJLRBZ", "FJDJBZ", "SFZF00",
                "BQZY00", "BWMC00"},
               {{"YJDJH0", Value(number)},
                {"CXDJH0", Value(original.order)},
                {"ZLXMID", Value(reversing.wholeItem ? original.item : 0)},
                {"SL0000", reversing.quantity},
                {"ZXSL00", executed ? reversing.quantity : Value(0)},
                {"CXSL00", Value(0)},
                {"KDRQ00", Value(serverDate(db))},
                {"KDSJ00", Value(serverTime(db))},
                {"LRRY00", reversing.operatorId},
                {"ZJE000", centsValue(total)},
                {"TFSQ00", Value(reversing.requested ? "1" : "0")}});
    // Each refunded line copies its fee columns from the original line, stores negated count and
    // amounts, and points back to the original line through CXJJID, which is the link givenBack
    // and markLinesReturned follow.
    for (const LineRefund& refund : refunds)
        insertCopy(db, "YJ_YWJJ00", "ID0000", refund.line,
                   {"SFXMID", "JJJE00", "SFCS00", "YPNM00", "WZTXM0", "PCTXM0", "BZYPNM", "YPSXRQ", "GHDWNM", "YFBMBH"},
                   {{"ID0000", queryValue(db, "select SQ_YJ_YWJJ00_ID0000.nextval from dual")},
                    {"YJDJH0", Value(number)},
                    {"SFXS00", fixedValue(-refund.count, kCountPlaces)},
                    {"ZJE000", centsValue(-refund.amount)},
                    {"ZFJE00", centsValue(-refund.selfPay)},
                    {"CXSL00", Value(0)},
                    {"CXJJID", Value(refund.line)}});
    return number;
}

void markLinesReturned(Database& db, std::int64_t reversingOrder) {
    platform::db::Query query(db);
    openQuery(query, "select CXJJID, SFXS00 from YJ_YWJJ00 where YJDJH0=:YJDJH0 and CXJJID is not null",
              {{"YJDJH0", Value(reversingOrder)}});
    // All rows are read before any update runs.
    std::vector<std::pair<std::int64_t, std::int64_t>> returned;
    for (; !query.eof(); query.next())
        returned.emplace_back(query.asInt("CXJJID"), -toFixed(query.field("SFXS00"), kCountPlaces));
    for (const auto& [line, count] : returned)
        db.execute("update YJ_YWJJ00 set CXSL00=nvl(CXSL00,0)+:CXSL00 where ID0000=:ID0000",
                   {{"CXSL00", fixedValue(count, kCountPlaces)}, {"ID0000", Value(line)}});
}

}  // namespace schema::routines
