/*
 * Builds the scheduling list's SQL text and binds its values into params by name. An inner select
 * over vw_ss_yw0000 is filtered clause by clause from the filter and settings. An outer select
 * then numbers the sorted rows. Every value the user picks is bound as a parameter; the hospital
 * code only chooses between fixed texts.
 */
#include "module/surgery/Ssap/ScheduleList.h"

#include "module/common/BranchRestriction.h"

using platform::db::Value;

QString ScheduleListStatement(const ScheduleListFilter& filter, const ScheduleListSettings& settings,
                              platform::db::Params& params) {
    // The rownum in the outer select is taken after the inner "order by", so XH0000 runs 0, 1, 2…
    // in the sorted order.
    QString sql = QStringLiteral("select (rownum-1) XH0000,b.* from (select a.*, a.XX0000 XKXX00,"
                                 " decode(a.jzbz00,'Y','急诊','择期') JZBZZW from vw_ss_yw0000 a where 1=1");
    sql += filter.scheduled ? QStringLiteral(" and SSZT00='2'") : QStringLiteral(" and SSZT00='0'");
    if (filter.grades == ScheduleListFilter::LargeGrades) sql += QStringLiteral(" and ssdjmc in ('特大','大')");
    if (filter.grades == ScheduleListFilter::SmallGrades) sql += QStringLiteral(" and ssdjmc in ('中','小')");
    // When applications from anaesthesia departments are not wanted, surgeries applied for by any
    // department in vw_bm_mzbm00 are dropped.
    if (!settings.withAnaesthesiaApplications)
        sql += QStringLiteral(" and SQKS00 not in (select bmbh00 from vw_bm_mzbm00)");
    sql += QStringLiteral(" and (mzzybz='0' or (mzzybz='1' and exists (select 1 from zy_brxxb0 where zyid00=a.zyghid"
                          " and brzt00 like '2%')))");
    sql += QStringLiteral(" and sqrq00 between :SQRQFROM and :SQRQTO");
    // Both ends use yyyyMMdd and "between" includes them, so from = to lists a single day.
    platform::db::setParam(params, "SQRQFROM", Value(filter.from.toString(QStringLiteral("yyyyMMdd"))));
    platform::db::setParam(params, "SQRQTO", Value(filter.to.toString(QStringLiteral("yyyyMMdd"))));
    if (settings.onlyOwnDepartment) {
        // nvl lets a surgery with no SSKS00 pass. For example, with department 301 a row with
        // SSKS00 null compares 301=301 and is kept.
        sql += QStringLiteral(" and nvl(SSKS00,:OWNKS)=:OWNKS");
        platform::db::setParam(params, "OWNKS", Value(settings.currentDepartment));
    }
    if (filter.ward) {
        sql += QStringLiteral(" and exists(select 1 from zy_brxxb0 where brid00=a.brid00 and dqbq00=:DQBQ00)");
        platform::db::setParam(params, "DQBQ00", Value(*filter.ward));
    }
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    // Both endings close the inner subquery with ") b", so every filter clause has to be appended
    // before this line.
    sql += settings.hospitalCode == QLatin1String("700003") ? QStringLiteral(" order by SQKS00,SSQSRQ,SSQSSJ,SSJH00) b")
                                                            : QStringLiteral(" order by SSDH00) b");
    return sql;
}
