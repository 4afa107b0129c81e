/*
 * Builds the pricing list's SQL text and its bound parameters without running them. The view is
 * chosen by the context's side, then filters from the request and the settings are appended in a
 * fixed order. The ordered inner select is wrapped so that row numbers follow the sort. The caller
 * runs statement.sql with statement.params.
 */
#include "module/charging/PricingCommon/PricingSurgeryList.h"

#include "module/common/BranchRestriction.h"

using platform::db::setParam;
using platform::db::Value;

PricingListStatement PricingSurgeryListStatement(const PricingListRequest& request, const PricingSettings& settings,
                                                 const PricingContext& context) {
    PricingListStatement statement;
    platform::db::Params& params = statement.params;
    // rownum is taken in the outer select because Oracle assigns it before an order by in the same
    // select.
    QString sql =
        QStringLiteral("select rownum XH0000, b.* from (select a.*,SF_SS_GETWSFSL(a.SSDH00,:SSMZBZ,'0') WSFSL0");
    sql += context.surgerySide() ? QStringLiteral(" from VW_SS_SSFYLB a") : QStringLiteral(" from VW_SS_MZFYLB a");
    // nvl lets surgeries with no pricing department (SSMZKS NULL) match the login department as
    // well.
    sql += QStringLiteral(" where YYSSRQ >=:DATEFROM and YYSSRQ<=:DATETO and nvl(SSMZKS,:LOGINKS)=:LOGINKS");
    setParam(params, "SSMZBZ", Value(context.theatreCategory));
    setParam(params, "DATEFROM", Value(request.from.toString(QStringLiteral("yyyyMMdd"))));
    setParam(params, "DATETO", Value(request.to.toString(QStringLiteral("yyyyMMdd"))));
    setParam(params, "LOGINKS", Value(context.department));
    if (request.mode != PricingListMode::All) {
        sql += QStringLiteral(" and MZZYBZ = :MZZYBZ");
        // The enum values double as MZZYBZ codes: Outpatients binds "0" and Inpatients binds "1";
        // All adds no filter.
        setParam(params, "MZZYBZ", Value(QString::number(static_cast<int>(request.mode))));
    }
    if (settings.orderLinkRequired)
        sql += QStringLiteral(" and (exists(select 1 from SS_SSYJD0 where SSDH00 = a.SSDH00) or a.SSZT00='6')");
    if (!settings.outpatientsPriced) sql += QStringLiteral(" and MZZYBZ <> '0'");
    // A stay narrows only the Inpatients mode. Otherwise, including Inpatients with stayId 0, a
    // nonzero patientId narrows by patient. With both at 0 there is no patient filter.
    if (request.mode == PricingListMode::Inpatients && request.stayId != 0) {
        sql += QStringLiteral(" and ZYGHID = :ZYGHID");
        setParam(params, "ZYGHID", Value(request.stayId));
    } else if (request.patientId != 0) {
        sql += QStringLiteral(" and BRID00 = :BRID00");
        setParam(params, "BRID00", Value(request.patientId));
    }
    // The list keeps to the login hospital itself, whatever its contract.
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params, QString());
    sql += QStringLiteral(" order by WSFSL0 desc,SQKS00,XM0000 asc,YYSSRQ desc) b");
    statement.sql = sql;
    return statement;
}
