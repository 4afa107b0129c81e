/*
 * Prices a surgery's charge state from its linked orders. linkedOrders picks, by side, the orders
 * tied to a surgery, and unrefundedChargedOrders counts those that were charged and never
 * reversed. feeState returns the surgery record's own flag when it is set, and otherwise derives
 * the state from that count. cancellationRefusal checks the surgery's state, then the count over
 * both sides. departmentChargeLevel reads the charge level of a department's hospital.
 */
#include "schema/routines/ChargeRules.h"

#include "schema/routines/RoutineSupport.h"

#include <string>

namespace schema::routines {

namespace {

// Orders linked to a surgery on the given side. Item orders belong to the
// surgery side: the application creates them from the surgery department.
std::string linkedOrders(FeeSide side) {
    // Surgery takes linked orders whose SSMZBZ is null or '0' plus the item orders in SS_YWMX00;
    // Anaesthesia takes only linked orders with any other SSMZBZ.
    switch (side) {
    case FeeSide::Surgery:
        return "(b.YJDJH0 in (select YJDJH0 from SS_SSYJD0 where SSDH00=:SSDH00 and nvl(SSMZBZ,'0')='0')"
               " or b.YJDJH0 in (select YJDJH0 from SS_YWMX00 where SSDH00=:SSDH00))";
    case FeeSide::Anaesthesia:
        return "b.YJDJH0 in (select YJDJH0 from SS_SSYJD0 where SSDH00=:SSDH00 and nvl(SSMZBZ,'0')<>'0')";
    case FeeSide::Both:
        break;
    }
    // Reached for Both, and for any value the switch does not list: it covers all linked orders
    // and item orders, whatever their side.
    return "(b.YJDJH0 in (select YJDJH0 from SS_SSYJD0 where SSDH00=:SSDH00)"
           " or b.YJDJH0 in (select YJDJH0 from SS_YWMX00 where SSDH00=:SSDH00))";
}

}  // namespace

int unrefundedChargedOrders(Database& db, std::int64_t surgeryNumber, FeeSide side) {
    // Charged means XMZT00 '2' or '3'. An order stops counting once another order names it in
    // CXDJH0. The fragment uses :SSDH00 twice, and both are filled from the one parameter.
    const std::string sql =
        "select count(*) from YJ_YW0000 b where b.XMZT00 in ('2','3')"
        " and not exists (select 1 from YJ_YW0000 c where c.CXDJH0=b.YJDJH0) and " +
        linkedOrders(side);
    return static_cast<int>(queryValue(db, sql, {{"SSDH00", Value(surgeryNumber)}}).asInt());
}

QString feeState(Database& db, std::int64_t surgeryNumber, FeeSide side) {
    // Only Anaesthesia reads MZFYBZ; both Surgery and Both read SSFYBZ.
    const char* sql = side == FeeSide::Anaesthesia ? "select nvl(MZFYBZ,'0') from SS_YW0000 where SSDH00=:SSDH00"
                                                   : "select nvl(SSFYBZ,'0') from SS_YW0000 where SSDH00=:SSDH00";
    const Value flag = queryValue(db, sql, {{"SSDH00", Value(surgeryNumber)}});
    // nvl makes the flag non-null for any existing row, so null means no such surgery.
    if (flag.isNull()) return {};
    const QString own = flag.asQString().trimmed();
    // A flag such as '1' is returned as it is. For '0' or blank the orders decide: with, say, 3
    // unreversed charged orders the result is "2".
    if (!own.isEmpty() && own != QLatin1String("0")) return own;
    return unrefundedChargedOrders(db, surgeryNumber, side) > 0 ? QStringLiteral("2") : QStringLiteral("0");
}

QString departmentChargeLevel(Database& db, std::int64_t department) {
    const Value level = queryValue(db,
                                   "select c.SFBZDJ from BM_BMBM00 b, XT_YYXX00 c"
                                   " where b.YYID00=c.YYID00 and b.BMBH00=:BMBH00",
                                   {{"BMBH00", Value(department)}});
    const QString text = level.asQString().trimmed();
    // Both a missing row and an empty level give "0".
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// A surgery may be cancelled while it is applied or scheduled and none of its
// charges remains to be refunded.
QString cancellationRefusal(Database& db, std::int64_t surgery) {
    const Value state = queryValue(db, "select nvl(SSZT00,' ') from SS_YW0000 where SSDH00=:SSDH00",
                                   {{"SSDH00", Value(surgery)}});
    if (state.isNull()) return QStringLiteral("手术单[%1]不存在").arg(surgery);
    const QString code = state.asQString().trimmed();
    // SSZT00 '3' is checked before the general rule so that it gets its own message.
    if (code == QLatin1String("3")) return QStringLiteral("该手术已撤销");
    if (code != QLatin1String("0") && code != QLatin1String("2"))
        return QStringLiteral("只有已申请或已安排的手术才能撤销");
    // Both is used, so an unrefunded charge on either side blocks cancellation.
    if (unrefundedChargedOrders(db, surgery, FeeSide::Both) > 0)
        return QStringLiteral("该手术还有收费项目未退费，请先退费再撤销");
    return {};
}

}  // namespace schema::routines
