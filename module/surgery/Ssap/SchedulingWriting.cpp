// Scheduling a surgery: the record, its anaesthesia part and the ward's
// surgery row, in one transaction.

#include "module/surgery/Ssap/SchedulingWriting.h"

#include "module/framework/ModuleSettings/ModuleSettings.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/framework/Writing/Statements.h"
#include "module/surgery/SurgeryRecord/SurgeryRecord.h"
#include "module/surgery/SurgeryRecord/SurgeryValues.h"
#include "platform/db/Query.h"

namespace {

using platform::db::Params;
using platform::db::Value;

// An absent value is bound as a null Value, so the column is cleared rather than left as it was.
Value numberOrNull(const std::optional<qint64>& value) { return value ? Value(*value) : Value(); }
Value numberOrNull(const std::optional<int>& value) { return value ? Value(qint64(*value)) : Value(); }

// Binds the list twice, its codes under codeColumn and its names under nameColumn.
void addList(Params& params, const char* codeColumn, const char* nameColumn, const CodeNameList& list) {
    params.emplace_back(codeColumn, Value(list.codes()));
    params.emplace_back(nameColumn, Value(list.names()));
}

// Seconds are always written as 00, so 14:30 is stored as "14:30:00".
Params scheduleValues(const SurgerySchedule& s, const ScheduleSettings& settings, const QDateTime& when) {
    const bool withoutGrade = settings.hospitalCode == QLatin1String("700002");
    Params params = {{"SSDH00", Value(s.surgeryNumber)},
                     {"LISTED", Value(s.listedState)},
                     {"SSQSRQ", Value(when.toString(QStringLiteral("yyyyMMdd")))},
                     {"SSQSSJ", Value(when.toString(QStringLiteral("HH:mm:00")))},
                     {"SSJH00", Value(s.theatre)},
                     {"SSTBH0", Value(s.tableNumber)},
                     {"SSTC00", numberOrNull(*TableOrderValue(s.tableOrder))},
                     {"GRQK00", Value(s.infection)},
                     {"SSJCSJ", Value(s.duration.trimmed())},
                     {"SSDJMC", withoutGrade ? Value() : Value(s.grade)},
                     {"SSKS00", numberOrNull(s.surgeryDepartment)},
                     {"GLDJMC", Value(s.isolation)},
                     {"SSSD00", Value(s.timeSlot)},
                     {"SSZB00", Value(s.team)},
                     {"BZ0000", Value(s.remark)}};
    addList(params, "SSYS00", "SSYSXM", s.surgeons);
    addList(params, "SSZS00", "SSZSXM", s.assistants);
    addList(params, "SXYS00", "SXYSXM", s.transfusionDoctors);
    addList(params, "TSHS00", "TSHSXM", s.instrumentNurses);
    addList(params, "GYHS00", "GYHSXM", s.circulatingNurses);
    addList(params, "XSHS00", "XSHSXM", s.scrubNurses);
    return params;
}

void scheduleRecord(const SurgerySchedule& s, const ScheduleSettings& settings, const QDateTime& when) {
    // The guard SSZT00=:LISTED matches only while the row still has the state the list showed, and
    // that state must be "0" or "2". If another workstation has moved the surgery on, no row
    // matches and changed is 0.
    const int changed =
        writing::Exec("update SS_YW0000 set SSZT00='2', SSQSRQ=:SSQSRQ, SSQSSJ=:SSQSSJ, SSJH00=:SSJH00, SSTBH0=:SSTBH0,"
                      " SSTC00=:SSTC00, GRQK00=:GRQK00, SSJCSJ=:SSJCSJ, SSDJMC=:SSDJMC, SSKS00=:SSKS00, GLDJMC=:GLDJMC,"
                      " SSYS00=:SSYS00, SSYSXM=:SSYSXM, SSZS00=:SSZS00, SSZSXM=:SSZSXM, SXYS00=:SXYS00, SXYSXM=:SXYSXM,"
                      " TSHS00=:TSHS00, TSHSXM=:TSHSXM, GYHS00=:GYHS00, GYHSXM=:GYHSXM, XSHS00=:XSHS00, XSHSXM=:XSHSXM,"
                      " SSSD00=:SSSD00, SSZB00=:SSZB00, BZ0000=:BZ0000"
                      " where SSDH00=:SSDH00 and SSZT00=:LISTED and SSZT00 in ('0','2')",
                      scheduleValues(s, settings, when));
    // Thrown rather than returned, so the transaction body stops before the anaesthesia and ward
    // steps.
    if (changed == 0)
        throw writing::Refusal{
            writing::Outcome::Failure(MovedOnMessage(s.surgeryNumber, "不能安排"), {}, writing::Check::Warning)};
}

// This update has no state guard. It runs only after scheduleRecord has succeeded in the same
// transaction.
void scheduleAnaesthesia(const SurgerySchedule& s) {
    Params params = {{"SSDH00", Value(s.surgeryNumber)}, {"MZKS00", numberOrNull(s.anaesthesiaDepartment)}};
    addList(params, "MZBH00", "MZMC00", s.anaesthesiaMethods);
    addList(params, "MZYS00", "MZYSXM", s.anaesthetists);
    writing::Exec("update SS_YW0000 set MZAPBZ='Y', MZBH00=:MZBH00, MZMC00=:MZMC00, MZYS00=:MZYS00, MZYSXM=:MZYSXM,"
                  " MZKS00=:MZKS00 where SSDH00=:SSDH00",
                  params);
}

// The ward's one row per surgery names the main item: the first by
// main/secondary flag, as the item list shows it first.
void writeWardRow(const SurgerySchedule& s, const QDateTime& when) {
    // SFZSS0 sorts first and ID0000 breaks ties, so the first row is the main item. With no item
    // rows, SSBH00 and SSMC00 are bound as null.
    platform::db::Query item(DLLDM().DBHis());
    item.setSql("select SSBH00, SSXMJC from SS_YWMX00 where SSDH00=:SSDH00 order by SFZSS0, ID0000");
    item.setParam("SSDH00", Value(s.surgeryNumber));
    item.open();
    const Params params = {{"SSDH00", Value(s.surgeryNumber)},
                           {"BRID00", Value(s.patientId)},
                           {"ZYID00", Value(s.admissionId)},
                           {"SSBH00", item.eof() ? Value() : item.field("SSBH00")},
                           {"SSMC00", item.eof() ? Value() : item.field("SSXMJC")},
                           {"MZBH00", Value(s.anaesthesiaMethods.codes())},
                           {"MZMC00", Value(s.anaesthesiaMethods.names())},
                           {"SSRQ00", Value(when.toString(QStringLiteral("yyyyMMdd")))},
                           {"YGBH00", Value(s.surgeons.codes())}};
    // Updates the row if one exists and inserts otherwise, so repeated scheduling keeps a single
    // row per surgery.
    const int updated = writing::Exec(
        "update bq_ssmzxx set SSBH00=:SSBH00, SSMC00=:SSMC00, MZBH00=:MZBH00, MZMC00=:MZMC00, SSRQ00=:SSRQ00,"
        " YGBH00=:YGBH00 where SSDH00=:SSDH00",
        params);
    if (updated > 0) return;
    // Reached only when no row matched; the ID comes from the sequence.
    writing::Exec("insert into bq_ssmzxx(ID0000,BRID00,ZYID00,SSDH00,SSBH00,SSMC00,MZBH00,MZMC00,SSRQ00,YGBH00)"
                  " values (SQ_bq_ssmzxx_ID0000.NextVal, :BRID00, :ZYID00, :SSDH00, :SSBH00, :SSMC00, :MZBH00, :MZMC00,"
                  " :SSRQ00, :YGBH00)",
                  params);
}

}  // namespace

// Anything but "N", including an empty setting, means anaesthesia is scheduled on this form.
ScheduleSettings ScheduleSettings::Read() {
    ScheduleSettings settings;
    settings.anaesthesiaScheduled = ModuleSettings().SS_MZSFDL != QLatin1String("N");
    settings.hospitalCode = Session().HospitalCode;
    return settings;
}

writing::Outcome ScheduleSurgery(const SurgerySchedule& schedule, const ScheduleSettings& settings) {
    // The form has shown these already; a caller that skipped them is
    // refused rather than writing unreadable values.
    const writing::Check check = CheckSchedule(schedule, settings);
    if (!check.ok()) return writing::Outcome::Failure(check.message, check.detail, check.kind);
    // Safe to dereference because the check above passed, and that check includes the date parse.
    const QDateTime when = *ParseScheduledDateTime(schedule.dateTime);
    // The record step goes first, so a surgery that has moved on stops the transaction before any
    // other table is touched.
    return writing::InTransaction([&] {
        scheduleRecord(schedule, settings, when);
        if (settings.anaesthesiaScheduled) scheduleAnaesthesia(schedule);
        // Only inpatients, category "1", get a ward row.
        if (schedule.category == QLatin1String("1")) writeWardRow(schedule, when);
        return writing::Outcome::Success(QStringLiteral("手术安排成功！"));
    });
}
