#include "module/charging/Ssfyhj/FeeOrderList.h"

namespace {

using platform::db::Value;

// One part of the order list: the surgery's orders of the login side that
// the login department executes or that are of category 4, joined to their
// link by link ("b.YJDJH0" or, for reversing orders, "b.CXDJH0").
QString orderPart(const char* link, const char* condition) {
    return QStringLiteral("select b.* from VW_YJ_YW0000 b, SS_SSYJD0 c where %1=c.YJDJH0 and c.SSDH00=:SSDH00"
                          " and nvl(c.SSMZBZ,'0')=:SSMZBZ and (b.YJKSBH=:YJKSBH or b.LBBH00='4') %2")
        .arg(QLatin1String(link), QLatin1String(condition));
}

}  // namespace

QString FeeOrderListSql(const FeeOrderListRequest& request, platform::db::Params& params) {
    platform::db::setParam(params, "SSDH00", Value(request.surgeryNumber));
    platform::db::setParam(params, "SSMZBZ", Value(request.theatreSide));
    platform::db::setParam(params, "YJKSBH", Value(request.departmentId));
    const char* charged =
        request.withoutRefunds ? "and b.XMZT00 in ('3','2') and (b.SL0000 - b.CXSL00 >0)" : "and b.XMZT00 in ('3','2')";
    const char* reversing = request.withoutRefunds ? "and b.XMZT00 in ('0','1')" : "";
    return QStringLiteral("select * from (") + orderPart("b.YJDJH0", charged) + QStringLiteral(" union ")
           + orderPart("b.CXDJH0", reversing) + QStringLiteral(" union ")
           + orderPart("b.YJDJH0", "and b.XMZT00 in ('0','1') and b.CXDJH0 is null")
           + QStringLiteral(") t order by t.YJDJH0");
}

QString FeeLineListSql(qint64 order, platform::db::Params& params) {
    platform::db::setParam(params, "YJDJH0", Value(order));
    return QStringLiteral(
        "select rownum XH0000, t.* from (select a.*,"
        " (select max(h.NBID00) from SS_GZHCJK h where h.JJID00=a.ID0000) NBID00,"
        " (select max(w.BHMXID) from WZ_GZHCJJ w where w.JJID00=a.ID0000 and w.YJDJH0=a.YJDJH0) BHMXID"
        " from VW_SS_YWJJ00 a where a.YJDJH0=:YJDJH0 order by a.ID0000) t");
}

QString RefundButtonCaption(const QString& stateText) {
    return stateText == kRefundRequestedText ? QStringLiteral("退费撤销") : QStringLiteral("退费申请");
}
