// Julian day numbers in local time. The fraction .5 is midnight, as in
// SQLite's julianday(), so its date functions read our values too.
// Conversions go through whole seconds to stay exact.

#include "platform/db/oracle/SqlFunctionSupport.h"
#include "platform/db/oracle/SqliteDialect.h"

#include <cmath>

namespace platform::db::oracle {
namespace {

// Computes the Gregorian Julian Day Number, which counts from noon. Dates in January and February
// are counted as months 10 and 11 of the previous year, so the (153m+2)/5 term counts days from
// March 1. For example, 2000-01-01 gives a=1, y=6799, m=10 and 2451545.
long long dayNumber(int year, int month, int day) {
    const long long a = (14 - month) / 12;
    const long long y = year + 4800 - a;
    const long long m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Month must be 1 to 12, because it indexes the table. For example, 1900 has a 28-day February
    // and 2000 a 29-day one.
    return month == 2 && leap ? 29 : days[month - 1];
}

double toJulian(int year, int month, int day, int hour, int minute, double second) {
    // The 0.5 is taken off because the day number starts at noon. For example, 2000-01-01 00:00:00
    // gives 2451544.5.
    return static_cast<double>(dayNumber(year, month, day)) - 0.5 + (hour * 3600 + minute * 60 + second) / 86400.0;
}

void fromJulian(double julian, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    // Rounding to whole seconds first means a value a hair short of midnight lands on the correct
    // second rather than one second early.
    const long long totalSeconds = std::llround((julian + 0.5) * 86400.0);
    long long days = totalSeconds / 86400;
    long long secondsOfDay = totalSeconds % 86400;
    // Values before the epoch give a negative remainder, so one day is borrowed to keep the
    // seconds between 0 and 86399.
    if (secondsOfDay < 0) secondsOfDay += 86400, --days;
    // Reverses dayNumber. m counts months from March, and m/10 is 1 only for January and February
    // (m of 10 or 11), which moves those months into the following year.
    const long long a = days + 32044;
    const long long b = (4 * a + 3) / 146097;
    const long long c = a - 146097 * b / 4;
    const long long d = (4 * c + 3) / 1461;
    const long long e = c - 1461 * d / 4;
    const long long m = (5 * e + 2) / 153;
    day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    month = static_cast<int>(m + 3 - 12 * (m / 10));
    year = static_cast<int>(100 * b + d - 4800 + m / 10);
    hour = static_cast<int>(secondsOfDay / 3600);
    minute = static_cast<int>(secondsOfDay / 60 % 60);
    second = static_cast<int>(secondsOfDay % 60);
}

CivilTime civilOf(double julian) {
    CivilTime t{};
    fromJulian(julian, t.year, t.month, t.day, t.hour, t.minute, t.second);
    return t;
}

double julianOf(const CivilTime& t) { return toJulian(t.year, t.month, t.day, t.hour, t.minute, t.second); }

}  // namespace platform::db::oracle
