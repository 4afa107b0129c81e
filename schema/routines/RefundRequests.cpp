// Refund requests and their withdrawal. A charged order takes one request at
// a time: for the whole order (TFSQ00 on the order, SQCXSL its quantity) or
// for single lines (a reversing order with item 0 and quantity -1 that holds
// the requested lines and waits for its confirmation). Nothing moves on the
// account until a request is confirmed (RefundConfirmation.cpp).

#include "schema/routines/RoutineGroups.h"

#include "platform/db/Cents.h"
#include "schema/routines/ChargeDocuments.h"
#include "schema/routines/RefundPlan.h"
#include "schema/routines/RoutineSupport.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace schema::routines {

namespace {

using platform::db::fixedValue;
using platform::db::toFixed;

// A line request shows as a reversing order of `order` whose TFSQ00 is '1'.
bool hasLineRequest(Database& db, std::int64_t order) {
    return rowExists(db, "select 1 from YJ_YW0000 where CXDJH0=:YJDJH0 and TFSQ00='1'", {{"YJDJH0", Value(order)}});
}

// Why `order` cannot take a refund request; empty when it can.
QString requestRefusal(Database& db, const std::optional<BilledOrder>& order, std::int64_t number) {
    if (!order) return QStringLiteral("医技单[%1]不存在").arg(number);
    // A reversing order cannot itself be refunded; only an original order with reverses of 0
    // passes.
    if (order->reverses != 0) return QStringLiteral("医技单[%1]是冲销单，不能申请退费").arg(number);
    if (!order->charged()) return QStringLiteral("医技单[%1]未收费，不能申请退费").arg(number);
    // Both kinds of request are checked, so a whole-order request and a line request can never
    // stand on one order at once.
    if (order->refundRequested || hasLineRequest(db, number))
        return QStringLiteral("医技单[%1]已申请退费，请先确认或撤销原申请").arg(number);
    return {};
}

// The whole order, `PCXSL00` of its quantity.
void requestOrderRefund(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const std::optional<BilledOrder> order = findBilledOrder(db, number);
    // This procedure is registered as plain, so the refusal is raised rather than returned through
    // output flags.
    if (const QString refused = requestRefusal(db, order, number); !refused.isEmpty()) raise(refused);
    const Value quantity = optionalNumberArg(args, "PCXSL00", QStringLiteral("退费数量"));
    // The requested quantity is scaled to hundredths, the same scale as orderQuantityLeft.
    const std::int64_t requested = toFixed(quantity, 2);
    const std::int64_t left = orderQuantityLeft(*order);
    if (requested <= 0) raise(QStringLiteral("退费数量必须大于0"));
    // `left` is in hundredths, the scale centsText is given.
    if (requested > left)
        raise(QStringLiteral("退费数量[%1]超过医技单[%2]可退数量[%3]")
                  .arg(quantity.asQString())
                  .arg(number)
                  .arg(platform::db::centsText(left)));
    // The plan is built only to check that some line would give something back. It is not stored;
    // only the quantity in SQCXSL is kept for the confirmation.
    if (wholeOrderRefund(db, *order, requested).empty())
        raise(QStringLiteral("医技单[%1]的收费明细已全部退费").arg(number));
    // The nvl(TFSQ00) guard leaves an order untouched if its flag was set after the checks above.
    db.execute("update YJ_YW0000 set TFSQ00='1', SQCXSL=:SQCXSL where YJDJH0=:YJDJH0 and nvl(TFSQ00,'0')<>'1'",
               {{"SQCXSL", fixedValue(requested, 2)}, {"YJDJH0", Value(number)}});
}

// One requested line parsed from the form's lists.
struct RequestedLine {
    std::int64_t id = 0;
    std::int64_t count = 0;  // ten-thousandths
};

// The comma lists of line ids and counts, one count per line. A count is
// taken without its sign: the form enters counts to give back either way.
std::vector<RequestedLine> requestedLines(const ProcedureArgs& args) {
    // SkipEmptyParts drops empty entries such as a trailing comma, and ids and counts are paired
    // by position afterwards. For example, ids "7,8" with counts "1,-2" give (7, 10000) and (8,
    // 20000).
    const QStringList ids = textArg(args, "PID0000").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList counts = textArg(args, "PCXSL00").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty()) throw Refusal{QStringLiteral("没有选择要退费的收费明细"), {}};
    if (ids.size() != counts.size())
        throw Refusal{QStringLiteral("收费明细[%1]与申退数量[%2]个数不符").arg(ids.join(','), counts.join(',')), {}};
    std::vector<RequestedLine> lines;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        bool idOk = false;
        bool countOk = false;
        const std::int64_t id = ids[i].trimmed().toLongLong(&idOk);
        counts[i].trimmed().toDouble(&countOk);
        if (!idOk) throw Refusal{QStringLiteral("收费明细ID[%1]无效").arg(ids[i].trimmed()), {}};
        if (!countOk) throw Refusal{QStringLiteral("申退数量[%1]不是有效的数字").arg(counts[i].trimmed()), {}};
        const std::int64_t count = std::llabs(toFixed(Value(counts[i].trimmed()), 4));
        // A count that scales to zero at four places, such as 0.00001, is refused.
        if (count == 0) throw Refusal{QStringLiteral("收费明细[%1]的申退数量必须大于0").arg(id), {}};
        // Each id is checked against the ids parsed before it, so a repeated id is refused instead
        // of being counted twice.
        if (std::any_of(lines.begin(), lines.end(), [id](const RequestedLine& l) { return l.id == id; }))
            throw Refusal{QStringLiteral("收费明细[%1]重复申请").arg(id), {}};
        lines.push_back({id, count});
    }
    return lines;
}

// Single lines of a charged order, each at most what it has left.
void requestLineRefund(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const std::optional<BilledOrder> order = findBilledOrder(db, number);
    // This procedure is flagged, so refusals are thrown as Refusal and reach the caller through
    // PZXCGBZ and PTSXX00.
    if (const QString refused = requestRefusal(db, order, number); !refused.isEmpty()) throw Refusal{refused, {}};
    const std::vector<RequestedLine> requested = requestedLines(args);
    std::map<std::int64_t, RefundableLine> lines;
    // Lines are keyed by id so that each requested id can be checked for belonging to this order.
    for (const RefundableLine& line : refundableLines(db, number)) lines.emplace(line.id, line);
    std::vector<LineRefund> refunds;
    for (const RequestedLine& request : requested) {
        const auto found = lines.find(request.id);
        if (found == lines.end())
            throw Refusal{QStringLiteral("收费明细[%1]不属于医技单[%2]").arg(request.id).arg(number), {}};
        const RefundableLine& line = found->second;
        // Lines with a negative count are refused.
        if (line.count < 0) throw Refusal{QStringLiteral("不允许对负单申请退费！"), {}};
        if (request.count > line.remaining())
            throw Refusal{QStringLiteral("收费明细[%1] 本次申退数量+已退数量 不能超过 原数量").arg(request.id), {}};
        // The two checks above meet refundOf's precondition that 0 < count <= remaining.
        refunds.push_back(refundOf(line, request.count));
    }
    // The request is a reversing order with quantity -1, the requested flag set, item 0 (wholeItem
    // false) and the operator from PCZY000; nothing here commits it.
    writeReversingOrder(db, *order, {Value(-1), true, false, args.in("PCZY000")}, refunds);
}

// Withdraws the request of a whole order.
void withdrawOrderRequest(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const BilledOrder order = readBilledOrder(db, number);
    // A flagged reversing order is a line request, which has its own withdrawal procedure.
    if (order.reverses != 0 && order.refundRequested)
        raise(QStringLiteral("医技单[%1]是明细退费申请，应按明细退费撤销").arg(number));
    if (!order.refundRequested) raise(QStringLiteral("医技单[%1]没有退费申请，不能撤销").arg(number));
    // Clears both the flag and the stored quantity, so the order can take a new request.
    db.execute("update YJ_YW0000 set TFSQ00='0', SQCXSL=null where YJDJH0=:YJDJH0", {{"YJDJH0", Value(number)}});
    // Commits only when PCOMMIT is 'Y'; otherwise the caller's transaction decides.
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

// Withdraws a line request: its waiting reversing order goes.
void withdrawLineRequest(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const BilledOrder order = readBilledOrder(db, number);
    // Only a flagged reversing order whose chargeDocument is still 0 is a line request waiting for
    // confirmation.
    if (order.reverses == 0 || !order.refundRequested || order.chargeDocument != 0)
        raise(QStringLiteral("医技单[%1]不是待确认的明细退费申请，不能撤销").arg(number));
    const Params key = {{"YJDJH0", Value(number)}};
    // The lines are deleted before their order, so no line is left pointing at a deleted order.
    db.execute("delete from YJ_YWJJ00 where YJDJH0=:YJDJH0", key);
    db.execute("delete from YJ_YW0000 where YJDJH0=:YJDJH0", key);
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

}  // namespace

// Binds the four procedure names to their bodies. Only SP_YJ_YWJJCX reports refusals through its
// PZXCGBZ and PTSXX00 outputs; the other three are plain and let a raised error end the call.
void registerRefundRequests(Database& db) {
    db.registerProcedure("SP_YJ_YWCX", plainProcedure({"PYJDJH0", "PSFZJTF", "PCXSL00", "PCZY000", "PCZYKS0"}, {},
                                                      requestOrderRefund));
    db.registerProcedure("SP_YJ_YWJJCX",
                         flaggedProcedure({"PYJDJH0", "PID0000", "PCXSL00", "PSFCXFY", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, OutcomeNames{"PZXCGBZ", "PTSXX00", ""},
                                          requestLineRefund));
    db.registerProcedure("SP_YJ_CXCX00",
                         plainProcedure({"PYJDJH0", "PCOMMIT", "PCZY000", "PCZYKS0"}, {}, withdrawOrderRequest));
    db.registerProcedure("SP_YJ_JJCXCX",
                         plainProcedure({"PYJDJH0", "PCOMMIT", "PCZY000", "PCZYKS0"}, {}, withdrawLineRequest));
}

}  // namespace schema::routines
