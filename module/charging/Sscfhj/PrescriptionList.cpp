/*
 * Builds the SQL text and parameters for the prescription list and its lines, and maps a
 * prescription state to button captions; nothing here runs a query. The list reads the outpatient
 * or inpatient view joined to SS_SSCF00 on the surgery number. It groups by every listed column,
 * so the view's per-line rows fold into one row per prescription.
 */
#include "module/charging/Sscfhj/PrescriptionList.h"

namespace {

const char* viewOf(bool outpatient) { return outpatient ? "VW_SS_MZCFMX" : "VW_SS_YZYPSQ"; }

// These columns are used both in the select and in the group by, so a column added here appears in
// both.
const char* const kListColumns =
    "a.CFH000,a.YFBMBH,a.YFBMMC,a.YPDLBH,a.YPLBMC,a.SFKSLY,a.ZYTS00,a.ZYDJS0,a.KDYS00,a.KDYSXM,a.SRRQ00,"
    "a.SRSJ00,a.CFZT00,a.QLZT00,a.CXBZ00,a.HJJE00,a.ZFJE00,a.CZYXM0,a.YEXM00,b.SSDH00,b.CFBZ00";

// The state the buttons follow: CFZT00 of outpatient, QLZT00 of inpatient
// prescriptions, with its name for the list.
const char* const kStateColumns =
    ",NVL(a.CFZT00,a.QLZT00) AS ZT0000,DECODE(NVL(a.CFZT00,a.QLZT00),'a','新开','0','已提交','1','已收费','2','已发药',"
    "'3','申请退药','4','申请退费',NVL(a.CFZT00,a.QLZT00)) AS ZTMC00";

}  // namespace

// The state columns are added to the select but not to the group by; they are built only from
// grouped columns. NVL takes CFZT00 and falls back to QLZT00, and DECODE names known codes while
// an unknown code is shown as itself.
ListStatement PrescriptionListStatement(bool outpatient, qint64 surgeryNumber) {
    const QString columns = QLatin1String(kListColumns);
    return {QStringLiteral("select ") + columns + QString::fromUtf8(kStateColumns) + QStringLiteral(" from ")
                + QLatin1String(viewOf(outpatient))
                + QStringLiteral(" a,SS_SSCF00 b where a.CFH000=b.CFLSH0 and b.SSDH00=:SSDH00 group by ") + columns
                + QStringLiteral(" order by a.CFH000,a.SRRQ00,a.SRSJ00"),
            {{"SSDH00", platform::db::Value(surgeryNumber)}}};
}

ListStatement PrescriptionLinesStatement(bool outpatient, const QString& number) {
    return {QStringLiteral("select * from ") + QLatin1String(viewOf(outpatient))
                + QStringLiteral(" where CFH000=:CFH000 order by CFID00"),
            {{"CFH000", platform::db::Value(number)}}};
}

// For example state "1" offers 退费申请 and 退药申请, while any state not listed here offers no buttons.
QStringList ButtonsOfState(const QString& state) {
    if (state == QLatin1String("a"))
        return {QStringLiteral("删除处方"), QStringLiteral("增加药品"), QStringLiteral("删除药品"),
                QStringLiteral("保存(&S)"), QStringLiteral("取消"),     QStringLiteral("提交药房")};
    if (state == QLatin1String("0")) return {QStringLiteral("取回")};
    if (state == QLatin1String("1")) return {QStringLiteral("退费申请"), QStringLiteral("退药申请")};
    if (state == QLatin1String("2")) return {QStringLiteral("退药申请")};
    if (state == QLatin1String("3")) return {QStringLiteral("退药撤销")};
    if (state == QLatin1String("4")) return {QStringLiteral("退费撤销"), QStringLiteral("退费确认")};
    return {};
}
