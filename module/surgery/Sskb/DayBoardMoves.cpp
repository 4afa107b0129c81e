/*
 * Turns a move on the day board into a schedule ready to save. The drop minute is snapped, the
 * moved surgery's stored row is reread into a full SurgerySchedule with the new start and theatre,
 * the table and time slot are refitted to them, and the user's right to adjust schedules is
 * checked.
 */
#include "module/surgery/Sskb/DayBoardMoves.h"

#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/Ssxxwh/WorkbenchWriting.h"
#include "platform/db/Query.h"

namespace {

using platform::db::Value;

constexpr int kSnapMinutes = 15;

std::optional<qint64> numberOrNone(const Value& value) {
    // Null or blank gives nullopt; otherwise the value is read as a number.
    if (value.isNull() || value.asQString().trimmed().isEmpty()) return std::nullopt;
    return value.asInt();
}

}  // namespace

QString FirstTableOf(const QString& theatre) {
    // The lowest table number among the theatre's tables with ZT0000 '0', trimmed.
    return writing::Scalar("select min(SSTBH0) from SS_SST000 where FJH000=:FJH000 and ZT0000='0'",
                           {{"FJH000", Value(theatre)}})
        .asQString()
        .trimmed();
}

QDateTime SnappedStart(const QDate& day, int minute) {
    // Rounds to the nearest 15 minutes, half up, after clamping negatives to 0. For example, 37
    // gives (37+7)/15·15 = 30 and 38 gives 45. Minutes past 1440 land on the next day through
    // addSecs.
    const int snapped = (std::max(0, minute) + kSnapMinutes / 2) / kSnapMinutes * kSnapMinutes;
    return QDateTime(day, QTime(0, 0)).addSecs(qint64(snapped) * 60);
}

std::optional<SurgerySchedule> MovedSchedule(const BoardMove& move) {
    platform::db::Query query(DLLDM().DBHis());
    writing::Open(query, "select * from vw_ss_yw0000 where SSDH00=:SSDH00", {{"SSDH00", Value(move.surgeryNumber)}});
    // A surgery no longer in the view gives nullopt.
    if (query.eof()) return std::nullopt;
    const auto text = [&](const char* column) { return query.field(column).asQString(); };
    const auto list = [&](const char* codes, const char* names) {
        return CodeNameList::FromColumns(text(codes), text(names));
    };
    SurgerySchedule s;
    s.surgeryNumber = move.surgeryNumber;
    s.listedState = move.listedState;
    s.category = text("MZZYBZ");
    s.patientId = query.field("BRID00").asInt();
    s.admissionId = query.field("ZYGHID").asInt();
    s.dateTime = move.start.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    s.theatre = move.theatre;
    // The table is always the new theatre's first table, whatever it was before.
    s.tableNumber = FirstTableOf(move.theatre);
    s.tableOrder = text("SSTC00").trimmed();
    // The stored table order is kept within the same theatre. When the theatre changes, it becomes
    // the order proposed for that theatre's day, if there is one.
    if (text("SSJH00").trimmed() != move.theatre) {
        const std::optional<int> proposed = ProposedTableOrder(move.theatre, move.start.date());
        if (proposed) s.tableOrder = QString::number(*proposed);
    }
    s.infection = text("GRQK00").trimmed();
    s.duration = text("SSJCSJ").trimmed();
    s.grade = text("SSDJMC").trimmed();
    s.surgeryDepartment = numberOrNone(query.field("SSKS00"));
    s.isolation = text("GLDJMC").trimmed();
    s.surgeons = list("SSYS00", "SSYSXM");
    s.assistants = list("SSZS00", "SSZSXM");
    s.transfusionDoctors = list("SXYS00", "SXYSXM");
    s.instrumentNurses = list("TSHS00", "TSHSXM");
    s.circulatingNurses = list("GYHS00", "GYHSXM");
    s.scrubNurses = list("XSHS00", "XSHSXM");
    s.anaesthetists = list("MZYS00", "MZYSXM");
    s.anaesthesiaMethods = list("MZBH00", "MZMC00");
    s.anaesthesiaDepartment = numberOrNone(query.field("MZKS00"));
    s.timeSlot = TimeSlotAfterMove(text("SSSD00").trimmed(), move.start.time());
    s.team = text("SSZB00").trimmed();
    s.remark = text("BZ0000");
    return s;
}

QString TimeSlotAfterMove(const QString& stored, const QTime& start) {
    const QStringList parts = {QStringLiteral("上午"), QStringLiteral("下午"), QStringLiteral("晚上")};
    if (!parts.contains(stored)) return stored;
    // Only a stored morning, afternoon or evening slot is refitted to the new start: before 12:00
    // is morning, before 18:00 afternoon, otherwise evening. For example, 13:30 gives afternoon;
    // any other stored value is kept.
    return parts.at(start.hour() < 12 ? 0 : start.hour() < 18 ? 1 : 2);
}

QString PatientNameOf(qint64 surgeryNumber) {
    return writing::Scalar("select XM0000 from SS_YW0000 where SSDH00=:SSDH00", {{"SSDH00", Value(surgeryNumber)}})
        .asQString();
}

writing::Check MoveRight(const SessionValues& who) {
    QString error;
    const bool allowed = ControlRightVisible(who, QStringLiteral("TFrmSS_SSXXWH"), QStringLiteral("btnAdjust"), &error);
    // A failed right lookup is reported as a database error before the right itself is considered,
    // so an error never passes as allowed.
    if (!error.isEmpty()) return {writing::Check::DatabaseError, error};
    if (!allowed) return {writing::Check::Warning, QStringLiteral("您没有调整手术安排的权限")};
    return {};
}
