/*
 * Builds the workbench list's SQL text from the search bar's filter, the settings and the login
 * context, and picks each listed row's text colour. WorkbenchListStatement appends one condition
 * at a time and binds that condition's values into params as it goes. It relies on timeColumns for
 * the date and time columns the range is tested on, and on stateCondition for the clause of the
 * chosen list. PresetTimeType turns the SS_SSXXWHCXSJLX text into the time type a filter starts
 * with.
 */
#include "module/surgery/Ssxxwh/WorkbenchList.h"

#include "module/common/BranchRestriction.h"

using platform::db::Value;

namespace {

// The date and time columns of each time type.
std::pair<const char*, const char*> timeColumns(WorkbenchTimeType type) {
    // Scheduled breaks out to the return below the switch, so every path returns a pair, including
    // a value outside the enum.
    switch (type) {
    case WorkbenchTimeType::Start: return {"a.SSQSRQ", "a.SSQSSJ"};
    case WorkbenchTimeType::Application: return {"a.SQRQ00", "a.SQSJ00"};
    case WorkbenchTimeType::Scheduled: break;
    }
    return {"a.YYSSRQ", "a.YYSSSJ"};
}

// Scheduled takes states '2' and '4', and Cancelled takes '3'; on the anaesthesia page both are
// narrowed to MZAPBZ='Y'. Unscheduled lists state '0', except on the anaesthesia page, where it
// lists '2' and '4' with MZAPBZ='N'.
QString stateCondition(const WorkbenchListFilter& filter, const WorkbenchSettings& settings) {
    const QString anaesthesia = filter.anaesthesiaPage ? QStringLiteral(" and a.MZAPBZ='Y'") : QString();
    switch (filter.list) {
    case WorkbenchList::Scheduled: return QStringLiteral(" and a.SSZT00 in ('2','4')") + anaesthesia;
    case WorkbenchList::Cancelled: return QStringLiteral(" and a.SSZT00 in ('3')") + anaesthesia;
    case WorkbenchList::Unscheduled: break;
    }
    // Returning here means the withdrawn-order check below never applies to the anaesthesia page's
    // unscheduled list.
    if (filter.anaesthesiaPage) return QStringLiteral(" and a.SSZT00 in ('2','4') and a.MZAPBZ='N'");
    QString sql = QStringLiteral(" and a.SSZT00='0'");
    // An order the ward withdrew (state '3' without a later reversal)
    // leaves nothing to schedule.
    if (settings.hideWithdrawnOrders)
        sql += QStringLiteral(" and not exists(select 1 from SS_SSYJD0 t1,YJ_YW0000 t2 where t1.SSDH00=a.SSDH00"
                              " and t1.SSMZBZ='0' and t1.YJDJH0=t2.YJDJH0 and t2.XMZT00 in ('3')"
                              " and not exists(select 1 from YJ_YW0000 where BRID00=t2.BRID00 and ZYGHID=t2.ZYGHID"
                              " and CXDJH0+0=t2.YJDJH0))");
    return sql;
}

}  // namespace

// Only the exact texts "1" and "2" match, so an empty or padded text gives Scheduled.
WorkbenchTimeType PresetTimeType(const QString& setting) {
    if (setting == QLatin1String("1")) return WorkbenchTimeType::Start;
    if (setting == QLatin1String("2")) return WorkbenchTimeType::Application;
    return WorkbenchTimeType::Scheduled;
}

// A value is bound only when its condition is appended, so the statement's own names appear in
// params only when used. params is added to, never cleared.
QString WorkbenchListStatement(const WorkbenchListFilter& filter, const WorkbenchSettings& settings,
                               const WorkbenchListContext& context, platform::db::Params& params) {
    using platform::db::setParam;
    // "yyyyMMdd" dates are always 8 characters and times "hh:mm:ss" always 8, so date||time
    // strings compare as text in time order; a row at toTime "23:59:59" on the to date still
    // passes.
    const QString from = filter.from.toString(QStringLiteral("yyyyMMdd"));
    const QString to = filter.to.toString(QStringLiteral("yyyyMMdd"));
    const auto [dateColumn, timeColumn] = timeColumns(filter.timeType);
    // "where 1=1" lets every later condition begin with " and".
    QString sql = QStringLiteral("select 0 XZ0000,a.* from VW_SS_SSXXWH a where 1=1");
    // The multi-argument arg fills every %1 with the date column, so it serves both the joined
    // test and the date-only test.
    sql += QStringLiteral(
               " and %1||%2 between :FROMDATE||:FROMTIME and :TODATE||:TOTIME and %1 between :FROMDATE and :TODATE")
               .arg(QLatin1String(dateColumn), QLatin1String(timeColumn));
    setParam(params, "FROMDATE", Value(from));
    setParam(params, "TODATE", Value(to));
    setParam(params, "FROMTIME", Value(filter.fromTime));
    setParam(params, "TOTIME", Value(filter.toTime));
    // An empty category lists outpatients and inpatients alike.
    if (!filter.category.isEmpty()) {
        sql += QStringLiteral(" and a.MZZYBZ=:MZZYBZ");
        setParam(params, "MZZYBZ", Value(filter.category));
    }
    if (filter.department) {
        // Ward and department share the bind name SQDEPT; byWard only chooses the column, SQBQ00
        // or SQKS00.
        sql += filter.byWard ? QStringLiteral(" and a.SQBQ00=:SQDEPT") : QStringLiteral(" and a.SQKS00=:SQDEPT");
        setParam(params, "SQDEPT", Value(*filter.department));
    }
    // The own-department limit needs both the setting and a login department whose theatre
    // category is "0"; any other category sees every theatre department.
    if (settings.ownDepartmentOnly && context.theatreCategory == QLatin1String("0")) {
        sql += QStringLiteral(" and a.SSKS00=:OWNKS");
        setParam(params, "OWNKS", Value(context.department));
    }
    // The branch condition is handed params so it can bind values of its own.
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    // This is on by default: unless SS_SSYJDDY is "Y", only surgeries with an SS_SSYJD0 row with
    // SSMZBZ='0' are listed.
    if (settings.onlyWithOrderLink)
        sql += QStringLiteral(" and exists (select 1 from SS_SSYJD0 where SSDH00=a.SSDH00 and SSMZBZ='0')");
    sql += stateCondition(filter, settings);
    if (!filter.room.isEmpty()) {
        sql += QStringLiteral(" and a.SSJH00=:SSJH00");
        setParam(params, "SSJH00", Value(filter.room));
    }
    // Rows are always ordered by YYRQSJ, even when the range is tested on the start or application
    // time.
    return sql + QStringLiteral(" order by YYRQSJ");
}

// fixedStateColours puts the state colour first; otherwise the result text decides before the
// state. For example, state "4" with "阳性" gives blue with the flag and red without it, and state
// "0" with no result gives an invalid QColor.
QColor WorkbenchRowColour(const QString& state, const QString& infectiousDiseases, bool fixedStateColours) {
    const QColor blue(Qt::blue);
    const QColor maroon(0x80, 0, 0);
    const bool registered = state == QLatin1String("4");
    const bool closed = state == QLatin1String("1") || state == QLatin1String("3");
    if (fixedStateColours && registered) return blue;
    if (fixedStateColours && closed) return maroon;
    // "阳性" is tested first, so a text holding both it and "待报" is red.
    if (infectiousDiseases.contains(QStringLiteral("阳性"))) return QColor(Qt::red);
    if (infectiousDiseases.contains(QStringLiteral("未做")) || infectiousDiseases.contains(QStringLiteral("待报")))
        return QColor(Qt::darkGreen);
    if (registered) return blue;
    if (closed) return maroon;
    return {};
}
