// Confirming refund requests, and giving medical-card payments back to the
// card. A confirmed refund is a reversing order (negative quantity and lines,
// CXDJH0 = the order it gives back) with a negative refund document; the
// account gets the money back (see ChargeDocuments.h) and the original's
// given-back counts rise.

#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "schema/routines/ChargeDocuments.h"
#include "schema/routines/OrderPricing.h"
#include "schema/routines/RefundPlan.h"
#include "schema/routines/RoutineSupport.h"

#include <algorithm>

namespace schema::routines {

namespace {

using platform::db::Cents;
using platform::db::fixedValue;
using platform::db::toCents;
using platform::db::toFixed;

struct Confirmation {
    std::int64_t document = 0;
    Value operatorId;
    Value department;
};

// Charges the reversing order's (negative) total to `original`'s account as a
// refund document, and counts its lines as given back.
void confirmReversingOrder(Database& db, const BilledOrder& original, std::int64_t reversing,
                           const Confirmation& confirmation) {
    const OrderLinesTotal total = orderLinesTotal(db, reversing);
    ChargeDocument refund;
    refund.number = confirmation.document;
    refund.order = reversing;
    refund.refund = true;
    refund.givesBack = original.chargeDocument != 0 ? Value(original.chargeDocument) : Value();
    refund.amount = total.amount;
    refund.selfPay = total.selfPay;
    refund.operatorId = confirmation.operatorId;
    refund.department = confirmation.department;
    postChargeDocument(db, original, refund);
    db.execute("update YJ_YW0000 set SFDJH0=:SFDJH0, TFSQ00='0' where YJDJH0=:YJDJH0",
               {{"SFDJH0", Value(confirmation.document)}, {"YJDJH0", Value(reversing)}});
    markLinesReturned(db, reversing);
}

// The whole-order request of AD_YJDJH0.
void confirmOrderRefund(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "AD_YJDJH0", QStringLiteral("医技单号"));
    const BilledOrder order = readBilledOrder(db, number);
    if (order.reverses != 0 && order.refundRequested)
        raise(QStringLiteral("医技单[%1]是明细退费申请，应按明细退费确认").arg(number));
    if (!order.refundRequested) raise(QStringLiteral("医技单[%1]没有退费申请，不能确认退费").arg(number));
    const std::int64_t quantity = toFixed(order.requestedQuantity, 2);
    const std::vector<LineRefund> refunds = wholeOrderRefund(db, order, quantity);
    if (refunds.empty()) raise(QStringLiteral("医技单[%1]的收费明细已全部退费").arg(number));

    const std::int64_t reversing =
        writeReversingOrder(db, order, {fixedValue(-quantity, 2), false, true, args.in("AD_CZY000")}, refunds);
    confirmReversingOrder(db, order, reversing,
                          {nextChargeDocumentNumber(db, order.inpatient), args.in("AD_CZY000"), args.in("AD_CZYKS0")});
    db.execute("update YJ_YW0000 set CXSL00=nvl(CXSL00,0)+:CXSL00, TFSQ00='0', SQCXSL=null where YJDJH0=:YJDJH0",
               {{"CXSL00", fixedValue(quantity, 2)}, {"YJDJH0", Value(number)}});
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

// The line request held by the waiting reversing order PYJDJH0. The refund
// document takes PDJH000 when given, else the next number; the whole request
// is confirmed. When no line of the original has anything left, the original
// counts as given back in full.
void confirmLineRefund(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const BilledOrder request = readBilledOrder(db, number);
    if (request.reverses == 0 || !request.refundRequested || request.chargeDocument != 0)
        raise(QStringLiteral("医技单[%1]不是待确认的明细退费申请，不能确认退费").arg(number));
    const BilledOrder original = readBilledOrder(db, request.reverses);
    std::int64_t document = intArg(args, "PDJH000", QStringLiteral("单据号"));
    if (document <= 0) document = nextChargeDocumentNumber(db, original.inpatient);
    if (chargeDocumentExists(db, original.inpatient, document))
        raise(QStringLiteral("单据号[%1]已被使用，不能确认退费").arg(document));

    confirmReversingOrder(db, original, number, {document, args.in("PCZY000"), args.in("PCZYKS0")});
    const std::vector<RefundableLine> lines = refundableLines(db, original.order);
    if (std::none_of(lines.begin(), lines.end(), [](const RefundableLine& l) { return l.remaining() > 0; }))
        db.execute("update YJ_YW0000 set CXSL00=SL0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(original.order)}});
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

// Gives the card what refunds of an outpatient card payment wait for:
// PJZDH00 is the charge document (all its waiting refunds) or one refund
// document. The balance gets the money, the refund rows YKTHBZ '1'.
void refundMedicalCardPayment(Database& db, ProcedureArgs& args) {
    const std::int64_t patient = intArg(args, "PBRID00", QStringLiteral("病人ID"));
    const std::int64_t document = intArg(args, "PJZDH00", QStringLiteral("结账单号"));
    if (textArg(args, "PMZZYBZ") != QLatin1String("0"))
        throw Refusal{QStringLiteral("只有门诊收费单据可以退回医保卡"), {}};
    if (textArg(args, "PFLAG00") != QLatin1String("3"))
        throw Refusal{QStringLiteral("操作标志[%1]无效").arg(textArg(args, "PFLAG00")), {}};
    const Params key = {{"DJH000", Value(document)}, {"BRID00", Value(patient)}};
    if (!rowExists(db, "select 1 from SF_BRJFB0 where DJH000=:DJH000 and BRID00=:BRID00", key))
        throw Refusal{QStringLiteral("病人[%1]的收费单据[%2]不存在").arg(patient).arg(document), {}};
    if (!rowExists(db, "select 1 from SF_DJZFFS where DJH000=:DJH000 and DJLX00='2' and MSTZF0<>0",
                   {{"DJH000", Value(document)}}))
        throw Refusal{QStringLiteral("收费单据[%1]没有医保卡支付").arg(document), {}};

    platform::db::Query waiting(db);
    openQuery(waiting,
              "select p.DJH000, p.MSTZF0 from SF_DJZFFS p, SF_BRJFB0 r where p.DJH000=r.DJH000 and p.DJLX00='2'"
              " and p.YKTHBZ='0' and r.JFLB00='2' and r.BRID00=:BRID00 and (r.DJH000=:DJH000 or r.YDJH00=:DJH000)"
              " order by p.DJH000",
              key);
    std::vector<std::pair<std::int64_t, Cents>> refunds;
    for (; !waiting.eof(); waiting.next())
        refunds.emplace_back(waiting.asInt("DJH000"), toCents(waiting.field("MSTZF0")));
    if (refunds.empty()) throw Refusal{QStringLiteral("收费单据[%1]没有待退回医保卡的退费").arg(document), {}};

    Cents credit = 0;
    for (const auto& [refund, amount] : refunds) {
        db.execute("update SF_DJZFFS set YKTHBZ='1' where DJH000=:DJH000 and DJLX00='2'", {{"DJH000", Value(refund)}});
        credit -= amount;
    }
    creditOutpatientBalance(db, patient, credit);
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

}  // namespace

void registerRefundConfirmation(Database& db) {
    db.registerProcedure("SP_SF_YJGZ00_YJD000",
                         plainProcedure({"AD_YJDJH0", "AD_CZY000", "AS_CZYXM0", "AD_CZYKS0", "AS_SHRXM0", "AS_SHRYY0",
                                         "PCOMMIT", "PCZY000", "PCZYKS0"},
                                        {}, confirmOrderRefund));
    db.registerProcedure("SP_YJ_YWJJGZ",
                         plainProcedure({"PYJDJH0", "PID0000", "PDJH000", "PSFYDJ0", "PCOMMIT", "PCZY000", "PCZYKS0"},
                                        {}, confirmLineRefund));
    db.registerProcedure("SP_SF_YBJSFHMST",
                         flaggedProcedure({"PBRID00", "PJZDH00", "PMZZYBZ", "PFLAG00", "PCOMMIT", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00", "PXXXX00"}, OutcomeNames{}, refundMedicalCardPayment));
}

}  // namespace schema::routines
