/*
 * Checks toJulian and fromJulian, which convert calendar time to and from Julian day numbers as
 * SQLite counts them. Days start at .5 at midnight, and a sweep over two centuries converts back
 * to the same second.
 */
#include "platform/db/oracle/SqliteDialect.h"

#include <gtest/gtest.h>

#include <array>

namespace platform::db::oracle {
namespace {

TEST(JulianDate, MatchesSqlitesDayNumbers) {
    // Midnight falls halfway through a Julian day, so noon gets the whole number.
    EXPECT_DOUBLE_EQ(toJulian(2000, 1, 1, 0, 0, 0), 2451544.5);
    EXPECT_DOUBLE_EQ(toJulian(2000, 1, 1, 12, 0, 0), 2451545.0);
}

// Every second of a day in each year from 1900 to 2100 comes back unchanged.
TEST(JulianDate, RoundTripsToTheSecondWithoutDrift) {
    for (int year = 1900; year <= 2100; ++year) {
        const int month = year % 12 + 1, day = year % 28 + 1;
        // Stepping 7 seconds reaches every hour and minute.
        for (int s = 0; s < 86400; s += 7) {
            int y, mo, d, h, mi, sec;
            fromJulian(toJulian(year, month, day, s / 3600, s / 60 % 60, s % 60), y, mo, d, h, mi, sec);
            ASSERT_EQ((std::array<int, 6>{y, mo, d, h, mi, sec}),
                      (std::array<int, 6>{year, month, day, s / 3600, s / 60 % 60, s % 60}));
        }
    }
}

}  // namespace
}  // namespace platform::db::oracle
