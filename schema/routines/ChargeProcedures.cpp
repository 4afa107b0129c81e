// Charging an order and executing it. Charging writes the order's charge
// document and moves the patient's account (see ChargeDocuments.h); an order
// is charged once.

#include "schema/routines/RoutineGroups.h"

#include "schema/routines/ChargeDocuments.h"
#include "schema/routines/OrderPricing.h"
#include "schema/routines/RoutineSupport.h"

namespace schema::routines {

namespace {

using platform::db::toFixed;

// Orders made by a refund are never charged or executed themselves.
void requireNotReversing(const BilledOrder& order, const QString& action) {
    // Any nonzero CXDJH0 marks an order made by a refund; the action text is placed into the
    // message.
    if (order.reverses != 0) raise(QStringLiteral("医技单[%1]是冲销单，不能%2").arg(order.order).arg(action));
}

// The executed quantity: more than 0 and at most the order's quantity.
Value executedQuantity(const ProcedureArgs& args, const BilledOrder& order) {
    const Value given = optionalNumberArg(args, "PZXSL00", QStringLiteral("执行数量"));
    const std::int64_t quantity = toFixed(given, 2);
    // Both sides are compared as fixed-point at two decimals: with an order quantity of 2, a given
    // 0 or 2.5 raises, and 0.01 through 2.00 pass.
    if (quantity <= 0 || quantity > toFixed(order.quantity, 2))
        raise(QStringLiteral("执行数量[%1]无效：应大于0且不超过医技单数量[%2]")
                  .arg(given.asQString(), order.quantity.asQString()));
    return given;
}

// An uncharged order is charged and executed; an order charged already
// ('2') is only executed.
void chargeAndExecute(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const BilledOrder order = readBilledOrder(db, number);
    requireNotReversing(order, QStringLiteral("扣费执行"));
    // '3' is refused as executed, '0' or '1' means charge then execute, '2' means execute only,
    // and any other state is reported as voided.
    if (order.state == QLatin1String("3")) raise(QStringLiteral("医技单[%1]已执行，不能重复扣费执行").arg(number));
    const bool charging = order.state == QLatin1String("0") || order.state == QLatin1String("1");
    if (!charging && order.state != QLatin1String("2"))
        raise(QStringLiteral("医技单[%1]已作废，不能扣费执行").arg(number));
    if (order.refundRequested) raise(QStringLiteral("医技单[%1]已申请退费，不能执行").arg(number));
    const Value executed = executedQuantity(args, order);
    const std::int64_t department = intArg(args, "PZXKS00", QStringLiteral("执行科室"));

    Value document;
    if (charging) {
        // The document's amount and self-pay come from the order's fee-line totals; an order
        // without lines is refused before a number is drawn from the sequence.
        const OrderLinesTotal total = orderLinesTotal(db, number);
        if (total.lines == 0) raise(QStringLiteral("医技单[%1]没有收费明细，不能扣费").arg(number));
        ChargeDocument charge;
        charge.number = nextChargeDocumentNumber(db, order.inpatient);
        charge.order = number;
        charge.amount = total.amount;
        charge.selfPay = total.selfPay;
        charge.operatorId = args.in("PCZY000");
        charge.department = args.in("PCZYKS0");
        // Posting may raise for a missing account, low balance or missing stay, and the order is
        // then never marked executed.
        postChargeDocument(db, order, charge);
        document = Value(charge.number);
    }
    // document stays null for an order that was already charged, so nvl keeps its SFDJH0; a
    // department of 0 or less likewise keeps YJKSBH.
    const int rows = db.execute(
        "update YJ_YW0000 set XMZT00='3', ZXSL00=:ZXSL00, SFDJH0=nvl(:SFDJH0,SFDJH0), YJKSBH=nvl(:YJKSBH,YJKSBH)"
        " where YJDJH0=:YJDJH0 and XMZT00=:XMZT00",
        {{"ZXSL00", executed},
         {"SFDJH0", document},
         {"YJKSBH", department > 0 ? Value(department) : Value()},
         {"YJDJH0", Value(number)},
         {"XMZT00", Value(order.state)}});
    if (rows == 0) raise(QStringLiteral("医技单[%1]已被其他工作站处理，请刷新后重试").arg(number));
}

// A charged order ('2') is executed ('3') for all of it not given back.
void executeChargedOrder(Database& db, ProcedureArgs& args) {
    const std::int64_t number = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    const std::optional<BilledOrder> found = findBilledOrder(db, number);
    // Failures here are thrown as Refusal rather than by raise, for the flagged procedure
    // registered below with its PZXCGBZ and PTSXX00 outcomes.
    if (!found) throw Refusal{QStringLiteral("医技单[%1]不存在").arg(number), {}};
    const BilledOrder& order = *found;
    if (order.reverses != 0) throw Refusal{QStringLiteral("医技单[%1]是冲销单，不能执行").arg(number), {}};
    if (order.state != QLatin1String("2"))
        throw Refusal{order.state == QLatin1String("3") ? QStringLiteral("医技单[%1]已执行").arg(number)
                                                        : QStringLiteral("医技单[%1]未收费，不能执行").arg(number),
                      {}};
    if (order.refundRequested) throw Refusal{QStringLiteral("医技单[%1]已申请退费，不能执行").arg(number), {}};
    // The executed quantity is computed in SQL: an SL0000 of 10 with a CXSL00 of 3 gives a ZXSL00
    // of 7.
    db.execute("update YJ_YW0000 set XMZT00='3', ZXSL00=nvl(SL0000,0)-nvl(CXSL00,0) where YJDJH0=:YJDJH0",
               {{"YJDJH0", Value(number)}});
    // Commits only when PCOMMIT asks for it; otherwise the change stays in the caller's
    // transaction.
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

}  // namespace

void registerChargeProcedures(Database& db) {
    // SP_YJ_YWZX00 declares no outputs, so its failures reach the caller only as exceptions from
    // raise.
    db.registerProcedure("SP_YJ_YWZX00", plainProcedure({"PYJDJH0", "PXKH000", "PZXKS00", "PZXSL00", "PZLXMID",
                                                         "PZXMBZ0", "PCZY000", "PCZYKS0"},
                                                        {}, chargeAndExecute));
    db.registerProcedure("SP_YJ_YW0000_XMBZX0",
                         flaggedProcedure({"PYJDJH0", "PCZYXM0", "PCOMMIT", "PCZY000", "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, OutcomeNames{"PZXCGBZ", "PTSXX00", ""},
                                          executeChargedOrder));
}

}  // namespace schema::routines
