#include "module/surgery/Ssxxll/PatientSurgeryList.h"

#include "module/common/BranchRestriction.h"

using platform::db::setParam;
using platform::db::Value;

QString PatientSurgeryListStatement(const PatientSurgeryFilter& filter, platform::db::Params& params) {
    const QString day = QStringLiteral("yyyyMMdd");
    const QString time = QStringLiteral("hh:mm:ss");
    // The plain date range selects the same rows and lets the index on
    // YYSSRQ narrow them before the times are compared.
    QString sql = QStringLiteral("select * from VW_SS_YW0000 a where a.YYSSRQ between :YYSSRQFROM and :YYSSRQTO"
                                 " and a.YYSSRQ||nvl(a.YYSSSJ,'00:00:00') between :YYRQSJFROM and :YYRQSJTO");
    setParam(params, "YYSSRQFROM", Value(filter.fromDate.toString(day)));
    setParam(params, "YYSSRQTO", Value(filter.toDate.toString(day)));
    setParam(params, "YYRQSJFROM", Value(filter.fromDate.toString(day) + filter.fromTime.toString(time)));
    setParam(params, "YYRQSJTO", Value(filter.toDate.toString(day) + filter.toTime.toString(time)));
    if (filter.category != PatientSurgeryFilter::Category::All) {
        sql += QStringLiteral(" and a.MZZYBZ=:MZZYBZ");
        setParam(params, "MZZYBZ",
                 Value(filter.category == PatientSurgeryFilter::Category::Inpatient ? QStringLiteral("1")
                                                                                    : QStringLiteral("0")));
    }
    sql += QStringLiteral(" and a.MZAPBZ=:MZAPBZ");
    setParam(params, "MZAPBZ", Value(filter.anaesthesiaArranged ? QStringLiteral("Y") : QStringLiteral("N")));
    if (filter.department) {
        sql += QStringLiteral(" and a.SSKS00=:SSKS00");
        setParam(params, "SSKS00", Value(*filter.department));
    }
    sql += QStringLiteral(" and a.SSZT00 in ('0','2','4')");
    sql += HospitalBranchCondition(QStringLiteral("a.SSKS00"), params);
    // Surgeries at the same time by number, so that the order is the same every time.
    return sql + QStringLiteral(" order by YYRQSJ, SSDH00");
}
