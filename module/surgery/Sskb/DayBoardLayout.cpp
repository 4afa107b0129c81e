/*
 * Reads surgery rows into board surgeries and lays one day of them out. LayOutDay maps each
 * theatre to a row, gathers the slots for the clash check, turns each surgery with a known theatre
 * into a block, sorts the blocks by row and start, and places each in a lane while widening the
 * time axis. BlockText gives a block's label.
 */
#include "module/surgery/Sskb/DayBoardLayout.h"

#include <QHash>

#include <algorithm>

namespace {

using platform::db::Value;

constexpr int kDayMinutes = 24 * 60;

// Whole minutes from the day's midnight; a start the day before gives a negative value. For
// example, 08:30 on the day gives 510.
int minutesAfterMidnight(const QDate& day, const QDateTime& at) {
    return int(QDateTime(day, QTime(0, 0)).secsTo(at) / 60);
}

// "yyyyMMdd" and "hh:mm[:ss]"; nullopt when either is missing or no date.
std::optional<QDateTime> endOf(const QString& date, const QString& time) {
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyyMMdd"));
    // Only the first five characters are read, so "14:05:30" gives 14:05 and seconds are dropped.
    const QTime at = QTime::fromString(time.trimmed().left(5), QStringLiteral("hh:mm"));
    if (!day.isValid() || !at.isValid()) return std::nullopt;
    return QDateTime(day, at);
}

}  // namespace

std::optional<BoardSurgery> ReadBoardSurgery(const std::function<Value(const char* column)>& field) {
    std::optional<ScheduledSlot> slot = ReadSlot(field);
    // Without a readable start the row is skipped entirely.
    if (!slot) return std::nullopt;
    BoardSurgery surgery;
    surgery.state = field("SSZT00").asQString().trimmed();
    bool numeric = false;
    const int planned = field("SSJCSJ").asQString().trimmed().toInt(&numeric);
    // A planned duration that is not a number, or is 0 or less (e.g. "" or "0"), marks the block
    // as drawn with the default length.
    surgery.withoutDuration = !numeric || planned <= 0;
    // For state "4", the actual end replaces the planned length when it is after the start. For
    // example, a 09:00 start with an end at 10:45 gives 105 minutes and clears withoutDuration.
    if (surgery.state == QLatin1String("4")) {
        const auto end = endOf(field("SSJSRQ").asQString(), field("SSJSSJ").asQString());
        // An end before the start was mistyped: the planned duration stands.
        if (end && *end > slot->start) {
            slot->minutes = int(slot->start.secsTo(*end) / 60);
            surgery.withoutDuration = false;
        }
    }
    surgery.slot = *slot;
    surgery.progressCode = field("SSJXZT").asQString().trimmed();
    surgery.progressName = field("SSJXMC").asQString().trimmed();
    surgery.surgeryName = field("SSMC00").asQString().trimmed();
    surgery.surgeons = field("SSYSXM").asQString().trimmed();
    surgery.emergency = field("JZBZ00").asQString().trimmed() == QLatin1String("Y");
    return surgery;
}

DayBoardLayout LayOutDay(const QDate& day, const QStringList& theatres, const std::vector<BoardSurgery>& surgeries,
                         const BoardAxis& axis) {
    DayBoardLayout layout;
    layout.day = day;
    layout.axis = axis;
    QHash<QString, int> rowOf;
    for (const QString& theatre : theatres) {
        // Rows follow the order of theatres. With a repeated theatre name, insert replaces the
        // index, so blocks go to the last such row.
        rowOf.insert(theatre, int(layout.rows.size()));
        layout.rows.push_back({theatre, 1});
    }

    std::vector<ScheduledSlot> listed;
    listed.reserve(surgeries.size());
    for (const BoardSurgery& surgery : surgeries) listed.push_back(surgery.slot);
    // The clash flag below uses binary_search, which requires these surgery numbers to be sorted
    // ascending.
    const std::vector<qint64> clashing = ClashingSurgeries(listed);

    for (int i = 0; i < int(surgeries.size()); ++i) {
        const ScheduledSlot& slot = surgeries[std::size_t(i)].slot;
        const auto row = rowOf.constFind(slot.theatre);
        if (row == rowOf.constEnd()) {
            // A surgery whose theatre has no row gets no block; only its index into surgeries is
            // kept in offBoard.
            layout.offBoard.push_back(i);
            continue;
        }
        BoardBlock block;
        block.surgery = i;
        block.row = *row;
        block.startMinute = minutesAfterMidnight(day, slot.start);
        block.minutes = slot.minutes;
        block.clashing = std::binary_search(clashing.begin(), clashing.end(), slot.surgeryNumber);
        layout.blocks.push_back(block);
    }

    // Lanes: by start within each row, each block in the first lane whose
    // last block has ended.
    std::sort(layout.blocks.begin(), layout.blocks.end(), [](const BoardBlock& a, const BoardBlock& b) {
        return a.row != b.row ? a.row < b.row : a.startMinute < b.startMinute;
    });
    std::vector<int> laneEnds;
    int currentRow = -1;
    for (BoardBlock& block : layout.blocks) {
        if (block.row != currentRow) {
            currentRow = block.row;
            // Lane ends belong to one row, so they are reset when a new row starts.
            laneEnds.clear();
        }
        const auto free =
            std::find_if(laneEnds.begin(), laneEnds.end(), [&](int end) { return end <= block.startMinute; });
        block.lane = int(free - laneEnds.begin());
        // Blocks 480–540, 510–570 and 540–600 in one row: the first takes lane 0 (ends 540). The
        // second finds no lane free by 510 and opens lane 1. The third finds lane 0 free at 540
        // and reuses it, so the row has 2 lanes.
        if (free == laneEnds.end()) laneEnds.push_back(block.startMinute + block.minutes);
        else *free = block.startMinute + block.minutes;
        BoardRow& row = layout.rows[std::size_t(block.row)];
        row.lanes = std::max(row.lanes, block.lane + 1);

        // Block ends are clamped to the day's 0–1440, then the axis only widens: its start rounds
        // down to the hour, its end rounds up capped at 1440. For example, a block 400–440 moves
        // the default start from 420 to 360.
        const int from = std::clamp(block.startMinute, 0, kDayMinutes);
        const int to = std::clamp(block.startMinute + block.minutes, 0, kDayMinutes);
        if (from < layout.axis.fromMinute) layout.axis.fromMinute = from / 60 * 60;
        if (to > layout.axis.toMinute) layout.axis.toMinute = std::min(kDayMinutes, (to + 59) / 60 * 60);
    }
    return layout;
}

QString BlockText(const BoardSurgery& surgery) {
    QStringList parts;
    // The table order is added only when known. Empty parts are then removed so no double spaces
    // appear.
    if (surgery.slot.tableOrder) parts << QStringLiteral("第%1台").arg(*surgery.slot.tableOrder);
    parts << surgery.slot.patientName << surgery.surgeryName << surgery.surgeons;
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}
