/*
 * Builds the registration list's SQL and binds its date range. The state filter is 4 when
 * registered, otherwise 0 and 2, or 2 alone. Applications from anaesthesia departments are left
 * out unless the setting allows them. min and max let the two dates come in either order, and both
 * are bound as yyyyMMdd text.
 */
#include "module/surgery/Shdj/RegistrationList.h"

#include <algorithm>

using platform::db::Value;

QString RegistrationListStatement(bool registered, const QDate& oneDate, const QDate& otherDate,
                                  const RegistrationListSettings& settings, platform::db::Params& params) {
    QString sql = QStringLiteral("select a.*,QKDJMC||'/'||YHDJMC QKYHDJ from vw_ss_yw0000 a");
    if (registered) sql += QStringLiteral(" where SSZT00='4'");
    else
        sql +=
            settings.onlyScheduled ? QStringLiteral(" where SSZT00='2'") : QStringLiteral(" where SSZT00 in ('0','2')");
    if (!settings.withAnaesthesiaApplications)
        sql += QStringLiteral(" and SQKS00 not in (select bmbh00 from vw_bm_mzbm00)");
    sql += QStringLiteral(" and SSQSRQ between :SSQSFROM and :SSQSTO order by SSDH00");
    const auto ymd = [](const QDate& date) { return Value(date.toString(QStringLiteral("yyyyMMdd"))); };
    platform::db::setParam(params, "SSQSFROM", ymd(std::min(oneDate, otherDate)));
    platform::db::setParam(params, "SSQSTO", ymd(std::max(oneDate, otherDate)));
    return sql;
}
