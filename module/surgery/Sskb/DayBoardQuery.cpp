/*
 * Reads what the day board shows from the DLLDM().DBHis() database. Each function opens one query
 * with writing::Open and collects the rows into the structs of the header, trimming the text
 * fields. kCampusTheatres is a subquery shared by CampusTheatres and DaySurgeries: the theatre
 * names (FJH000) of SS_SST000 whose department belongs to campus :YYID00, so both of them bind
 * YYID00. DaySurgeries and UnscheduledSurgeries also append HospitalBranchCondition on the
 * surgery's department and pass the same Params to it and to Open.
 */
#include "module/surgery/Sskb/DayBoardQuery.h"

#include "module/common/BranchRestriction.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "platform/db/Query.h"

namespace {

using platform::db::Params;
using platform::db::Value;

// Any query that embeds this text must bind :YYID00.
const char* const kCampusTheatres =
    "select FJH000 from SS_SST000 t, BM_BMBM00 d where d.BMBH00=t.KSBH00 and d.YYID00=:YYID00";

// Days are compared as eight-digit text: year, month, day.
QString ymd(const QDate& day) { return day.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

std::vector<Campus> Campuses() {
    platform::db::Query query(DLLDM().DBHis());
    writing::Open(query, "select YYID00, YYMC00 from XT_YYXX00 order by YYID00");
    std::vector<Campus> campuses;
    for (; !query.eof(); query.next())
        campuses.push_back({query.field("YYID00").asQString().trimmed(), query.field("YYMC00").asQString().trimmed()});
    return campuses;
}

QString CampusOf(qint64 department) {
    // Reads a single value; trimmed like Campus::id so that the two compare equal.
    return writing::Scalar("select YYID00 from BM_BMBM00 where BMBH00=:BMBH00", {{"BMBH00", Value(department)}})
        .asQString()
        .trimmed();
}

QStringList CampusTheatres(const QString& campus) {
    platform::db::Query query(DLLDM().DBHis());
    // Only the fixed subquery text is spliced into in (%1); the campus itself stays a bound value.
    const QString sql = QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00='手术间' and YXBZ00='1'"
                                       " and MC0000 in (%1) order by XSXH00")
                            .arg(QString::fromLatin1(kCampusTheatres));
    writing::Open(query, sql.toUtf8().constData(), {{"YYID00", Value(campus)}});
    QStringList theatres;
    for (; !query.eof(); query.next()) theatres << query.field("MC0000").asQString().trimmed();
    return theatres;
}

std::vector<BoardSurgery> DaySurgeries(const QDate& day, const QString& campus) {
    Params params = {{"SSQSRQ", Value(ymd(day))}, {"YYID00", Value(campus)}};
    // States '2' and '4' are the scheduled and the registered surgeries. The rows come back
    // theatre by theatre, then by start time (SSQSSJ), then by surgery number.
    const QString sql = QStringLiteral("select * from vw_ss_yw0000 a where SSQSRQ=:SSQSRQ and SSZT00 in ('2','4')"
                                       " and SSJH00 in (%1)")
                            .arg(QString::fromLatin1(kCampusTheatres))
                        + HospitalBranchCondition(QStringLiteral("a.SSKS00"), params)
                        + QStringLiteral(" order by SSJH00, SSQSSJ, SSDH00");
    platform::db::Query query(DLLDM().DBHis());
    writing::Open(query, sql.toUtf8().constData(), params);
    std::vector<BoardSurgery> surgeries;
    for (; !query.eof(); query.next())
        if (auto surgery = ReadBoardSurgery([&](const char* column) { return query.field(column); }))
            surgeries.push_back(std::move(*surgery));
    return surgeries;
}

std::vector<WaitingSurgery> UnscheduledSurgeries(const QDate& day, const QString& campus) {
    Params params = {{"YYSSRQ", Value(ymd(day))}, {"YYID00", Value(campus)}};
    // The campus is matched through the surgery's department (SSKS00), not through a theatre.
    const QString sql = QStringLiteral("select * from vw_ss_yw0000 a where SSZT00='0' and YYSSRQ=:YYSSRQ"
                                       " and exists (select 1 from BM_BMBM00 d where d.BMBH00=a.SSKS00"
                                       " and d.YYID00=:YYID00)")
                        + HospitalBranchCondition(QStringLiteral("a.SSKS00"), params)
                        + QStringLiteral(" order by JZBZ00 desc, YYSSSJ, SSDH00");
    platform::db::Query query(DLLDM().DBHis());
    writing::Open(query, sql.toUtf8().constData(), params);
    std::vector<WaitingSurgery> surgeries;
    for (; !query.eof(); query.next()) {
        const auto text = [&](const char* column) { return query.field(column).asQString().trimmed(); };
        surgeries.push_back({query.field("SSDH00").asInt(), text("XM0000"), text("SSMC00"), text("SSKSMC"),
                             QDate::fromString(text("SQRQ00"), QStringLiteral("yyyyMMdd")),
                             text("JZBZ00") == QLatin1String("Y")});
    }
    return surgeries;
}

std::vector<ProgressState> ProgressStates() {
    platform::db::Query query(DLLDM().DBHis());
    // The order by XSXH00 matters: ProgressColour picks a state's colour by its position in this
    // list.
    writing::Open(query, "select BH0000, MC0000 from BM_TYZD00 where ZDMC00='手术进行状态' and YXBZ00='1'"
                         " order by XSXH00");
    std::vector<ProgressState> states;
    for (; !query.eof(); query.next())
        states.push_back({query.field("BH0000").asQString().trimmed(), query.field("MC0000").asQString().trimmed()});
    return states;
}
