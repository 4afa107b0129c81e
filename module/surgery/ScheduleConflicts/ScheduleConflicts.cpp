/*
 * Detects schedule clashes between surgeries. Rows are read into ScheduledSlot in two steps, place
 * and time first and people only when a row can clash, which keeps the database scan cheap.
 * ClashesBetween is the one place that decides what counts as a clash. FindScheduleClashes feeds
 * it the database rows around one slot. ClashingSurgeries feeds it the prefiltered pairs of an
 * in-memory list. ClashQuestion turns the clashes of FindScheduleClashes into a single prompt.
 */
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"

#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <algorithm>
#include <iterator>
#include <set>

namespace {

using platform::db::Value;

// The staff columns in the order of ScheduledSlot::staff, with the role a
// clash names.
struct StaffColumns {
    // Column holding the ';'-separated employee numbers for this role.
    const char* codes;
    // Column holding the matching ';'-separated names, paired with the codes by position.
    const char* names;
    // UTF-8 caption put at the front of a staff clash message.
    const char* role;
};
// The index of each entry must match the position readPeople gives that role in
// ScheduledSlot::staff, because addStaffClashes takes the role caption by that same index.
constexpr StaffColumns kStaffColumns[] = {{"SSYS00", "SSYSXM", "手术医生"}, {"SSZS00", "SSZSXM", "手术助手"},
                                          {"MZYS00", "MZYSXM", "麻醉医生"}, {"TSHS00", "TSHSXM", "器械护士"},
                                          {"GYHS00", "GYHSXM", "巡回护士"}, {"XSHS00", "XSHSXM", "洗手护士"}};

// Every column that readPlaceAndTime and readPeople ask for must be listed here, or the query in
// FindScheduleClashes will not return it.
const char* const kSlotColumns =
    "SSDH00, BRID00, XM0000, SSQSRQ, SSQSSJ, SSJCSJ, SSJH00, SSTBH0, SSTC00, SSYS00, SSYSXM, SSZS00, SSZSXM,"
    " MZYS00, MZYSXM, TSHS00, TSHSXM, GYHS00, GYHSXM, XSHS00, XSHSXM";

// Times are half-open, so touching slots do not overlap: 08:00–10:00 against 10:00–12:00 gives
// 10:00 < 10:00 false.
bool overlap(const ScheduledSlot& a, const ScheduledSlot& b) { return a.start < b.end() && b.start < a.end(); }

// The end shows only its time, so a surgery that runs past midnight reads as, for example,
// 23:00-01:00.
QString when(const ScheduledSlot& slot) {
    return slot.start.toString(QStringLiteral("MM-dd HH:mm")) + QLatin1Char('-')
           + slot.end().toString(QStringLiteral("HH:mm"));
}

QString surgery(const ScheduledSlot& slot) {
    return QStringLiteral("手术%1（%2 %3）").arg(slot.surgeryNumber).arg(slot.patientName, when(slot));
}

// Empty pieces are dropped, so "a;;b;" gives a and b.
QStringList split(const QString& list) { return list.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// Each member of slot's staff (by employee number) who is also in other's.
void addStaffClashes(const ScheduledSlot& slot, const ScheduledSlot& other, std::vector<ScheduleClash>& clashes) {
    // The other slot's codes are pooled across all its roles, so a surgeon here who is a nurse
    // there still clashes.
    std::set<QString> othersStaff;
    for (const CodeNameList& list : other.staff)
        for (const QString& code : split(list.codes())) othersStaff.insert(code.trimmed());
    // Codes already reported; someone listed in several of slot's roles yields one clash, not one
    // per role.
    std::set<QString> named;
    // Bounded by both sizes so a staff vector longer than kStaffColumns never indexes past the
    // role captions.
    for (std::size_t role = 0; role < slot.staff.size() && role < std::size(kStaffColumns); ++role) {
        const QStringList codes = split(slot.staff[role].codes());
        const QStringList names = split(slot.staff[role].names());
        for (int i = 0; i < codes.size(); ++i) {
            const QString code = codes[i].trimmed();
            if (code.isEmpty() || !othersStaff.count(code) || !named.insert(code).second) continue;
            // A code without a name at the same position is shown as the code itself.
            const QString name = i < names.size() ? names[i] : code;
            clashes.push_back({ScheduleClash::SameStaff, other.surgeryNumber,
                               QStringLiteral("%1%2同时在%3")
                                   .arg(QString::fromUtf8(kStaffColumns[role].role), name, surgery(other))});
        }
    }
}

// "yyyyMMdd" and "hh:mm:ss" read by hand: the check reads every surgery of
// a day, and Qt's format parsing would be most of its time. A missing or
// unreadable time is 08:00, when the theatres start.
std::optional<QDateTime> startOf(const QString& date, const QString& time) {
    // Only an exact 8-character date is accepted; a non-digit makes toInt return 0, which gives an
    // invalid QDate and so nullopt.
    if (date.size() != 8) return std::nullopt;
    const QStringView digits(date);
    const QDate day(digits.left(4).toInt(), digits.mid(4, 2).toInt(), digits.mid(6, 2).toInt());
    if (!day.isValid()) return std::nullopt;
    QTime at(8, 0);
    // The time needs at least "hh:mm" with a colon at index 2, and seconds are ignored: "09:30"
    // gives 09:30, while "9:30" (size 4) or "25:00" (invalid) fall back to 08:00.
    if (time.size() >= 5 && time[2] == QLatin1Char(':')) {
        const QTime typed(QStringView(time).left(2).toInt(), QStringView(time).mid(3, 2).toInt());
        if (typed.isValid()) at = typed;
    }
    return QDateTime(day, at);
}

// Where and when a row's surgery takes place, without its people.
std::optional<ScheduledSlot> readPlaceAndTime(const std::function<Value(const char* column)>& field) {
    const std::optional<QDateTime> start =
        startOf(field("SSQSRQ").asQString().trimmed(), field("SSQSSJ").asQString().trimmed());
    // Without a readable start the row cannot be placed in time, so ReadSlot returns nullopt and
    // FindScheduleClashes skips the row.
    if (!start) return std::nullopt;
    ScheduledSlot slot;
    slot.surgeryNumber = field("SSDH00").asInt();
    slot.patientId = field("BRID00").asInt();
    slot.start = *start;
    bool numeric = false;
    const int minutes = field("SSJCSJ").asQString().trimmed().toInt(&numeric);
    // A non-numeric, zero or negative duration keeps kDefaultMinutes (120).
    if (numeric && minutes > 0) slot.minutes = minutes;
    slot.theatre = field("SSJH00").asQString().trimmed();
    slot.table = field("SSTBH0").asQString().trimmed();
    // A null SSTC00 leaves tableOrder empty, and an empty order never takes part in a table-order
    // clash.
    if (!field("SSTC00").isNull()) slot.tableOrder = int(field("SSTC00").asInt());
    return slot;
}

// The staff lists are appended, so this must run once per slot; running it twice would double the
// roles.
void readPeople(ScheduledSlot& slot, const std::function<Value(const char* column)>& field) {
    slot.patientName = field("XM0000").asQString();
    for (const StaffColumns& columns : kStaffColumns)
        slot.staff.push_back(
            CodeNameList::FromColumns(field(columns.codes).asQString(), field(columns.names).asQString()));
}

}  // namespace

std::optional<ScheduledSlot> ReadSlot(const std::function<Value(const char* column)>& field) {
    std::optional<ScheduledSlot> slot = readPlaceAndTime(field);
    if (slot) readPeople(*slot, field);
    return slot;
}

std::vector<ScheduleClash> ClashesBetween(const ScheduledSlot& slot, const ScheduledSlot& other) {
    std::vector<ScheduleClash> clashes;
    // A surgery never clashes with itself, even when it appears twice in a list.
    if (slot.surgeryNumber == other.surgeryNumber) return clashes;
    // A blank theatre never counts as the same theatre.
    const bool sameTheatre = !slot.theatre.isEmpty() && slot.theatre == other.theatre;
    // A repeated table order needs no overlap in time, only the same theatre and the same start
    // day, so it is checked before the overlap test returns early.
    if (sameTheatre && slot.tableOrder && slot.tableOrder == other.tableOrder
        && slot.start.date() == other.start.date())
        clashes.push_back(
            {ScheduleClash::SameTableOrder, other.surgeryNumber,
             QStringLiteral("%1第%2台已安排%3").arg(slot.theatre).arg(*slot.tableOrder).arg(surgery(other))});
    if (!overlap(slot, other)) return clashes;
    // Two blank tables in the same theatre compare equal here.
    if (sameTheatre && slot.table == other.table)
        clashes.push_back({ScheduleClash::SameTable, other.surgeryNumber,
                           QStringLiteral("%1同一时间已有%2").arg(slot.theatre, surgery(other))});
    addStaffClashes(slot, other, clashes);
    // A patient id of 0 means unknown and is never matched.
    if (slot.patientId != 0 && slot.patientId == other.patientId)
        clashes.push_back({ScheduleClash::SamePatient, other.surgeryNumber,
                           QStringLiteral("病人同一时间已有%1").arg(surgery(other))});
    return clashes;
}

// Candidates are surgeries in state 2 or 4, other than this one, whose start date lies between the
// day before slot's start and the date of slot's end.
std::vector<ScheduleClash> FindScheduleClashes(const ScheduledSlot& slot) {
    // A surgery of the day before may run past midnight into this one.
    platform::db::Query query(DLLDM().DBHis());
    query.setSql(QStringLiteral("select %1 from SS_YW0000 where SSQSRQ between :DATEFROM and :DATETO"
                                " and SSZT00 in ('2','4') and SSDH00<>:SSDH00")
                     .arg(QString::fromUtf8(kSlotColumns)));
    // The window starts one day earlier: for a slot at 00:30, a surgery that began at 23:30 the
    // evening before still overlaps it under the default 120 minutes.
    query.setParam("DATEFROM", Value(slot.start.date().addDays(-1).toString(QStringLiteral("yyyyMMdd"))));
    query.setParam("DATETO", Value(slot.end().date().toString(QStringLiteral("yyyyMMdd"))));
    query.setParam("SSDH00", Value(slot.surgeryNumber));
    std::vector<ScheduleClash> clashes;
    for (query.open(); !query.eof(); query.next()) {
        // Reads the query's current row, so it is valid only until next() moves on.
        const auto field = [&](const char* column) { return query.field(column); };
        std::optional<ScheduledSlot> other = readPlaceAndTime(field);
        if (!other) continue;
        // Only an overlapping surgery, or one in the same theatre that day,
        // can clash: the others' people need not be read.
        const bool sameTheatreDay = !slot.theatre.isEmpty() && other->theatre == slot.theatre &&
                                    other->start.date() == slot.start.date();
        if (!overlap(slot, *other) && !sameTheatreDay) continue;
        // People are read only for rows that passed the cheap filter; ClashesBetween then finds
        // all of their clash kinds.
        readPeople(*other, field);
        const std::vector<ScheduleClash> found = ClashesBetween(slot, *other);
        clashes.insert(clashes.end(), found.begin(), found.end());
    }
    return clashes;
}

// Timed holds pointers into listed, so listed must stay unchanged while the walk runs. Start and
// end are kept as milliseconds and the day as a Julian day number.
std::vector<qint64> ClashingSurgeries(const std::vector<ScheduledSlot>& listed) {
    // Times and days are read once: a day board pairs hundreds of slots, and
    // QDateTime arithmetic would be most of the time. Sorted by start, a slot
    // can only overlap those that start before its end; apart from that only
    // a table order repeated in a theatre that day clashes, which the same
    // walk finds without asking the full check.
    struct Timed {
        const ScheduledSlot* slot;
        qint64 start, end, day;
        std::vector<QString> staff;  // sorted codes
    };
    std::vector<Timed> byStart;
    byStart.reserve(listed.size());
    for (const ScheduledSlot& slot : listed) {
        std::vector<QString> staff;
        for (const CodeNameList& list : slot.staff)
            for (const QString& code : split(list.codes())) staff.push_back(code.trimmed());
        // Sorted so that std::set_intersection in mayShare can compare two teams in one pass.
        std::sort(staff.begin(), staff.end());
        byStart.push_back({&slot, slot.start.toMSecsSinceEpoch(), slot.end().toMSecsSinceEpoch(),
                           slot.start.date().toJulianDay(), std::move(staff)});
    }
    std::sort(byStart.begin(), byStart.end(), [](const Timed& a, const Timed& b) { return a.start < b.start; });
    const auto sameTableOrder = [](const Timed& a, const Timed& b) {
        return a.day == b.day && a.slot->tableOrder && a.slot->tableOrder == b.slot->tableOrder
               && !a.slot->theatre.isEmpty() && a.slot->theatre == b.slot->theatre;
    };
    // Overlapping slots can clash only through their table, patient or
    // someone in both teams: a cheap look before the full check.
    const auto mayShare = [](const Timed& a, const Timed& b) {
        const ScheduledSlot& x = *a.slot;
        const ScheduledSlot& y = *b.slot;
        if (!x.theatre.isEmpty() && x.theatre == y.theatre && x.table == y.table) return true;
        if (x.patientId != 0 && x.patientId == y.patientId) return true;
        std::vector<QString> shared;
        std::set_intersection(a.staff.begin(), a.staff.end(), b.staff.begin(), b.staff.end(),
                              std::back_inserter(shared));
        // A code that was only whitespace trims to empty and must not count as a shared person.
        return std::any_of(shared.begin(), shared.end(), [](const QString& code) { return !code.isEmpty(); });
    };
    std::set<qint64> clashing;
    for (std::size_t i = 0; i < byStart.size(); ++i) {
        for (std::size_t j = i + 1; j < byStart.size(); ++j) {
            const Timed& a = byStart[i];
            const Timed& b = byStart[j];
            const bool overlapping = b.start < a.end && a.start < b.end;
            // When b starts at or after a's end on another day, every later b starts later still.
            // Such a b can neither overlap a nor share its day, so the inner loop stops.
            if (b.start >= a.end && b.day != a.day) break;
            // Overlapping pairs go on when they may share a table, patient or person, or repeat a
            // table order. Pairs that do not overlap go on only for a repeated table order.
            // ClashesBetween has the final say in both cases.
            if (overlapping ? !mayShare(a, b) && !sameTableOrder(a, b) : !sameTableOrder(a, b)) continue;
            if (ClashesBetween(*a.slot, *b.slot).empty()) continue;
            // Both surgeries of a clashing pair are marked.
            clashing.insert(a.slot->surgeryNumber);
            clashing.insert(b.slot->surgeryNumber);
        }
    }
    // Taken from a std::set, the numbers come out unique and ascending.
    return {clashing.begin(), clashing.end()};
}

QString ClashQuestion(const std::vector<ScheduleClash>& clashes) {
    QStringList lines{QStringLiteral("该安排与以下手术冲突：")};
    // Each clash goes on its own line, indented by two spaces, between the heading line and the
    // closing question.
    for (const ScheduleClash& clash : clashes) lines << QStringLiteral("  ") + clash.text;
    lines << QStringLiteral("是否仍然保存？");
    return lines.join(QLatin1Char('\n'));
}
