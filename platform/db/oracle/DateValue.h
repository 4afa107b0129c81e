#pragma once

// A DATE inside SQLite. It travels as an 8-byte BLOB: a 2-byte mark, then
// the seconds since the start of the Julian period (proleptic Gregorian
// 4714-11-24 BC, midnight), big-endian. Comparing two such BLOBs compares
// the dates, so indexes, MAX, ORDER BY and DISTINCT work unchanged; and every
// function, and the client, knows a date when it sees one, whatever
// expression produced it (NVL, DECODE, MAX, arithmetic). Oracle DATEs hold
// whole seconds, and so does this.

#include <optional>

namespace platform::db::oracle {

// A moment in the server's local time.
struct CivilTime {
    int year, month, day, hour, minute, second;
};

long long secondsOf(const CivilTime& t);
CivilTime civilOf(long long seconds);
int daysInMonth(int year, int month);

constexpr int kDateBytes = 8;
void encodeDate(long long seconds, unsigned char (&out)[kDateBytes]);
// The seconds of a BLOB that is a date; nothing for any other BLOB.
std::optional<long long> decodeDate(const void* bytes, int size);

}  // namespace platform::db::oracle
