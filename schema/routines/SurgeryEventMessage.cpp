/*
 * Builds the SIU text for one surgery and one queue row. It reads the surgery record, derives the
 * event kind from the queue row and the surgery state, then emits MSH, SCH, PID, PV1 and RGS
 * segments. After those come one AIS per item, one AIL when a theatre is set, and one AIP for each
 * staff role present. It returns NULL when the surgery does not exist.
 */
#include "schema/routines/RoutineGroups.h"

#include "platform/db/Query.h"
#include "schema/routines/Hl7Segment.h"
#include "schema/routines/RoutineSupport.h"

#include <QRegularExpression>
#include <QStringList>

#include <tuple>
#include <vector>

// SF_SS_ESBSMXT: the HL7 v2.5 scheduling message (SIU) of a surgery event
// for the integration bus. The server function of the PostgreSQL schema
// (schema/postgres) builds the same text; the routines' tests hold both to it.
namespace schema::routines {

namespace {

using platform::db::FunctionDef;
using Args = std::vector<Value>;

// What the queue row says happened, as the message's trigger event, the
// resources' segment action code and the appointment's filler status.
struct EventKind {
    QString trigger;  // S12 new, S13 rescheduled, S14 modified, S15 cancelled
    QString action;   // A added, U updated, D deleted
    QString status;   // HL7 table 0278
};

// A cancellation wins over everything else: kind "3", or a surgery in state "3", gives
// S15/D/Cancelled even for an update. For example, kind "4" with the update flag gives S14, U,
// Complete.
EventKind eventKind(const QString& operationKind, bool update, bool surgeryCancelled) {
    if (operationKind == QLatin1String("3") || surgeryCancelled)
        return {QStringLiteral("S15"), QStringLiteral("D"), QStringLiteral("Cancelled")};
    const QString status = operationKind == QLatin1String("4") ? QStringLiteral("Complete") : QStringLiteral("Booked");
    if (!update) return {QStringLiteral("S12"), QStringLiteral("A"), status};
    // Scheduling again moves the appointment; any other change modifies it.
    return {operationKind == QLatin1String("2") ? QStringLiteral("S13") : QStringLiteral("S14"), QStringLiteral("U"),
            status};
}

// Administrative sex, HL7 table 0001.
QString administrativeSex(const QString& sex) {
    // Chinese or letter codes are accepted after trimming; any other text, empty included, maps to
    // U.
    const QString s = sex.trimmed();
    if (s == QStringLiteral("男") || s == QLatin1String("M")) return QStringLiteral("M");
    if (s == QStringLiteral("女") || s == QLatin1String("F")) return QStringLiteral("F");
    return QStringLiteral("U");
}

// YYYYMMDD and HH:MM:SS as the HL7 timestamp YYYYMMDDHHMMSS: the theatre's
// planned start once scheduled, else the requested one.
QString plannedStart(const platform::db::Query& surgery) {
    // The pattern is compiled once and strips separators from the time, so a day text followed by
    // "08:30:00" becomes day + "083000".
    static const QRegularExpression notDigits(QStringLiteral("[^0-9]"));
    // Scheduling is judged by the start date alone, and the time is then taken from the same pair
    // of columns.
    const bool scheduled = !surgery.asString("SSQSRQ").isEmpty();
    const QString day = surgery.asString(scheduled ? "SSQSRQ" : "YYSSRQ");
    QString time = surgery.asString(scheduled ? "SSQSSJ" : "YYSSSJ");
    return day + time.remove(notDigits);
}

Value surgeryEventMessage(Database& db, const Args& args) {
    // Missing arguments read as NULL; a NULL surgery number matches no row, and the function
    // returns NULL.
    const Value surgeryNumber = args.empty() ? Value() : args[0];
    const Value queueId = args.size() > 1 ? args[1] : Value();
    platform::db::Query surgery(db);
    openQuery(
        surgery,
        "select SSDH00,BRID00,XM0000,XB0000,CSRQ00,MZZYBZ,ZYHGHH,SSZT00,SQBQ00,SQCWH0,SQZD00,SQZDMC,SSKS00,"
        "SSJH00,SSTC00,YYSSRQ,YYSSSJ,SSQSRQ,SSQSSJ,SSYS00,SSYSXM,MZYS00,MZYSXM from SS_YW0000 where SSDH00=:SSDH00",
        {{"SSDH00", surgeryNumber}});
    if (surgery.eof()) return {};
    platform::db::Query queue(db);
    openQuery(queue, "select XMZT00,CZBZ00,FSCJ00 from YJ_DFSSQD where ID0000=:ID0000", {{"ID0000", queueId}});
    // Without its queue row the message is a new appointment.
    const auto queued = [&](const char* name) { return queue.eof() ? QString() : queue.asString(name); };
    // The update flag is CZBZ00 = '1'; a missing queue row reads as empty, so the event counts as
    // a new appointment.
    const EventKind kind = eventKind(queued("XMZT00"), queued("CZBZ00") == QLatin1String("1"),
                                     surgery.asString("SSZT00") == QLatin1String("3"));
    const QString start = plannedStart(surgery);
    const auto column = [&](const char* name) { return surgery.asString(name); };

    QStringList segments;
    // Field 7 holds the server time, field 9 the message type, its trigger and structure, and
    // field 10 uses the queue id as the control id.
    segments << Hl7Segment(QStringLiteral("MSH"))
                    .set(3, QStringLiteral("HIS"))
                    .set(4, QStringLiteral("SS"))
                    .set(5, QStringLiteral("OAMS"))
                    .set(7, db.serverNow().toString(QStringLiteral("yyyyMMddHHmmss")))
                    .set(9, {QStringLiteral("SIU"), kind.trigger, QStringLiteral("SIU_") + kind.trigger})
                    .set(10, queueId.asQString())
                    .set(11, QStringLiteral("P"))
                    .set(12, QStringLiteral("2.5"))
                    .set(18, QStringLiteral("UNICODE UTF-8"))
                    .text();
    // The placer id is paired with "HIS"; the planned start goes in the fourth component of field
    // 11.
    segments << Hl7Segment(QStringLiteral("SCH"))
                    .set(1, {column("SSDH00"), QStringLiteral("HIS")})
                    .set(6, queued("FSCJ00"))
                    .set(7, {column("SQZD00"), column("SQZDMC")})
                    .set(11, {QString(), QString(), QString(), start})
                    .set(25, kind.status)
                    .text();
    segments << Hl7Segment(QStringLiteral("PID"))
                    .set(1, QStringLiteral("1"))
                    .set(3, {column("BRID00"), QString(), QString(), QStringLiteral("HIS"), QStringLiteral("PI")})
                    .set(5, column("XM0000"))
                    .set(7, column("CSRQ00"))
                    .set(8, administrativeSex(column("XB0000")))
                    .text();
    segments << Hl7Segment(QStringLiteral("PV1"))
                    .set(1, QStringLiteral("1"))
                    .set(2, column("MZZYBZ") == QLatin1String("1") ? QStringLiteral("I") : QStringLiteral("O"))
                    .set(3, {column("SQBQ00"), QString(), column("SQCWH0")})
                    .set(19, column("ZYHGHH"))
                    .text();
    segments << Hl7Segment(QStringLiteral("RGS")).set(1, QStringLiteral("1")).set(2, kind.action).text();

    platform::db::Query items(db);
    openQuery(items, "select SSBH00,SSXMJC from SS_YWMX00 where SSDH00=:SSDH00 order by ID0000",
              {{"SSDH00", surgeryNumber}});
    // The items are numbered from 1 in row-id order, and each one repeats the event's action and
    // the same planned start.
    for (int n = 1; !items.eof(); items.next(), ++n) {
        segments << Hl7Segment(QStringLiteral("AIS"))
                        .set(1, QString::number(n))
                        .set(2, kind.action)
                        .set(3, {items.asString("SSBH00"), items.asString("SSXMJC")})
                        .set(4, start)
                        .text();
    }
    // The location segment is emitted only when a theatre number is set.
    if (!column("SSJH00").isEmpty()) {
        segments << Hl7Segment(QStringLiteral("AIL"))
                        .set(1, QStringLiteral("1"))
                        .set(2, kind.action)
                        .set(3, {column("SSKS00"), column("SSJH00"), column("SSTC00")})
                        .text();
    }
    // The surgeon and the anaesthetist, with local role codes.
    int person = 0;
    // A role is skipped when both its code and its name are empty. Numbering counts only the
    // emitted segments, so an anaesthetist alone becomes set id 1.
    for (const auto& [code, name, role, roleName] :
         {std::tuple{"SSYS00", "SSYSXM", "SUR", "主刀医生"}, std::tuple{"MZYS00", "MZYSXM", "ANE", "麻醉医生"}}) {
        if (column(code).isEmpty() && column(name).isEmpty()) continue;
        segments << Hl7Segment(QStringLiteral("AIP"))
                        .set(1, QString::number(++person))
                        .set(2, kind.action)
                        .set(3, {column(code), column(name)})
                        .set(4, {QString::fromLatin1(role), QString::fromUtf8(roleName)})
                        .text();
    }
    // The segments are joined by carriage returns, with no separator after the last one.
    return Value(segments.join(QLatin1Char('\r')));
}

}  // namespace

void registerSurgeryEventMessage(Database& db) {
    // Registered with two arguments: the surgery number, then the queue row id.
    db.registerFunction("SF_SS_ESBSMXT", FunctionDef{2, surgeryEventMessage});
}

}  // namespace schema::routines
