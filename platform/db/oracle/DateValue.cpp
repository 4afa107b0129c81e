/*
 * Converts between civil date-time fields and a count of seconds since the start of the Julian
 * period, and packs that count into the tagged eight-byte BLOB. secondsOf turns fields into a day
 * number with dayNumber, then adds the time of day; civilOf runs the inverse arithmetic.
 * encodeDate and decodeDate handle the BLOB form, and decodeDate refuses any BLOB whose size or
 * first two bytes differ from it.
 */
#include "platform/db/oracle/DateValue.h"

#include <cstring>

namespace platform::db::oracle {
namespace {

// Written first by encodeDate and compared by decodeDate to tell date BLOBs from other BLOBs.
constexpr unsigned char kMark[2] = {0xDA, 0x7E};
constexpr long long kSecondsPerDay = 86400;

// Day number of a civil date, counted from the start of the Julian period.
long long dayNumber(int year, int month, int day) {
    // January and February count as months 13 and 14 of the year before, so each year starts in
    // March and the leap day falls at its end. Example: 2000-01-01 gives 2451545.
    const long long a = (14 - month) / 12;
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

}  // namespace

// month must be 1 to 12, since it indexes the table directly. Gregorian leap rule: 2000 is a leap
// year, 1900 is not.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

long long secondsOf(const CivilTime& t) {
    return dayNumber(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600LL + t.minute * 60LL + t.second;
}

CivilTime civilOf(long long seconds) {
    long long days = seconds / kSecondsPerDay;
    long long secondsOfDay = seconds % kSecondsPerDay;
    // Division truncates toward zero, so negative seconds are moved down one whole day; -1 becomes
    // day -1 at 23:59:59.
    if (secondsOfDay < 0) secondsOfDay += kSecondsPerDay, --days;
    const long long a = days + 32044;
    const long long b = (4 * a + 3) / 146097;
    const long long c = a - 146097 * b / 4;
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m = (5 * e + 2) / 153;
    CivilTime t{};
    t.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    t.month = static_cast<int>(m + 3 - 12 * (m / 10));
    t.year = static_cast<int>(100 * b + d - 4800 + m / 10);
    t.hour = static_cast<int>(secondsOfDay / 3600);
    t.minute = static_cast<int>(secondsOfDay / 60 % 60);
    t.second = static_cast<int>(secondsOfDay % 60);
    return t;
}

void encodeDate(long long seconds, unsigned char (&out)[kDateBytes]) {
    out[0] = kMark[0];
    out[1] = kMark[1];
    const auto value = static_cast<unsigned long long>(seconds);
    // Writes the low six bytes of the value, most significant first, after the two mark bytes.
    for (int k = 0; k < 6; ++k) out[2 + k] = static_cast<unsigned char>(value >> (8 * (5 - k)));
}

std::optional<long long> decodeDate(const void* bytes, int size) {
    if (size != kDateBytes) return std::nullopt;
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (b[0] != kMark[0] || b[1] != kMark[1]) return std::nullopt;
    long long value = 0;
    // Reassembles the six bytes in the same big-endian order.
    for (int k = 2; k < kDateBytes; ++k) value = value << 8 | b[k];
    return value;
}

}  // namespace platform::db::oracle
