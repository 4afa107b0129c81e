// The patient look-up of the surgery forms and the two checks that guard
// destructive steps on a surgery (removing its items, cancelling it).

#include "schema/routines/RoutineGroups.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "schema/routines/ChargeRules.h"
#include "schema/routines/RoutineSupport.h"

#include <QDate>

namespace schema::routines {

namespace {

using platform::db::DatabaseError;
using platform::db::Query;

// Age as the forms show it: years, or months, or days for the youngest.
QString ageText(const QString& birthDate, const QDate& today) {
    // The birth text must parse as yyyyMMdd; an invalid or future date gives an empty text, which
    // lookUpPatient then sends out as NULL.
    const QDate birth = QDate::fromString(birthDate, QStringLiteral("yyyyMMdd"));
    if (!birth.isValid() || birth > today) return {};
    // Only full years count: born 20150615 and checked 20180610, the difference of 3 drops to 2
    // because the birthday has not come yet, giving "2岁".
    int years = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --years;
    if (years >= 1) return QString::number(years) + QStringLiteral("岁");
    // For children under one year, born 20180120 and checked 20180605, 0*12 + 6 - 1 = 5 months,
    // and day 5 < 20 drops it to 4, giving "4月".
    int months = (today.year() - birth.year()) * 12 + today.month() - birth.month();
    if (today.day() < birth.day()) --months;
    if (months >= 1) return QString::number(months) + QStringLiteral("月");
    // Under one month, the plain day difference is used: born 20180601 and checked 20180610 gives
    // "9天".
    return QString::number(birth.daysTo(today)) + QStringLiteral("天");
}

// What the look-up found before the patient master fills in the rest.
struct Visit {
    QString category;  // '0' outpatient, '1' inpatient
    QString number;    // inpatient number or registration number
    std::int64_t visitId = 0;
    std::int64_t patientId = 0;
    QString name;
    QString bed;
    Value department;
    // The deposit total minus the fee total, each NULL read as 0; lookUpPatient only reports it
    // for inpatients.
    double inpatientBalance = 0;
};

// The `where` text is spliced into the statement with the key bound as :KEY. Stays whose state
// starts with '2' sort first, then '1', then all others, newest ZYID00 first within each group,
// and only the first row is used.
bool findStay(Database& db, const char* where, const Value& key, Visit& visit) {
    Query query(db);
    openQuery(query,
              std::string("select ZYID00,BRID00,XM0000,ZYH000,RYCWH0,DQKS00,nvl(YJJZE0,0)-nvl(FYZE00,0) YE0000"
                          " from ZY_BRXXB0 where ") +
                  where + " order by decode(substr(BRZT00,1,1),'2',0,'1',1,2), ZYID00 desc",
              {{"KEY", key}});
    if (query.eof()) return false;
    visit.category = QStringLiteral("1");
    visit.number = query.asString("ZYH000");
    visit.visitId = query.asInt("ZYID00");
    visit.patientId = query.asInt("BRID00");
    visit.name = query.asString("XM0000");
    visit.bed = query.asString("RYCWH0");
    visit.department = query.field("DQKS00");
    visit.inpatientBalance = query.asDouble("YE0000");
    return true;
}

// Returns the newest registration by GHID00. It leaves name and bed unset, so lookUpPatient falls
// back to the name in the patient master.
bool findRegistration(Database& db, const char* where, const Value& key, Visit& visit) {
    Query query(db);
    openQuery(query, std::string("select GHID00,GHH000,BRID00,GHKS00 from SF_BRXXB0 where ") + where +
                         " order by GHID00 desc",
              {{"KEY", key}});
    if (query.eof()) return false;
    visit.category = QStringLiteral("0");
    visit.number = query.asString("GHH000");
    visit.visitId = query.asInt("GHID00");
    visit.patientId = query.asInt("BRID00");
    visit.department = query.field("GHKS00");
    return true;
}

// By number and category, or by patient id: the patient's current stay,
// else the latest valid registration, else the patient without a visit.
Visit findVisit(Database& db, const ProcedureArgs& args) {
    const QString number = textArg(args, "PZYHGHH");
    const QString category = textArg(args, "PMZZYBZ");
    Visit visit;
    // A given number wins over the patient id. Category "0" searches registrations that are not
    // refunded (THBZ00 not '0'); any other category, empty included, searches stays by inpatient
    // number.
    if (!number.isEmpty()) {
        const bool found = category == QLatin1String("0")
                               ? findRegistration(db, "GHH000=:KEY and nvl(THBZ00,'1')<>'0'", Value(number), visit)
                               : findStay(db, "ZYH000=:KEY", Value(number), visit);
        // A missing number is raised as a database error rather than as a VERRMSG text, because
        // plainProcedure has no flag to carry a refusal.
        if (!found)
            throw DatabaseError((category == QLatin1String("0") ? QStringLiteral("挂号号[%1]不存在或已退号")
                                                                 : QStringLiteral("住院号[%1]不存在"))
                                    .arg(number)
                                    .toStdString());
        return visit;
    }
    // Without a number, a positive patient id is required.
    const std::int64_t patient = args.in("PBRID00").asInt();
    if (patient <= 0) throw DatabaseError("未指定病人：住院号/挂号号或病人ID不能为空");
    // The search order is an open stay (state '1' or '2'), then a valid registration, then the
    // patient alone as an outpatient with visit id 0, no number and no department.
    if (!findStay(db, "BRID00=:KEY and substr(BRZT00,1,1) in ('1','2')", Value(patient), visit) &&
        !findRegistration(db, "BRID00=:KEY and nvl(THBZ00,'1')<>'0'", Value(patient), visit)) {
        visit.category = QStringLiteral("0");
        visit.patientId = patient;
    }
    return visit;
}

void lookUpPatient(Database& db, ProcedureArgs& args) {
    Visit visit = findVisit(db, args);
    Query patient(db);
    openQuery(patient,
              "select a.BRXM00,a.BRXB00,a.BRCSRQ,a.YBLB00,a.YBMC00,a.YBBRLB,a.FBBH00,b.FBMC00"
              " from BM_BRXXB0 a, BM_FBXX00 b where a.FBBH00=b.FBBH00(+) and a.BRID00=:BRID00",
              {{"BRID00", Value(visit.patientId)}});
    // A patient with no master row fails the whole call, even if a stay or registration was found.
    if (patient.eof())
        throw DatabaseError(QStringLiteral("病人ID[%1]不存在").arg(visit.patientId).toStdString());

    // The department name is only looked up when a department is known; queryValue gives NULL when
    // the code has no row.
    const Value departmentName =
        visit.department.isNull()
            ? Value()
            : queryValue(db, "select BMMC00 from BM_BMBM00 where BMBH00=:BMBH00", {{"BMBH00", visit.department}});
    const QString birth = patient.asString("BRCSRQ");
    // Empty texts go out as NULL rather than as empty strings.
    const auto text = [](const QString& s) { return s.isEmpty() ? Value() : Value(s); };

    args.setOut("PBRID00", Value(visit.patientId));
    args.setOut("PZYHGHH", text(visit.number));
    args.setOut("PMZZYBZ", Value(visit.category));
    args.setOut("PZYGHID", Value(visit.visitId));
    args.setOut("PXM0000", text(visit.name.isEmpty() ? patient.asString("BRXM00") : visit.name));
    args.setOut("PXB0000", patient.field("BRXB00"));
    args.setOut("PCH0000", text(visit.bed));
    args.setOut("PYBLB00", patient.field("YBLB00"));
    args.setOut("PKSMC00", departmentName);
    args.setOut("PKSBH00", visit.department);
    args.setOut("PCSRQ00", text(birth));
    // Age is measured against the server's date, not the workstation clock.
    args.setOut("PNL0000", text(ageText(birth, db.serverNow().date())));
    // The outpatient balance is always reported as 0.
    args.setOut("PMZYE00", Value(0.0));
    args.setOut("PZYYE00", Value(visit.category == QLatin1String("1") ? visit.inpatientBalance : 0.0));
    args.setOut("PFBMC00", patient.field("FBMC00"));
    args.setOut("PYBBRLB", patient.field("YBBRLB"));
    args.setOut("PYBMC00", patient.field("YBMC00"));
    // The charge-category code is sent as text whatever the column's type, and NULL stays NULL.
    args.setOut("PFBBH00", patient.field("FBBH00").isNull() ? Value() : Value(patient.field("FBBH00").asQString()));
}

std::int64_t surgeryNumberArg(const ProcedureArgs& args) {
    return args.in("PSSDH00").asInt();
}

bool surgeryExists(Database& db, std::int64_t surgery) {
    return rowExists(db, "select 1 from SS_YW0000 where SSDH00=:SSDH00", {{"SSDH00", Value(surgery)}});
}

// Items may no longer be removed once one of the surgery's orders is charged
// and not reversed.
void checkItemsRemovable(Database& db, ProcedureArgs& args) {
    const std::int64_t surgery = surgeryNumberArg(args);
    QString message;
    // The result is given only through VERRMSG: a missing surgery or any unreversed charged order
    // on either side yields a text, and NULL means the items may be removed.
    if (!surgeryExists(db, surgery))
        message = QStringLiteral("手术单[%1]不存在").arg(surgery);
    else if (unrefundedChargedOrders(db, surgery, FeeSide::Both) > 0)
        message = QStringLiteral("该手术已有收费的项目");
    args.setOut("VERRMSG", message.isEmpty() ? Value() : Value(message));
}

}  // namespace

// For SP_SS_GETBRXX, PBRID00, PZYHGHH and PMZZYBZ are in-out parameters: they are read as the
// search key and overwritten with what was found.
void registerSurgeryChecks(Database& db) {
    db.registerProcedure("SP_SS_GETBRXX",
                         plainProcedure({},
                                        {"PZYGHID", "PXM0000", "PXB0000", "PCH0000", "PYBLB00", "PKSMC00", "PKSBH00",
                                         "PCSRQ00", "PNL0000", "PMZYE00", "PZYYE00", "PFBMC00", "PYBBRLB", "PYBMC00",
                                         "PFBBH00"},
                                        lookUpPatient, {"PBRID00", "PZYHGHH", "PMZZYBZ"}));
    db.registerProcedure("SP_SS_YSFXMJC", plainProcedure({"PSSDH00"}, {"VERRMSG"}, checkItemsRemovable));
    // The cancellation check follows the same convention: an empty refusal text becomes a NULL
    // VERRMSG, which means the cancellation is allowed.
    db.registerProcedure("SP_SS_SSDFY", plainProcedure({"PSSDH00"}, {"VERRMSG"}, [](Database& d, ProcedureArgs& a) {
                             const QString message = cancellationRefusal(d, surgeryNumberArg(a));
                             a.setOut("VERRMSG", message.isEmpty() ? Value() : Value(message));
                         }));
}

}  // namespace schema::routines
