/*
 * Tests DayListPages, which lays each campus's day list onto printed pages, with page numbers
 * counted per campus. surgery() builds a BoardSurgery with 90 minutes, a table order equal to its
 * number and fixed texts. patientsOn() picks patient names out of a page's texts in print order,
 * so row order can be checked through names.
 */
#include "module/surgery/Sskb/DayBoardPrinting.h"

#include <gtest/gtest.h>

namespace {

BoardSurgery surgery(qint64 number, const char* theatre, QTime start, const char* patient, bool emergency = false) {
    BoardSurgery s;
    s.slot.surgeryNumber = number;
    s.slot.theatre = QString::fromUtf8(theatre);
    s.slot.start = QDateTime(QDate(2026, 12, 13), start);
    // With 90 minutes, the 08:30 start prints as 08:30-10:00, which the first test checks.
    s.slot.minutes = 90;
    s.slot.patientName = QString::fromUtf8(patient);
    s.slot.tableOrder = int(number);
    s.surgeryName = QStringLiteral("阑尾切除术");
    s.surgeons = QStringLiteral("李医生");
    s.progressName = QStringLiteral("入室");
    s.emergency = emergency;
    return s;
}

// The patients' names on a page, in print order.
QStringList patientsOn(const platform::print::Page& page, const QStringList& patients) {
    QStringList found;
    // Only texts that equal a patient name exactly count. A name repeated on several rows is
    // collected once per row, which the 80-row test relies on.
    for (const QString& text : page.texts())
        if (patients.contains(text)) found << text;
    return found;
}

TEST(DayBoardPrinting, EachCampusPrintsOnItsOwnPageTheatreByTheatreInBoardOrder) {
    const QStringList patients = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"),
                                  QStringLiteral("丁"), QStringLiteral("戊")};
    // 本院 lists its theatres as 3号间, 1号间, 2号间, and that order, not the names, sets the printed
    // order. Surgery 4 is in 9号间, which is not on the list, and is expected after all listed
    // theatres. Surgery 3 is the emergency that prints with the [急] prefix.
    const std::vector<CampusDayList> campuses = {
        {QStringLiteral("本院"),
         {QStringLiteral("3号间"), QStringLiteral("1号间"), QStringLiteral("2号间")},
         {surgery(1, "1号间", QTime(8, 0), "甲"), surgery(2, "3号间", QTime(13, 0), "乙"),
          surgery(3, "3号间", QTime(8, 30), "丙", true), surgery(4, "9号间", QTime(7, 0), "丁")}},
        {QStringLiteral("东区"), {QStringLiteral("东区01")}, {surgery(5, "东区01", QTime(9, 0), "戊")}},
    };
    // The print time is passed as ready text and printed after its label.
    const platform::print::PageDocument document = DayListPages(campuses, QDate(2026, 12, 13), "2026-12-13 09:30");
    ASSERT_EQ(document.pageCount(), 2);
    const QStringList first = document.pages[0].texts();
    EXPECT_TRUE(first.contains(QStringLiteral("本院 手术安排表")));
    EXPECT_TRUE(first.contains(QStringLiteral("手术日期：2026-12-13")));
    EXPECT_TRUE(first.contains(QStringLiteral("打印时间：2026-12-13 09:30")));
    EXPECT_TRUE(first.contains(QStringLiteral("[急]阑尾切除术")));
    EXPECT_TRUE(first.contains(QStringLiteral("08:30-10:00")));
    EXPECT_TRUE(first.contains(QStringLiteral("第1页 共1页")));
    // 3号间 by start, then 1号间; 2号间 has nothing; 9号间 is on no row and comes last.
    EXPECT_EQ(patientsOn(document.pages[0], patients), (QStringList{"丙", "乙", "甲", "丁"}));
    EXPECT_EQ(patientsOn(document.pages[1], patients), QStringList{"戊"});
    EXPECT_TRUE(document.pages[1].texts().contains(QStringLiteral("东区 手术安排表")));
}

TEST(DayBoardPrinting, ALongDayRunsOverPagesOfItsCampusAndAnEmptyOneStillPrints) {
    // 80 surgeries a minute apart in one theatre, enough to overflow one page. The test fixes no
    // page count, only that the busy campus spans at least two pages and the empty campus adds
    // one.
    CampusDayList busy{QStringLiteral("本院"), {QStringLiteral("1号间")}, {}};
    for (int i = 0; i < 80; ++i) busy.surgeries.push_back(surgery(i + 1, "1号间", QTime(7, 0).addSecs(i * 60), "甲"));
    const CampusDayList quiet{QStringLiteral("东区"), {QStringLiteral("东区01")}, {}};
    // An empty print time is accepted.
    const platform::print::PageDocument document = DayListPages({busy, quiet}, QDate(2026, 12, 13), {});
    ASSERT_GE(document.pageCount(), 3);
    // The last page belongs to the empty campus, so every page before it is the busy campus's.
    // Each must show 第p页 共N页, with N the busy campus's own page count, and together they must hold
    // all 80 rows.
    const int busyPages = document.pageCount() - 1;
    int printed = 0;
    for (int p = 0; p < busyPages; ++p) {
        printed += int(patientsOn(document.pages[std::size_t(p)], {QStringLiteral("甲")}).size());
        EXPECT_TRUE(
            document.pages[std::size_t(p)].texts().contains(QStringLiteral("第%1页 共%2页").arg(p + 1).arg(busyPages)));
    }
    EXPECT_EQ(printed, 80);
    EXPECT_TRUE(document.pages.back().texts().contains(QStringLiteral("东区 手术安排表")));
    EXPECT_TRUE(document.pages.back().texts().contains(QStringLiteral("第1页 共1页")));
}

}  // namespace
