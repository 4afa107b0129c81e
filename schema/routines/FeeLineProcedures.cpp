// Fee lines added to or changed on an uncharged order by fee pricing.

#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "schema/routines/OrderPricing.h"
#include "schema/routines/RoutineSupport.h"

namespace schema::routines {

namespace {

// A number argument where 0 and empty both mean "none".
Value optionalId(const ProcedureArgs& args, const std::string& name, const QString& caption) {
    // intArg's result is treated as "none" when it is not positive, and then a null Value is
    // returned.
    const std::int64_t id = intArg(args, name, caption);
    return id > 0 ? Value(id) : Value();
}

// Adds a fee line to an uncharged order or changes one of its lines, then recomputes the order
// total.
void maintainFeeLine(Database& db, ProcedureArgs& args) {
    const QString operation = textArg(args, "POPFLAG");
    // POPFLAG '2' adds a line and '1' changes one; any other value is refused before anything is
    // read or written.
    const bool adding = operation == QLatin1String("2");
    if (!adding && operation != QLatin1String("1"))
        throw Refusal{QStringLiteral("操作标志[%1]无效").arg(operation), {}};
    std::int64_t order = intArg(args, "PYJDJH0", QStringLiteral("医技单号"));
    // When adding without PYJDJH0, the line goes on the order named by PZYJDJH.
    if (adding && order <= 0) order = intArg(args, "PZYJDJH", QStringLiteral("主医技单号"));
    requireUnchargedOrder(db, order, adding ? QStringLiteral("新增收费项目") : QStringLiteral("修改收费项目"));
    const std::int64_t lineId = adding ? 0 : intArg(args, "PID0000", QStringLiteral("收费明细ID"));
    // The line must belong to the same order, so an ID from another order is refused even if it
    // exists.
    if (!adding && !rowExists(db, "select 1 from YJ_YWJJ00 where ID0000=:ID0000 and YJDJH0=:YJDJH0",
                              {{"ID0000", Value(lineId)}, {"YJDJH0", Value(order)}}))
        throw Refusal{QStringLiteral("收费明细[%1]不存在").arg(lineId), {}};

    const Value count = optionalNumberArg(args, "PSL0000", QStringLiteral("数量"));
    // Written as !(x > 0), so a NaN count is refused along with zero and negative counts.
    if (!(count.asDouble() > 0)) throw Refusal{QStringLiteral("数量必须大于0"), {}};
    const Value multipleArg = optionalNumberArg(args, "PSFCS00", QStringLiteral("倍数"));
    // A missing multiple means 1.
    const Value multiple = multipleArg.isNull() ? Value(1) : multipleArg;
    if (!(multiple.asDouble() > 0)) throw Refusal{QStringLiteral("倍数必须大于0"), {}};
    // The expiry comes from the YPSXRQ element of PXMLSTR and must pass requireDateText.
    const QString expiry = xmlElement(textArg(args, "PXMLSTR"), QStringLiteral("YPSXRQ"));
    requireDateText(expiry, QStringLiteral("失效日期"));

    platform::db::Query owner(db);
    openQuery(owner, "select MZZYBZ, ZYGHID, KDKSBH from YJ_YW0000 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    // An unknown visit gives a default-constructed owner. The charge level then comes from the
    // order's KDKSBH whenever the owner's department is not positive.
    const VisitOwner visit = findVisit(db, owner.asString("MZZYBZ"), owner.asInt("ZYGHID")).value_or(VisitOwner{});
    const std::int64_t chargeItem = intArg(args, "PSFXMID", QStringLiteral("收费项目"));
    // The unit price is taken at the charge level of that department, so the same item may price
    // differently per hospital.
    const auto line = chargeItemLine(db, chargeItem, count, visitChargeLevel(db, visit, owner.asInt("KDKSBH")));
    if (!line) throw Refusal{QStringLiteral("收费项目[%1]不存在").arg(chargeItem), {}};

    const LineMaterial material{optionalId(args, "PYPNM00", QStringLiteral("材料")),
                                Value(textArg(args, "PPCTXM0")), optionalId(args, "PBZYPNM", QStringLiteral("包")),
                                Value(expiry)};
    if (adding)
        insertFeeLine(db, order, *line, multiple, material);
    else
        updateFeeLine(db, lineId, *line, multiple, material);
    // Runs after the insert or update so the order's ZJE000 includes the changed line.
    refreshOrderTotal(db, order);
}

}  // namespace

void registerFeeLineProcedures(Database& db) {
    db.registerProcedure("SP_YJ_YWJJCZ",
                         flaggedProcedure({"POPFLAG", "PYJDJH0", "PZYJDJH", "PID0000", "PSFXMID", "PSL0000", "PSFCS00",
                                           "PBHMXID", "PYPNM00", "PPCTXM0", "PBZYPNM", "PSSDH00", "PXMLSTR", "PCZY000",
                                           "PCZYKS0"},
                                          {"PZXCGBZ", "PTSXX00"}, OutcomeNames{"PZXCGBZ", "PTSXX00", ""},
                                          maintainFeeLine));
}

}  // namespace schema::routines
