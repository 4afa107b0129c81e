/*
 * Tests moving a surgery on the day board. MovedSchedule turns a BoardMove into a SurgerySchedule.
 * That schedule then goes through the same ScheduleSurgery, FindScheduleClashes and right checks
 * as any other scheduling. The fixture installs a TDLLDM data module over the test database, seeds
 * theatre tables and three surgeries, and commits, so each test starts from the same stored state.
 * record() reads a surgery back as one slash-joined string, so one comparison covers its place,
 * staff and notes. TimeSlotAfterMove is tested on its own, without the database.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Sskb/DayBoardMoves.h"

namespace {

// Theatres 1号间 (tables 0101, 0102) and 2号间 (0201, and 0200 closed). On
// 2026-12-14: surgery 1 scheduled in 1号间 as first table at 08:00 for 90
// minutes, with everything a schedule needs; surgery 2 scheduled in 2号间
// at 08:00 for 120 minutes as its first table; surgery 3 registered.
class DayBoardMoves : public SchemaModuleFixture {
protected:
    DayBoardMoves() {
        // The data module must be set before any move is built, because the code under test
        // reaches the database through Module(). The destructor resets it so no later test keeps a
        // handle to this fixture's database.
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Table 0200 is the only one stored with ZT0000 '1'. The move to 2号间 below expects table
        // 0201, so a table in that state is passed over when picking the first open table.
        for (const char* table :
             {"('1号间', '0102', '0')", "('1号间', '0101', '0')", "('2号间', '0201', '0')", "('2号间', '0200', '1')"})
            exec(std::string("insert into SS_SST000 (FJH000, SSTBH0, ZT0000) values ") + table);
        const char* surgeries[] = {
            "(1, '0', 5001, '张三', '2', '20261214', '08:00:00', '90', '1号间', '0101', 1)",
            "(2, '0', 5002, '李四', '2', '20261214', '08:00:00', '120', '2号间', '0201', 1)",
            "(3, '0', 5003, '王五', '4', '20261214', '13:00:00', '60', '1号间', '0101', 3)",
        };
        // The last column, SSTC00, is the table order within the theatre. Surgery 3 has state '4',
        // which the refusal cases report as registered.
        for (const char* row : surgeries)
            exec(std::string("insert into SS_YW0000 (SSDH00, MZZYBZ, BRID00, XM0000, SSZT00, SSQSRQ, SSQSSJ, SSJCSJ,"
                             " SSJH00, SSTBH0, SSTC00) values ")
                 + row);
        // This update has no where clause, so every seeded surgery gets the same surgeon,
        // anaesthesia, group, note and part of the day. The expected records check that a move
        // leaves these untouched.
        exec("update SS_YW0000 set SSYS00='2002', SSYSXM='李医生', SSDJMC='中', SSKS00=301, MZBH00='M1',"
             " MZMC00='全麻', MZYS00='4001', MZYSXM='周麻醉', MZKS00=901, SSZB00='一组', BZ0000='备血',"
             " SSSD00='上午'");
        // Committed, so the code under test and the before-and-after record comparisons read the
        // seeded rows.
        db->commit();
    }
    ~DayBoardMoves() override { Module().dataModule.reset(); }

    // The move always lands on the fixture's day. listed is the state the board showed when the
    // move was made; it is '2' unless a case says otherwise.
    static BoardMove move(qint64 surgery, const char* theatre, QTime at, const char* listed = "2") {
        return {surgery, QString::fromUtf8(listed), QString::fromUtf8(theatre), QDateTime(QDate(2026, 12, 14), at)};
    }

    // The field order is state/date/start/theatre/table/order/surgeon/anaesthetist/group/note/part
    // of the day, and the expected strings follow it.
    std::string record(qint64 surgery) {
        return text("select SSZT00||'/'||SSQSRQ||'/'||SSQSSJ||'/'||SSJH00||'/'||SSTBH0||'/'||SSTC00||'/'||SSYS00"
                    "||'/'||MZYS00||'/'||SSZB00||'/'||BZ0000||'/'||SSSD00 from SS_YW0000 where SSDH00=:SSDH00",
                    {{"SSDH00", Value(surgery)}});
    }

    // Default settings, passed unchanged to every ScheduleSurgery call.
    ScheduleSettings settings;
};

TEST_F(DayBoardMoves, AMoveWritesTheNewPlaceAndTimeThroughTheSchedulingStepAndKeepsTheRest) {
    struct Case {
        const char* name;
        BoardMove move;
        std::string expected;
    };
    const Case cases[] = {
        {"into the afternoon in its theatre: its table order kept, the part of the day follows",
         move(1, "1号间", QTime(15, 0)), "2/20261214/15:00:00/1号间/0101/1/2002/4001/一组/备血/下午"},
        {"to another theatre: its first open table, the next order there", move(1, "2号间", QTime(10, 0)),
         "2/20261214/10:00:00/2号间/0201/2/2002/4001/一组/备血/上午"},
    };
    // Both cases move surgery 1, so the second starts where the first left it. In 2号间 it gets
    // order 2 because surgery 2 already holds order 1 there.
    for (const Case& c : cases) {
        const std::optional<SurgerySchedule> moved = MovedSchedule(c.move);
        ASSERT_TRUE(moved) << c.name;
        const writing::Outcome outcome = ScheduleSurgery(*moved, settings);
        ASSERT_TRUE(outcome.ok) << c.name << outcome.error.toStdString();
        EXPECT_EQ(outcome.message, QStringLiteral("手术安排成功！"));
        EXPECT_EQ(record(1), c.expected) << c.name;
    }
}

// Only the three known texts are recomputed: before 12:00 is morning, 12:00 to before 18:00 is
// afternoon, and 18:00 on is evening. Empty or any other text comes back unchanged.
TEST(DayBoardTimeSlot, TheStoredPartOfTheDayFollowsTheNewStartAndOtherTextsStay) {
    const struct {
        const char* stored;
        QTime start;
        const char* expected;
    } cases[] = {
        {"上午", QTime(11, 59), "上午"},        // still the morning
        {"上午", QTime(12, 0), "下午"},         // noon starts the afternoon
        {"下午", QTime(17, 59), "下午"},        // still the afternoon
        {"下午", QTime(18, 0), "晚上"},         // six starts the evening
        {"晚上", QTime(7, 30), "上午"},         // an evening surgery moved to the morning
        {"", QTime(15, 0), ""},                 // none given stays none
        {"急诊时段", QTime(9, 0), "急诊时段"},  // a hospital's own text stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeSlotAfterMove(QString::fromUtf8(c.stored), c.start), QString::fromUtf8(c.expected))
            << c.stored << " " << c.start.toString().toStdString();
}

// Surgery 2 holds 0201 from 08:00 for 120 minutes, that is to 10:00. A 09:00 start overlaps it,
// while a 10:00 start touches only its end and raises no clash, so the end bound is exclusive. The
// question text names the other surgery with its patient.
TEST_F(DayBoardMoves, AMoveOntoAnotherSurgeryWarnsOfTheClash) {
    const std::optional<SurgerySchedule> moved = MovedSchedule(move(1, "2号间", QTime(9, 0)));
    ASSERT_TRUE(moved);
    const std::vector<ScheduleClash> clashes = FindScheduleClashes(ScheduleSlot(*moved, PatientNameOf(1)));
    ASSERT_FALSE(clashes.empty());
    EXPECT_EQ(clashes.front().kind, ScheduleClash::SameTable);
    EXPECT_EQ(clashes.front().otherSurgery, 2);
    EXPECT_TRUE(ClashQuestion(clashes).contains(QStringLiteral("手术2（李四")));

    const std::optional<SurgerySchedule> apart = MovedSchedule(move(1, "2号间", QTime(10, 0)));
    ASSERT_TRUE(apart);
    EXPECT_TRUE(FindScheduleClashes(ScheduleSlot(*apart, PatientNameOf(1))).empty());
}

TEST_F(DayBoardMoves, RefusedMovesSayWhyAndWriteNothing) {
    struct Case {
        const char* name;
        BoardMove move;
        const char* before;  // a statement run first
        QString message;
    };
    // The second case moves a surgery the board listed as '2' after the stored state has become
    // '4', so the state is checked against the stored row rather than the move's listed value.
    const Case cases[] = {
        {"registered", move(3, "2号间", QTime(15, 0), "4"), nullptr,
         QStringLiteral("该手术当前状态为“已登记”，不能安排！")},
        {"registered since the board showed it", move(1, "2号间", QTime(10, 0)),
         "update SS_YW0000 set SSZT00='4' where SSDH00=1", QStringLiteral("该手术当前状态为“已登记”，不能安排！")},
        {"without a surgeon", move(1, "2号间", QTime(10, 0)),
         "update SS_YW0000 set SSYS00=null, SSYSXM=null where SSDH00=1", QStringLiteral("未指定手术医生，不能保存")},
    };
    // The cases share one fixture, so the state '4' written in the second case is still there in
    // the third. The third case still expects the surgeon message, so a missing surgeon is
    // reported before the state.
    for (const Case& c : cases) {
        if (c.before) exec(c.before);
        db->commit();
        // The snapshot is taken after the case's statement, so only the scheduling step's writes
        // are compared.
        const std::string before = record(c.move.surgeryNumber);
        const std::optional<SurgerySchedule> moved = MovedSchedule(c.move);
        ASSERT_TRUE(moved) << c.name;
        const writing::Outcome outcome = ScheduleSurgery(*moved, settings);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.error, c.message) << c.name;
        EXPECT_EQ(record(c.move.surgeryNumber), before) << c.name;
    }
    // Once surgery 2 is gone from SS_YW0000, MovedSchedule has nothing to build and returns empty.
    exec("delete from SS_YW0000 where SSDH00=2");
    db->commit();
    EXPECT_FALSE(MovedSchedule(move(2, "1号间", QTime(10, 0))));
}

// With no XT_GNMKKJ row for the operator, the right is granted. One row for this operator, system
// 'E', form TFrmSS_SSXXWH and control btnAdjust with SFXS00 'N' turns the answer into a warning
// with its message.
TEST_F(DayBoardMoves, OnlyOperatorsWithTheAdjustmentRightMayMove) {
    const SessionValues who{1001, 301, QStringLiteral("E")};
    EXPECT_TRUE(MoveRight(who).ok());
    exec("insert into XT_GNMKKJ (ID0000, YGBH00, XTDM00, CTNAME, KJNAME, SFXS00) values"
         " (1, 1001, 'E', 'TFrmSS_SSXXWH', 'btnAdjust', 'N')");
    db->commit();
    const writing::Check refused = MoveRight(who);
    EXPECT_EQ(refused.kind, writing::Check::Warning);
    EXPECT_EQ(refused.message, QStringLiteral("您没有调整手术安排的权限"));
}

}  // namespace
