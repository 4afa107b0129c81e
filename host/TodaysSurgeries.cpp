/*
 * Counts a department's surgeries per state for today with one grouped query, dated by the
 * database's sysdate as YYYYMMDD. The results are folded into a fixed list of six states, so every
 * state appears.
 */
#include "host/TodaysSurgeries.h"

#include "platform/db/Query.h"

namespace host {

// States are matched as text against SSZT00. A row whose state is not in the list is dropped, and
// states with no rows keep their count of 0. One bound department id serves all four department
// columns.
std::vector<SurgeryStateCount> todaysSurgeryCounts(platform::db::Database& db, int departmentId)
{
    std::vector<SurgeryStateCount> counts = {
        {QStringLiteral("6"), QStringLiteral("待审核")}, {QStringLiteral("0"), QStringLiteral("已申请")},
        {QStringLiteral("1"), QStringLiteral("已退回")}, {QStringLiteral("2"), QStringLiteral("已安排")},
        {QStringLiteral("4"), QStringLiteral("已登记")}, {QStringLiteral("3"), QStringLiteral("已撤销")},
    };
    platform::db::Query query(db);
    query.setSql("select SSZT00, count(*) CNT from SS_YW0000"
                 " where SSQSRQ = to_char(sysdate, 'YYYYMMDD')"
                 "   and (SQKS00 = :BMBH00 or SQBQ00 = :BMBH00 or SSKS00 = :BMBH00 or MZKS00 = :BMBH00)"
                 " group by SSZT00");
    query.setParam("BMBH00", platform::db::Value(std::int64_t(departmentId)));
    query.open();
    for (; !query.eof(); query.next())
        for (SurgeryStateCount& count : counts)
            if (count.state == query.asString("SSZT00"))
                count.count = int(query.asInt("CNT"));
    return counts;
}

}  // namespace host
