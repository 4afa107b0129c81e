/*
 * Tests the surgery day board: reading a record into a BoardSurgery, laying a day's surgeries out
 * on theatre rows, lanes and a time axis, the block text, the snapping of drop positions, and the
 * masked waiting-room entries. Every surgery comes from record(), which reads a default row
 * overridden by a test's columns through ReadBoardSurgery. LayOutDay then gets the day, the
 * theatre order and the surgeries, and its blocks, rows, off-board list and axis are compared with
 * expected minute counts. Blocks refer to surgeries by their index in the input vector, not by
 * SSDH00.
 */
#include "module/surgery/Sskb/DayBoardLayout.h"
#include "module/surgery/Sskb/DayBoardMoves.h"
#include "module/surgery/Sskb/WaitingRoomList.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::db::Value;

const QDate kDay(2026, 12, 13);

// A record as vw_ss_yw0000 gives it: scheduled in 1号间 at 08:00 for 90
// minutes unless a column says otherwise.
BoardSurgery record(qint64 number, std::map<std::string, QString> columns = {}) {
    // SSDH00 and BRID00 are written after the overrides, so a test cannot change them; BRID00 is
    // 5000 plus the number.
    std::map<std::string, QString> row = {{"SSZT00", "2"},    {"SSQSRQ", "20261213"},   {"SSQSSJ", "08:00:00"},
                                          {"SSJCSJ", "90"},   {"SSJH00", "1号间"},      {"SSTBH0", "0101"},
                                          {"XM0000", "张三"}, {"SSMC00", "阑尾切除术"}, {"SSYSXM", "李医生"},
                                          {"JZBZ00", "N"}};
    for (auto& [column, value] : columns) row[column] = value;
    row["SSDH00"] = QString::number(number);
    row["BRID00"] = QString::number(5000 + number);
    // A column missing from the row, or holding a null string, reads as a null Value.
    const auto surgery = ReadBoardSurgery([&](const char* column) {
        const auto found = row.find(column);
        return found == row.end() || found->second.isNull() ? Value() : Value(found->second);
    });
    // A record that cannot be read adds a failure and falls back to a default BoardSurgery, so the
    // test keeps running.
    EXPECT_TRUE(surgery.has_value()) << number;
    return surgery.value_or(BoardSurgery{});
}

const BoardBlock& blockOf(const DayBoardLayout& layout, int surgery) {
    for (const BoardBlock& block : layout.blocks)
        if (block.surgery == surgery) return block;
    // When no block matches, a static sentinel of −1 values is returned after recording a failure,
    // so callers can still read fields from the reference.
    static const BoardBlock none{-1, -1, -1, -1, -1, false};
    ADD_FAILURE() << "no block for surgery " << surgery;
    return none;
}

const QStringList kTheatres = {QStringLiteral("1号间"), QStringLiteral("2号间"), QStringLiteral("3号间")};

TEST(DayBoardLayout, BlocksSitOnTheirTheatresRowAtTheirTimesWithTheirDurations) {
    struct Case {
        const char* name;
        std::map<std::string, QString> columns;
        int row, start, minutes;
        bool withoutDuration;
    };
    // Minutes count from the day's midnight, and the row is the theatre's index in kTheatres. For
    // example 09:15 is 555, and 08:10 to 11:40 is 490 for 210 minutes. A registered surgery ending
    // at 01:00 the next day, after a 22:00 start, lasts 180 minutes. A missing or unreadable
    // duration becomes 120 minutes and sets withoutDuration. A registered surgery with no usable
    // end keeps its planned 90 minutes.
    const Case cases[] = {
        {"scheduled: planned start and duration", {{"SSJH00", "2号间"}, {"SSQSSJ", "09:15:00"}}, 1, 555, 90, false},
        {"no duration: two hours assumed", {{"SSJCSJ", ""}}, 0, 480, 120, true},
        {"a duration that is no number", {{"SSJCSJ", "约2小时"}}, 0, 480, 120, true},
        {"registered: actual start to actual end",
         {{"SSZT00", "4"}, {"SSQSSJ", "08:10:00"}, {"SSJSRQ", "20261213"}, {"SSJSSJ", "11:40:00"}},
         0,
         490,
         210,
         false},
        {"registered past midnight",
         {{"SSZT00", "4"}, {"SSQSSJ", "22:00:00"}, {"SSJSRQ", "20261214"}, {"SSJSSJ", "01:00:00"}},
         0,
         1320,
         180,
         false},
        {"registered without an end: planned duration",
         {{"SSZT00", "4"}, {"SSJSRQ", ""}, {"SSJSSJ", ""}},
         0,
         480,
         90,
         false},
        {"registered ending before it started: planned duration",
         {{"SSZT00", "4"}, {"SSJSRQ", "20261213"}, {"SSJSSJ", "07:00:00"}},
         0,
         480,
         90,
         false},
        {"scheduled ignores an end already typed", {{"SSJSRQ", "20261213"}, {"SSJSSJ", "12:00:00"}}, 0, 480, 90, false},
    };
    for (const Case& c : cases) {
        const BoardSurgery surgery = record(1, c.columns);
        const DayBoardLayout layout = LayOutDay(kDay, kTheatres, {surgery});
        ASSERT_EQ(layout.blocks.size(), 1u) << c.name;
        const BoardBlock& block = layout.blocks.front();
        EXPECT_EQ(block.row, c.row) << c.name;
        EXPECT_EQ(block.startMinute, c.start) << c.name;
        EXPECT_EQ(block.minutes, c.minutes) << c.name;
        EXPECT_EQ(surgery.withoutDuration, c.withoutDuration) << c.name;
    }
}

TEST(DayBoardLayout, RowsFollowTheTheatresOrderAndUnknownTheatresAreKeptApart) {
    // Rows follow the order of the given theatre list, not kTheatres. Surgeries in 9号间 or with no
    // theatre take no row; their input indexes 2 and 3 are listed as off the board.
    const DayBoardLayout layout = LayOutDay(kDay, {QStringLiteral("3号间"), QStringLiteral("1号间")},
                                            {record(1), record(2, {{"SSJH00", "3号间"}}),
                                             record(3, {{"SSJH00", "9号间"}}), record(4, {{"SSJH00", ""}})});
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(layout.rows[0].theatre, QStringLiteral("3号间"));
    EXPECT_EQ(blockOf(layout, 0).row, 1);
    EXPECT_EQ(blockOf(layout, 1).row, 0);
    EXPECT_EQ(layout.offBoard, (std::vector<int>{2, 3}));
}

TEST(DayBoardLayout, OverlappingBlocksTakeLanesAndTouchingOnesShareOne) {
    // 1: 08:00-09:30; 2: 09:30-11:00 touches 1; 3: 08:30-09:00 overlaps 1;
    // 4: 08:45-10:00 overlaps 1 and 3 and 2; 5 in another theatre.
    const DayBoardLayout layout =
        LayOutDay(kDay, kTheatres,
                  {record(1), record(2, {{"SSQSSJ", "09:30:00"}}),
                   record(3, {{"SSQSSJ", "08:30:00"}, {"SSJCSJ", "30"}}),
                   record(4, {{"SSQSSJ", "08:45:00"}, {"SSJCSJ", "75"}}), record(5, {{"SSJH00", "2号间"}})});
    // Block 2 ends at 09:30 as block 1 begins, so they share lane 0. Block 3 at 08:30 overlaps
    // block 1 and takes lane 1. Block 4 at 08:45 overlaps both and takes lane 2. The first row
    // therefore needs three lanes.
    EXPECT_EQ(blockOf(layout, 0).lane, 0);
    EXPECT_EQ(blockOf(layout, 1).lane, 0);
    EXPECT_EQ(blockOf(layout, 2).lane, 1);
    EXPECT_EQ(blockOf(layout, 3).lane, 2);
    EXPECT_EQ(blockOf(layout, 4).lane, 0);
    EXPECT_EQ(layout.rows[0].lanes, 3);
    EXPECT_EQ(layout.rows[1].lanes, 1);
    EXPECT_EQ(layout.rows[2].lanes, 1);
}

TEST(DayBoardLayout, ClashingBlocksAreFlaggedByTheSchedulingCheck) {
    // 1 and 2 share table 0101 at overlapping times; 3 runs at 1's time in
    // another theatre; 4 has 1's table order in 1号间 later that day.
    const DayBoardLayout layout =
        LayOutDay(kDay, kTheatres,
                  {record(1, {{"SSTC00", "1"}}), record(2, {{"SSQSSJ", "09:00:00"}, {"SSTC00", "2"}}),
                   record(3, {{"SSJH00", "2号间"}, {"SSTBH0", "0201"}}),
                   record(4, {{"SSQSSJ", "15:00:00"}, {"SSTC00", "1"}})});
    // Surgeries 1 (08:00–09:30) and 2 (09:00–10:30) overlap on table 0101. Surgery 4 repeats
    // surgery 1's SSTC00 in the same theatre. Surgery 3 clashes with nothing: it runs in another
    // theatre on another table.
    EXPECT_TRUE(blockOf(layout, 0).clashing);
    EXPECT_TRUE(blockOf(layout, 1).clashing);
    EXPECT_FALSE(blockOf(layout, 2).clashing);
    EXPECT_TRUE(blockOf(layout, 3).clashing);
}

TEST(DayBoardLayout, TheAxisWidensToWholeHoursAroundBlocksOutsideIt) {
    struct Case {
        const char* name;
        std::vector<BoardSurgery> surgeries;
        int from, to;
    };
    // The default axis runs from 07:00 to 22:00. A 06:20 start widens it down to 06:00, and an end
    // at 22:15 widens it up to 23:00. A block running past midnight stops the axis at 1440.
    const Case cases[] = {
        {"inside the default", {record(1)}, 7 * 60, 22 * 60},
        {"early start", {record(1, {{"SSQSSJ", "06:20:00"}})}, 6 * 60, 22 * 60},
        {"late end", {record(1, {{"SSQSSJ", "21:30:00"}, {"SSJCSJ", "45"}})}, 7 * 60, 23 * 60},
        {"past midnight stops at the day's end",
         {record(1, {{"SSZT00", "4"}, {"SSQSSJ", "23:00:00"}, {"SSJSRQ", "20261214"}, {"SSJSSJ", "02:00:00"}})},
         7 * 60,
         24 * 60},
    };
    for (const Case& c : cases) {
        const DayBoardLayout layout = LayOutDay(kDay, kTheatres, c.surgeries);
        EXPECT_EQ(layout.axis.fromMinute, c.from) << c.name;
        EXPECT_EQ(layout.axis.toMinute, c.to) << c.name;
    }
}

TEST(DayBoardLayout, BlockTextNamesOrderPatientSurgeryAndSurgeon) {
    // The "第N台" prefix appears only when SSTC00 is set, and an empty surgeon name is left out
    // together with its separating blank.
    EXPECT_EQ(BlockText(record(1, {{"SSTC00", "2"}})), QStringLiteral("第2台 张三 阑尾切除术 李医生"));
    EXPECT_EQ(BlockText(record(1, {{"SSYSXM", ""}})), QStringLiteral("张三 阑尾切除术"));
    EXPECT_TRUE(record(1, {{"JZBZ00", "Y"}}).emergency);
}

TEST(DayBoardLayout, DropsSnapToTheNearestQuarterHour) {
    // Minute 607 snaps down to 10:00 and 608 up to 10:15, since the halfway point lies at 7.5
    // minutes. A negative minute is held at midnight.
    const std::pair<int, QTime> cases[] = {
        {600, QTime(10, 0)}, {607, QTime(10, 0)}, {608, QTime(10, 15)}, {614, QTime(10, 15)}, {-30, QTime(0, 0)}};
    for (const auto& [minute, expected] : cases) {
        const QDateTime snapped = SnappedStart(kDay, minute);
        EXPECT_EQ(snapped, QDateTime(kDay, expected)) << minute;
    }
}

TEST(WaitingRoom, NamesKeepOnlyTheirFirstCharacterAndOneStar) {
    // Blanks around the name are removed first. A first character made of a surrogate pair is kept
    // whole, and a blank or null name gives a null string.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("张三"), QStringLiteral("张*")},
        {QStringLiteral("欧阳娜娜"), QStringLiteral("欧*")},
        {QStringLiteral("王"), QStringLiteral("王*")},
        {QStringLiteral("  李四 "), QStringLiteral("李*")},
        {QStringLiteral("𠮷明"), QStringLiteral("𠮷*")},  // a first character outside the basic plane stays whole
        {QStringLiteral("Anna Smith"), QStringLiteral("A*")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const auto& [name, masked] : cases) EXPECT_EQ(MaskedName(name), masked) << name.toStdString();
}

TEST(WaitingRoom, EntriesShowOnlyMaskedNameAndProgressInStartOrder) {
    // Entries come out in start order, so the 08:00 record is first. A record with no SSJXMC
    // progress shows "等待手术".
    const std::vector<WaitingEntry> entries =
        WaitingRoomEntries({record(1, {{"SSQSSJ", "10:00:00"}, {"SSJXMC", "手术开始"}}),
                            record(2, {{"SSQSSJ", "08:00:00"}, {"XM0000", "李四"}})});
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].maskedName, QStringLiteral("李*"));
    EXPECT_EQ(entries[0].progress, QStringLiteral("等待手术"));
    EXPECT_EQ(entries[1].maskedName, QStringLiteral("张*"));
    EXPECT_EQ(entries[1].progress, QStringLiteral("手术开始"));
}

}  // namespace
