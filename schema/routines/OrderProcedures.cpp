// Medical-technology orders: the maintenance of one order with its priced
// fee lines, and the acknowledgement of a sent queue message.

#include "schema/routines/RoutineGroups.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "schema/routines/OrderPricing.h"
#include "schema/routines/RoutineSupport.h"

#include <vector>

namespace schema::routines {

namespace {

using platform::db::Query;

// Numbered as POPFLAG arrives: 1 modify, 2 add, 3 delete. Any other number falls to the default
// branch of maintainOrder and is refused with the flag's text.
enum class OrderOperation { Modify = 1, Add = 2, Delete = 3 };

struct OrderRequest {
    std::int64_t order = 0;
    std::int64_t visit = 0;
    QString category;  // '0' outpatient, '1' inpatient
    std::int64_t item = 0;
    Value quantity;
    // Stays true unless PCXJJ00 is given and is zero, so a caller that leaves out the repricing
    // flag always gets fee lines rebuilt.
    bool price = true;  // build the fee lines from the item's charge mapping
};

// Reads every field whatever the operation, before maintainOrder looks at POPFLAG. For example,
// PCXJJ00 absent gives price true, 0 gives false, and 5 gives true.
OrderRequest readRequest(const ProcedureArgs& args) {
    OrderRequest request;
    request.order = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    request.visit = intArg(args, "PZYGHID", QStringLiteral("住院/挂号ID"));
    request.category = textArg(args, "PMZZYBZ");
    request.item = intArg(args, "PZLXMID", QStringLiteral("诊疗项目"));
    request.quantity = optionalNumberArg(args, "PSL0000", QStringLiteral("数量"));
    const Value reprice = optionalNumberArg(args, "PCXJJ00", QStringLiteral("重新计价标志"));
    request.price = reprice.isNull() || reprice.asInt() != 0;
    return request;
}

// Turns a missing visit into a Refusal whose detail names a registration ID for category '0' and a
// stay ID for any other category.
VisitOwner requireVisit(Database& db, const QString& category, std::int64_t visit) {
    const std::optional<VisitOwner> owner = findVisit(db, category, visit);
    if (!owner)
        throw Refusal{QStringLiteral("未找到病人的就诊记录"),
                      QStringLiteral("%1ID[%2]不存在")
                          .arg(category == QLatin1String("0") ? QStringLiteral("挂号") : QStringLiteral("住院"))
                          .arg(visit)};
    return *owner;
}

// An item counts only if it is in BM_ZLZD00 with LBBZ00 '1' or empty.
void requireItem(Database& db, std::int64_t item) {
    if (!rowExists(db, "select 1 from BM_ZLZD00 where ZLXMID=:ZLXMID and nvl(LBBZ00,'1')='1'",
                   {{"ZLXMID", Value(item)}}))
        throw Refusal{QStringLiteral("诊疗项目[%1]不存在").arg(item), {}};
}

void requireQuantity(const Value& quantity) {
    // Written as a negated comparison, so zero, negatives and a NaN quantity are all refused.
    if (!(quantity.asDouble() > 0)) throw Refusal{QStringLiteral("数量必须大于0"), {}};
}

// Checks run in this order: number positive, number unused, quantity, item, visit. All of them run
// before the first write, so a refusal leaves nothing inserted.
void addOrder(Database& db, ProcedureArgs& args, const OrderRequest& request) {
    if (request.order <= 0) throw Refusal{QStringLiteral("医技单号无效"), {}};
    if (rowExists(db, "select 1 from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(request.order)}}))
        throw Refusal{QStringLiteral("医技单[%1]已存在").arg(request.order), {}};
    requireQuantity(request.quantity);
    // Pricing makes orders of charge items alone (no treatment item, not
    // priced from a mapping): their lines come one by one afterwards.
    if (request.item != 0 || request.price) requireItem(db, request.item);
    const VisitOwner owner = requireVisit(db, request.category, request.visit);
    // Prices at the charge level of the visit's department, falling back to the department
    // ordering (PKDKSBH).
    const std::vector<FeeLine> lines =
        request.price ? treatmentItemLines(db, request.item, visitChargeLevel(db, owner, args.in("PKDKSBH").asInt()))
                      : std::vector<FeeLine>{};

    // An empty entry kind is stored as 'S'.
    const QString entryKind = textArg(args, "PYJLRBZ");
    // Inserted with state '1' and a zero total. The total is only filled in by refreshOrderTotal
    // after the lines exist.
    db.execute("insert into YJ_YW0000 (YJDJH0, BRID00, ZYGHID, MZZYBZ, ZLXMID, SL0000, KDKSBH, KDYS00, KDRQ00, KDSJ00,"
               " YJKSBH, LRRY00, XMZT00, YJLRBZ, FJDJBZ, ZJE000, BWMC00, BQZY00)"
               " values (:YJDJH0, :BRID00, :ZYGHID, :MZZYBZ, :ZLXMID, :SL0000, :KDKSBH, :KDYS00, :KDRQ00, :KDSJ00,"
               " :YJKSBH, :LRRY00, '1', :YJLRBZ, :FJDJBZ, 0, :BWMC00, :BQZY00)",
               {{"YJDJH0", Value(request.order)},
                {"BRID00", Value(owner.patient)},
                {"ZYGHID", Value(request.visit)},
                {"MZZYBZ", Value(request.category == QLatin1String("0") ? "0" : "1")},
                {"ZLXMID", Value(request.item)},
                {"SL0000", request.quantity},
                {"KDKSBH", args.in("PKDKSBH")},
                {"KDYS00", args.in("PKDYS00")},
                {"KDRQ00", Value(serverDate(db))},
                {"KDSJ00", Value(serverTime(db))},
                {"YJKSBH", args.in("PYJKSBH")},
                {"LRRY00", args.in("PCZY000")},
                {"YJLRBZ", Value(entryKind.isEmpty() ? QStringLiteral("S") : entryKind)},
                {"FJDJBZ", Value(textArg(args, "PFJDJBZ"))},
                {"BWMC00", Value(textArg(args, "PBWMC00"))},
                {"BQZY00", Value(xmlElement(textArg(args, "PXMLSTR"), QStringLiteral("BQZY00")))}});
    // The order quantity is the coefficient. A line with price 12.50 and count 2 on an order of
    // quantity 3 is stored as 75.00.
    for (const FeeLine& line : lines) insertFeeLine(db, request.order, line, request.quantity);
    // Runs even when no lines were inserted, so the order's total always comes from its stored
    // lines.
    refreshOrderTotal(db, request.order);
    args.setOut("PYJDJH0", Value(request.order));
}

void modifyOrder(Database& db, ProcedureArgs& args, const OrderRequest& request) {
    // Refuses missing, charged or executed orders, so the select below finds the order's row.
    requireUnchargedOrder(db, request.order, QStringLiteral("修改"));
    requireQuantity(request.quantity);
    Query current(db);
    openQuery(current, "select ZLXMID, MZZYBZ, ZYGHID from YJ_YW0000 where YJDJH0=:YJDJH0",
              {{"YJDJH0", Value(request.order)}});
    // An item of 0 keeps the stored item. The visit and category always come from the stored row,
    // never from the request.
    const std::int64_t item = request.item != 0 ? request.item : current.asInt("ZLXMID");
    requireItem(db, item);

    std::vector<FeeLine> lines;
    // Lines are priced before the update, so a missing visit is refused before anything is
    // written.
    if (request.price) {
        const VisitOwner owner = requireVisit(db, current.asString("MZZYBZ"), current.asInt("ZYGHID"));
        lines = treatmentItemLines(db, item, visitChargeLevel(db, owner, args.in("PKDKSBH").asInt()));
    }

    // An empty PKDKSBH or PYJKSBH keeps the stored department through nvl. KDYS00 is overwritten
    // even with an empty value.
    db.execute("update YJ_YW0000 set ZLXMID=:ZLXMID, SL0000=:SL0000, KDYS00=:KDYS00, KDKSBH=nvl(:KDKSBH,KDKSBH),"
               " YJKSBH=nvl(:YJKSBH,YJKSBH) where YJDJH0=:YJDJH0",
               {{"ZLXMID", Value(item)},
                {"SL0000", request.quantity},
                {"KDYS00", args.in("PKDYS00")},
                {"KDKSBH", args.in("PKDKSBH")},
                {"YJKSBH", args.in("PYJKSBH")},
                {"YJDJH0", Value(request.order)}});
    // Without repricing, the quantity changes but the stored fee lines and total stay as they
    // were.
    if (!request.price) return;
    // Repricing drops every fee line of the order, including lines added one by one, and rebuilds
    // them from the item's mapping.
    db.execute("delete from YJ_YWJJ00 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(request.order)}});
    for (const FeeLine& line : lines) insertFeeLine(db, request.order, line, request.quantity);
    refreshOrderTotal(db, request.order);
}

void deleteOrder(Database& db, const OrderRequest& request) {
    // Child rows (fee lines, then SS_SSYJD0 rows) are deleted before the order itself.
    requireUnchargedOrder(db, request.order, QStringLiteral("删除"));
    const Params key = {{"YJDJH0", Value(request.order)}};
    db.execute("delete from YJ_YWJJ00 where YJDJH0=:YJDJH0", key);
    db.execute("delete from SS_SSYJD0 where YJDJH0=:YJDJH0", key);
    db.execute("delete from YJ_YW0000 where YJDJH0=:YJDJH0", key);
}

void maintainOrder(Database& db, ProcedureArgs& args) {
    const OrderRequest request = readRequest(args);
    switch (static_cast<OrderOperation>(intArg(args, "POPFLAG", QStringLiteral("操作标志")))) {
    case OrderOperation::Add: addOrder(db, args, request); break;
    case OrderOperation::Modify: modifyOrder(db, args, request); break;
    case OrderOperation::Delete: deleteOrder(db, request); break;
    default: throw Refusal{QStringLiteral("操作标志[%1]无效").arg(textArg(args, "POPFLAG")), {}};
    }
    // Commits only when PCOMMIT asks for it. Otherwise the caller's transaction holds the changes.
    if (commitRequested(args, "PCOMMIT")) db.commit();
}

// A queue message the bus accepted is marked as sent.
void acknowledgeSentMessage(Database& db, ProcedureArgs& args) {
    const int rows = db.execute("update YJ_DFSSQD set FSBZ00='1' where ID0000=:ID0000",
                                {{"ID0000", Value(args.in("PID0000").asInt())}});
    // No row updated means no queue record with that id. This is raised as a DatabaseError, not a
    // Refusal.
    if (rows == 0)
        throw platform::db::DatabaseError(
            QStringLiteral("消息队列记录[%1]不存在").arg(args.in("PID0000").asQString()).toStdString());
}

}  // namespace

// PYJDJH0 is read by readRequest and set by addOrder. It is passed apart from the input list.
void registerOrderProcedures(Database& db) {
    db.registerProcedure(
        "SP_YJ_YJSQWH",
        flaggedProcedure({"POPFLAG",  "PZYGHID", "PMZZYBZ", "PZLXMID", "PZXMID0", "PZDID00", "PZDMC00",
                          "PBBID00",  "PBH0000", "PYJLRBZ", "PJZBZ00", "PKDYS00", "PKDKSBH", "PKDBQ00",
                          "PYJKSBH",  "PSL0000", "PBZ0000", "PFJDJBZ", "PCZY000", "PCZYKS0", "PCOMMIT",
                          "PBWMC00",  "PFYJDJH", "PCXJJ00", "PSSDH00", "PXMLSTR"},
                         {"PZXCGBZ", "PTSXX00", "PXXXX00", "PYWMXID"}, OutcomeNames{}, maintainOrder, {"PYJDJH0"}));
    // Registered with no outputs, so a missing record surfaces only through the error thrown by
    // acknowledgeSentMessage.
    db.registerProcedure("SP_YJ_ESPFSJLBF", plainProcedure({"PID0000", "PLB0000"}, {}, acknowledgeSentMessage));
}

}  // namespace schema::routines
