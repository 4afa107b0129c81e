/*
 * Checks FindScheduleClashes, which compares a proposed ScheduledSlot with the stored surgeries
 * and reports each clash by kind: same table at overlapping times, same table order in a theatre
 * on one day, a shared staff code, or the same patient. The fixture stores one scheduled surgery,
 * and slot() builds a slot that clashes with nothing, so each case changes only what it tests.
 * ClashQuestion turns the clashes into a prompt, and ClashingSurgeries marks listed rows that
 * clash with one another without reading the database.
 */
#include "../SchemaModuleFixture.h"

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"

#include <functional>

namespace {

// Surgery 100 of patient 5100, scheduled in theatre "1号间" table "T1" as
// its second table on 2026-12-14 from 08:00 for 90 minutes, surgeon 2001,
// anaesthetist 4001, circulating nurse 3001. A new slot is compared with it.
class ScheduleConflicts : public SchemaModuleFixture {
protected:
    ScheduleConflicts() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // The stored slot runs from 08:00 to 09:30, taking SSJCSJ as its length in minutes.
        exec("insert into SS_YW0000 (SSDH00, BRID00, XM0000, SSZT00, SSQSRQ, SSQSSJ, SSJCSJ, SSJH00, SSTBH0, SSTC00,"
             " SSYS00, SSYSXM, MZYS00, MZYSXM, GYHS00, GYHSXM) values (100, 5100, '张三', '2', '20261214', '08:00:00',"
             " '90', '1号间', 'T1', 2, '2001', '李医生', '4001', '周麻醉', '3001', '孙护士')");
        db->commit();
    }
    ~ScheduleConflicts() override { Module().dataModule.reset(); }

    // Another theatre, other people, later the same day: no clash.
    static ScheduledSlot slot() {
        ScheduledSlot s;
        s.surgeryNumber = 200;
        s.patientId = 5200;
        s.patientName = QStringLiteral("李四");
        s.start = QDateTime(QDate(2026, 12, 14), QTime(13, 0));
        s.minutes = 60;
        s.theatre = QStringLiteral("2号间");
        s.table = QStringLiteral("T2");
        s.tableOrder = 1;
        // Six staff lists, with only the first filled by a surgeon who matches none of the stored
        // staff; cases fill the others by index.
        s.staff = {CodeNameList::FromColumns(QStringLiteral("2009"), QStringLiteral("王医生")), {}, {}, {}, {}, {}};
        return s;
    }

    // Keeps only the kinds, in the order FindScheduleClashes reports them.
    std::vector<ScheduleClash::Kind> kinds(const ScheduledSlot& s) {
        std::vector<ScheduleClash::Kind> found;
        for (const ScheduleClash& clash : FindScheduleClashes(s)) found.push_back(clash.kind);
        return found;
    }
};

using Kinds = std::vector<ScheduleClash::Kind>;

TEST_F(ScheduleConflicts, EachKindOfClashIsFoundAndTouchingSlotsAreNot) {
    // 09:00 for 60 minutes overlaps the stored 08:00 to 09:30.
    const auto overlapping = [](ScheduledSlot& s) { s.start = QDateTime(QDate(2026, 12, 14), QTime(9, 0)); };
    struct Case {
        const char* name;
        std::function<void(ScheduledSlot&)> change;
        Kinds expected;
    };
    const Case cases[] = {
        {"apart in every way", [](ScheduledSlot&) {}, {}},
        {"same table at an overlapping time",
         [&](ScheduledSlot& s) {
             overlapping(s);
             s.theatre = QStringLiteral("1号间");
             s.table = QStringLiteral("T1");
         },
         {ScheduleClash::SameTable}},
        {"same table starting when the other ends",
         [](ScheduledSlot& s) {
             // 09:30 is exactly the stored end, and slots that only touch do not clash.
             s.start = QDateTime(QDate(2026, 12, 14), QTime(9, 30));
             s.theatre = QStringLiteral("1号间");
             s.table = QStringLiteral("T1");
         },
         {}},
        {"same table ending when the other starts",
         [](ScheduledSlot& s) {
             // 07:00 plus 60 minutes ends exactly at the stored start.
             s.start = QDateTime(QDate(2026, 12, 14), QTime(7, 0));
             s.theatre = QStringLiteral("1号间");
             s.table = QStringLiteral("T1");
         },
         {}},
        {"same table order in the theatre later that day",
         [](ScheduledSlot& s) {
             // Table order clashes within one theatre on the same day, whatever the time or table.
             s.theatre = QStringLiteral("1号间");
             s.tableOrder = 2;
         },
         {ScheduleClash::SameTableOrder}},
        {"same table order in the theatre the next day",
         [](ScheduledSlot& s) {
             // On the next day the same order is free.
             s.start = s.start.addDays(1);
             s.theatre = QStringLiteral("1号间");
             s.tableOrder = 2;
         },
         {}},
        {"the surgeon as an assistant at an overlapping time",
         [&](ScheduledSlot& s) {
             overlapping(s);
             // Staff codes are compared across roles, so the stored surgeon listed as an assistant
             // clashes.
             s.staff[1] = CodeNameList::FromColumns(QStringLiteral("2008;2001"), QStringLiteral("钱二;李医生"));
         },
         {ScheduleClash::SameStaff}},
        {"the anaesthetist and the nurse at an overlapping time",
         [&](ScheduledSlot& s) {
             overlapping(s);
             // One clash per shared person, so two people give two entries.
             s.staff[2] = CodeNameList::FromColumns(QStringLiteral("4001"), QStringLiteral("周麻醉"));
             s.staff[5] = CodeNameList::FromColumns(QStringLiteral("3001"), QStringLiteral("孙护士"));
         },
         {ScheduleClash::SameStaff, ScheduleClash::SameStaff}},
        {"the surgeon later that day",
         [](ScheduledSlot& s) {
             // A shared surgeon needs overlapping times, and 13:00 is after the stored end.
             s.staff[0] = CodeNameList::FromColumns(QStringLiteral("2001"), QStringLiteral("李医生"));
         },
         {}},
        {"the same patient at an overlapping time",
         [&](ScheduledSlot& s) {
             overlapping(s);
             s.patientId = 5100;
         },
         {ScheduleClash::SamePatient}},
        {"a slot the evening before running past midnight",
         [](ScheduledSlot& s) {
             // 23:00 plus 600 minutes ends at 09:00 the next day, overlapping the stored 08:00
             // start, so slots are compared as date-times and not per day.
             s.start = QDateTime(QDate(2026, 12, 13), QTime(23, 0));
             s.minutes = 600;
             s.patientId = 5100;
         },
         {ScheduleClash::SamePatient}},
    };
    for (const Case& c : cases) {
        ScheduledSlot s = slot();
        c.change(s);
        EXPECT_EQ(kinds(s), c.expected) << c.name;
    }
}

TEST_F(ScheduleConflicts, OnlyScheduledAndRegisteredSurgeriesOccupyASlot) {
    ScheduledSlot s = slot();
    s.start = QDateTime(QDate(2026, 12, 14), QTime(8, 30));
    s.patientId = 5100;
    // Only states '2' and '4' occupy a slot; an 08:30 slot for the same patient clashes only in
    // those states.
    for (const auto& [state, clashes] : {std::pair{"2", true}, std::pair{"4", true}, std::pair{"3", false},
                                         std::pair{"1", false}, std::pair{"0", false}}) {
        exec(std::string("update SS_YW0000 set SSZT00='") + state + "'");
        db->commit();
        EXPECT_EQ(!kinds(s).empty(), clashes) << state;
    }
    // The surgery being rescheduled does not clash with its own old slot.
    exec("update SS_YW0000 set SSZT00='2'");
    db->commit();
    // With the same number as the stored surgery, its own old slot is skipped.
    s.surgeryNumber = 100;
    EXPECT_TRUE(kinds(s).empty());
}

TEST_F(ScheduleConflicts, AMissingDurationCountsAsTwoHoursAndTheQuestionListsEveryClash) {
    // Without SSJCSJ the stored slot is taken as 120 minutes, 08:00 to 10:00, so a 09:45 start
    // overlaps.
    exec("update SS_YW0000 set SSJCSJ=null");
    db->commit();
    ScheduledSlot s = slot();
    s.start = QDateTime(QDate(2026, 12, 14), QTime(9, 45));
    s.patientId = 5100;
    s.staff[0] = CodeNameList::FromColumns(QStringLiteral("2001"), QStringLiteral("李医生"));
    const std::vector<ScheduleClash> clashes = FindScheduleClashes(s);
    // The surgeon clash and the patient clash; the theatre and table differ, so there are no
    // others.
    ASSERT_EQ(clashes.size(), 2u);
    // Each clash gives one line naming the person or patient, the surgery number, and the
    // patient's name, day and times.
    EXPECT_EQ(ClashQuestion(clashes), QStringLiteral("该安排与以下手术冲突：\n"
                                                     "  手术医生李医生同时在手术100（张三 12-14 08:00-10:00）\n"
                                                     "  病人同一时间已有手术100（张三 12-14 08:00-10:00）\n"
                                                     "是否仍然保存？"));
}

TEST(ScheduleClashMarks, RowsThatClashWithAnotherListedRowAreMarked) {
    // Builds 90-minute slots in the same theatre, starting on the hour.
    const auto at = [](qint64 number, int hour, const char* table, qint64 patient) {
        ScheduledSlot s;
        s.surgeryNumber = number;
        s.patientId = patient;
        s.start = QDateTime(QDate(2026, 12, 14), QTime(hour, 0));
        s.minutes = 90;
        s.theatre = QStringLiteral("1号间");
        s.table = QString::fromUtf8(table);
        return s;
    };
    const std::vector<ScheduledSlot> listed = {at(1, 8, "T1", 1), at(2, 9, "T1", 2),  at(3, 11, "T1", 3),
                                               at(4, 8, "T2", 4), at(5, 14, "T2", 3), at(6, 14, "T3", 3)};
    // 1 and 2 overlap on T1 (08:00-09:30 and 09:00-10:30). 3 starts at 11:00, after 2 ends. 5 and
    // 6 share patient 3 at 14:00 on different tables, while 3's earlier slot overlaps neither and
    // 4 clashes with nothing.
    EXPECT_EQ(ClashingSurgeries(listed), (std::vector<qint64>{1, 2, 5, 6}));
}

}  // namespace
