/*
 * Prices fee lines and keeps an order's stored total in step with its lines. Lookups turn a
 * treatment item or a charge item into FeeLine values at a hospital charge level. findVisit and
 * visitChargeLevel choose that level from the visit's department, or else a fallback department.
 * insertFeeLine and updateFeeLine write the amounts computed by lineValues. refreshOrderTotal then
 * sums the lines back into YJ_YW0000. requireUnchargedOrder guards every change to an order.
 */
#include "schema/routines/OrderPricing.h"

#include "platform/db/Query.h"
#include "schema/routines/ChargeRules.h"
#include "schema/routines/RoutineSupport.h"

#include <string>

namespace schema::routines {

namespace {

// The outer join on BM_YYSFDJ takes the price for the given level when a row exists, else the
// item's base price. A missing SFCS00 counts as 1 and a missing ZFBL00 as 0.
constexpr const char* kPricedChargeItems =
    "select a.SFXMID, nvl(a.SFCS00,1) SFCS00, nvl(c.SFJE00,b.SFJE00) DJ0000, nvl(b.ZFBL00,0) ZFBL00"
    " from XT_ZLSFGX a, BM_YYSFXM b, BM_YYSFDJ c"
    " where a.SFXMID=b.SFXMID and c.SFXMID(+)=a.SFXMID and c.SFBZDJ(+)=:SFBZDJ and a.ZLXMID=:ZLXMID"
    " order by a.SFXMID";

}  // namespace

std::vector<FeeLine> treatmentItemLines(Database& db, std::int64_t item, const QString& level) {
    platform::db::Query query(db);
    openQuery(query, kPricedChargeItems, {{"SFBZDJ", Value(level)}, {"ZLXMID", Value(item)}});
    std::vector<FeeLine> lines;
    for (; !query.eof(); query.next())
        lines.push_back({query.field("SFXMID"), query.field("DJ0000"), query.field("SFCS00"), query.field("ZFBL00")});
    return lines;
}

std::optional<FeeLine> chargeItemLine(Database& db, std::int64_t chargeItem, const Value& count, const QString& level) {
    platform::db::Query query(db);
    openQuery(query,
              "select nvl(c.SFJE00,b.SFJE00) DJ0000, nvl(b.ZFBL00,0) ZFBL00 from BM_YYSFXM b, BM_YYSFDJ c"
              " where c.SFXMID(+)=b.SFXMID and c.SFBZDJ(+)=:SFBZDJ and b.SFXMID=:SFXMID",
              {{"SFBZDJ", Value(level)}, {"SFXMID", Value(chargeItem)}});
    // No row means the charge item does not exist in BM_YYSFXM. A missing level price does not
    // cause this, because of the outer join.
    if (query.eof()) return std::nullopt;
    // The count is the caller's, not one read from the database.
    return FeeLine{Value(chargeItem), query.field("DJ0000"), count, query.field("ZFBL00")};
}

std::optional<VisitOwner> findVisit(Database& db, const QString& category, std::int64_t visit) {
    platform::db::Query query(db);
    // Category '0' reads SF_BRXXB0 by GHID00 or by GHH000 as text. For visit 123, a row with
    // GHID00=123 sorts ahead of one with GHH000='123'.
    if (category == QLatin1String("0")) {
        // The application form may pass the registration number as the id.
        openQuery(query,
                  "select BRID00, GHKS00 KSBH00 from SF_BRXXB0 where GHID00=:ID or GHH000=:GHH000"
                  " order by decode(GHID00,:ID,0,1)",
                  {{"ID", Value(visit)}, {"GHH000", Value(std::to_string(visit))}});
    } else {
        // Any other category reads ZY_BRXXB0 and uses the current department DQKS00.
        openQuery(query, "select BRID00, DQKS00 KSBH00 from ZY_BRXXB0 where ZYID00=:ID", {{"ID", Value(visit)}});
    }
    if (query.eof()) return std::nullopt;
    return VisitOwner{query.asInt("BRID00"), query.asInt("KSBH00")};
}

QString visitChargeLevel(Database& db, const VisitOwner& owner, std::int64_t fallbackDepartment) {
    // A department of 0 or less falls back; departmentChargeLevel then gives "0" when no level is
    // found.
    return departmentChargeLevel(db, owner.department > 0 ? owner.department : fallbackDepartment);
}

namespace {

using platform::db::Cents;
using platform::db::centsValue;
using platform::db::lineAmount;

Params lineValues(const FeeLine& line, const Value& coefficient, const LineMaterial& material) {
    // The self-pay amount is lineAmount of the line total, the rate and a coefficient of 1, so it
    // is derived from the same amount that is stored in ZJE000.
    const Cents amount = lineAmount(line.price, line.count, coefficient);
    return {{"SFXMID", line.chargeItem},
            {"JJJE00", line.price},
            {"SFCS00", line.count},
            {"SFXS00", coefficient},
            {"ZJE000", centsValue(amount)},
            {"ZFJE00", centsValue(lineAmount(centsValue(amount), line.selfPayRate, Value(1)))},
            {"YPNM00", material.material},
            {"PCTXM0", material.batch},
            {"BZYPNM", material.kit},
            {"YPSXRQ", material.expiry}};
}

}  // namespace

void insertFeeLine(Database& db, std::int64_t order, const FeeLine& line, const Value& coefficient,
                   const LineMaterial& material) {
    Params values = lineValues(line, coefficient, material);
    // The key is appended so that insert and update share one parameter list from lineValues.
    values.emplace_back("YJDJH0", Value(order));
    db.execute("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, JJJE00, SFCS00, SFXS00, ZJE000, ZFJE00, YPNM00,"
               " PCTXM0, BZYPNM, YPSXRQ) values (SQ_YJ_YWJJ00_ID0000.NEXTVAL, :YJDJH0, :SFXMID, :JJJE00, :SFCS00,"
               " :SFXS00, :ZJE000, :ZFJE00, :YPNM00, :PCTXM0, :BZYPNM, :YPSXRQ)",
               values);
}

void updateFeeLine(Database& db, std::int64_t lineId, const FeeLine& line, const Value& coefficient,
                   const LineMaterial& material) {
    Params values = lineValues(line, coefficient, material);
    // YJDJH0 is not in the update, so a changed line stays on its order.
    values.emplace_back("ID0000", Value(lineId));
    db.execute("update YJ_YWJJ00 set SFXMID=:SFXMID, JJJE00=:JJJE00, SFCS00=:SFCS00, SFXS00=:SFXS00, ZJE000=:ZJE000,"
               " ZFJE00=:ZFJE00, YPNM00=:YPNM00, PCTXM0=:PCTXM0, BZYPNM=:BZYPNM, YPSXRQ=:YPSXRQ where ID0000=:ID0000",
               values);
}

void requireUnchargedOrder(Database& db, std::int64_t order, const QString& action) {
    platform::db::Query query(db);
    openQuery(query, "select nvl(XMZT00,'0') XMZT00, CXDJH0 from YJ_YW0000 where YJDJH0=:YJDJH0",
              {{"YJDJH0", Value(order)}});
    if (query.eof()) throw Refusal{QStringLiteral("医技单[%1]不存在").arg(order), {}};
    const QString code = query.asString("XMZT00");
    // A reversing order only ever holds what a refund gives back.
    if ((code != QLatin1String("0") && code != QLatin1String("1")) || !query.field("CXDJH0").isNull())
        throw Refusal{QStringLiteral("医技单[%1]已收费或已处理，不能%2").arg(order).arg(action), {}};
}

OrderLinesTotal orderLinesTotal(Database& db, std::int64_t order) {
    platform::db::Query query(db);
    openQuery(query, "select ZJE000, ZFJE00 from YJ_YWJJ00 where YJDJH0=:YJDJH0", {{"YJDJH0", Value(order)}});
    OrderLinesTotal total;
    for (; !query.eof(); query.next()) {
        // The amounts are summed as Cents across every line of the order, and the lines are
        // counted.
        total.amount += platform::db::toCents(query.field("ZJE000"));
        total.selfPay += platform::db::toCents(query.field("ZFJE00"));
        ++total.lines;
    }
    return total;
}

void refreshOrderTotal(Database& db, std::int64_t order) {
    // Only the amount is written; the summed self-pay part is not stored on the order.
    db.execute("update YJ_YW0000 set ZJE000=:ZJE000 where YJDJH0=:YJDJH0",
               {{"ZJE000", centsValue(orderLinesTotal(db, order).amount)}, {"YJDJH0", Value(order)}});
}

}  // namespace schema::routines
