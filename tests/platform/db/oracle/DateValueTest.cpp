/*
 * Checks encodeDate and decodeDate, which turn a seconds count into kDateBytes bytes and back. A
 * sweep shows dates over two centuries round-trip to the second and that later moments give
 * greater bytes under memcmp. A second test shows decodeDate refusing other bytes and the wrong
 * length.
 */
#include "platform/db/oracle/DateValue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace platform::db::oracle {
namespace {

// Every seventh second of a day in each year from 1900 to 2100 comes back
// unchanged, and later moments encode to greater BLOBs.
TEST(DateValue, RoundTripsToTheSecondAndOrdersAsBlobs) {
    // previous starts all zero, so the first encoding must compare greater than zero bytes.
    unsigned char previous[kDateBytes] = {};
    for (int year = 1900; year <= 2100; ++year) {
        // Month and day vary with the year so the sweep reaches every month. Days stay at 28 or
        // below, which every month has.
        const int month = year % 12 + 1, day = year % 28 + 1;
        for (int s = 0; s < 86400; s += 7) {
            const CivilTime t{year, month, day, s / 3600, s / 60 % 60, s % 60};
            unsigned char bytes[kDateBytes];
            encodeDate(secondsOf(t), bytes);
            const CivilTime back = civilOf(*decodeDate(bytes, kDateBytes));
            ASSERT_EQ((std::array<int, 6>{back.year, back.month, back.day, back.hour, back.minute, back.second}),
                      (std::array<int, 6>{year, month, day, t.hour, t.minute, t.second}));
            ASSERT_GT(std::memcmp(bytes, previous, kDateBytes), 0);
            std::memcpy(previous, bytes, kDateBytes);
        }
    }
}

TEST(DateValue, OtherBlobsAreNoDates) {
    const unsigned char template8[kDateBytes] = {'<', 'x', 'm', 'l', '/', '>', ' ', ' '};
    EXPECT_FALSE(decodeDate(template8, kDateBytes));
    unsigned char date[kDateBytes];
    encodeDate(1, date);
    // Right bytes given one byte short are refused.
    EXPECT_FALSE(decodeDate(date, kDateBytes - 1));
    EXPECT_EQ(decodeDate(date, kDateBytes), 1);
}

}  // namespace
}  // namespace platform::db::oracle
