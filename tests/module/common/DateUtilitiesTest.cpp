/*
 * Tests the date helpers: compact column texts, FormatYmd, the previous month and the parsing of
 * yyyyMMdd texts.
 */
#include "module/common/DateUtilities.h"

#include <gtest/gtest.h>

namespace {

TEST(DateUtilities, ColumnTextsAndDisplay) {
    EXPECT_EQ(DateToYmd(QDate(2026, 3, 7)), QStringLiteral("20260307"));
    EXPECT_EQ(TimeToHms(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    EXPECT_EQ(FormatYmd(QStringLiteral("20260307"), QStringLiteral("-")), QStringLiteral("2026-03-07"));
    // Only "-" gives the dashed form; "/" and an empty separator both give the 年月日 form.
    EXPECT_EQ(FormatYmd(QStringLiteral("20260307"), QStringLiteral("/")), QStringLiteral("2026年03月07日"));
    EXPECT_EQ(FormatYmd(QStringLiteral("20260307"), QString()), QStringLiteral("2026年03月07日"));
}

TEST(DateUtilities, PreviousMonth) {
    struct Case {
        QDate date;
        const char* expected;
    };
    // The month is stepped across the year, and 2026-03-31 goes to February though February has no
    // 31st. The flag does not change these results.
    for (const Case& c : {Case{QDate(2026, 1, 15), "2025-12"}, Case{QDate(2026, 3, 31), "2026-02"},
                          Case{QDate(2026, 12, 1), "2026-11"}}) {
        EXPECT_EQ(PreviousMonthText(true, c.date), QString::fromLatin1(c.expected));
        EXPECT_EQ(PreviousMonthText(false, c.date), QString::fromLatin1(c.expected));
    }
}

TEST(DateUtilities, YmdTextsAsDates) {
    // Only a real yyyyMMdd day parses: 2026 is no leap year, and dashes are refused.
    EXPECT_EQ(YmdToDate(QStringLiteral("20260229")), QDateTime());  // no such day
    EXPECT_EQ(YmdToDate(QStringLiteral("20240229")), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(YmdToDate(QStringLiteral("2024-02-29")), QDateTime());
    const QDateTime before = QDateTime::currentDateTime();
    // Blank text gives the current time, checked by bracketing it between two readings.
    const QDateTime now = YmdToDate(QStringLiteral("  "));
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime());
}

}  // namespace
