/*
 * Builds the cancellation list's query: applied or scheduled surgeries within an application-date
 * period, excluding those applied by anaesthesia departments, optionally only the login
 * department's, restricted to the login branch. Every value is bound through params, not written
 * into the text.
 */
#include "module/common/BranchRestriction.h"
#include "module/surgery/Sscx/SurgeryCancellation.h"

using platform::db::Value;

QString CancellationListStatement(const CancellationListFilter& filter, platform::db::Params& params) {
    QString sql = QStringLiteral("select * from VW_SS_YW0000 a where (SSZT00='0' or SSZT00='2')"
                                 " and SQKS00 not in (select bmbh00 from vw_bm_mzbm00)"
                                 " and SQRQ00 between :SQRQFROM and :SQRQTO");
    // Dates are bound as "yyyyMMdd" text, so BETWEEN compares SQRQ00 as text with both ends
    // included, e.g. 20240101 to 20240107.
    platform::db::setParam(params, "SQRQFROM", Value(filter.from.toString(QStringLiteral("yyyyMMdd"))));
    platform::db::setParam(params, "SQRQTO", Value(filter.to.toString(QStringLiteral("yyyyMMdd"))));
    if (filter.onlyOwnDepartment) {
        sql += QStringLiteral(" and SSKS00=:SSKS00");
        platform::db::setParam(params, "SSKS00", Value(filter.department));
    }
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    // Within a day by time and number, so that the order is the same every time.
    return sql + QStringLiteral(" order by SQRQ00 desc, SQSJ00 desc, SSDH00 desc");
}
