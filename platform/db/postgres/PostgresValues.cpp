/*
 * Converts between the client's Value and PostgreSQL's text format, keyed by the column's type
 * number. valueOf() parses a field, and declaredTypeOf() names an Oracle-style type for a column.
 * parameterOf() turns a bound value into what is sent. Integer, numeric and boolean columns come
 * back as integers where the value is whole, and dates come back as QDateTime.
 */
#include "platform/db/postgres/PostgresValues.h"

#include <libpq-fe.h>

#include <QDate>
#include <QTime>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace platform::db::postgres {
namespace {

// Type numbers fixed by the server's catalog.
constexpr TypeOid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
                  kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;

int digits(const char* p, int n) {
    int v = 0;
    // Reads exactly n characters as decimal digits without checking them.
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff][+zz]]"; fractions are dropped, as a DATE holds whole seconds.
Value dateTimeOf(const char* text, int length) {
    // Text too short for a date is returned unchanged as a string.
    if (length < 10) return Value(std::string(text, static_cast<std::size_t>(length)));
    const QDate date(digits(text, 4), digits(text + 5, 2), digits(text + 8, 2));
    QTime time(0, 0, 0);
    // The time is read only when seconds are present; any fraction or zone after them is ignored.
    if (length >= 19) time = QTime(digits(text + 11, 2), digits(text + 14, 2), digits(text + 17, 2));
    return Value(QDateTime(date, time));
}

// A numeric as the client has it: whole numbers as integers when they fit.
Value numberOf(const char* text, int length) {
    const char* end = text + length;
    const char* dot = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(length)));
    const char* wholeEnd = dot ? dot : end;
    bool whole = true;
    if (dot)
        for (const char* p = dot + 1; p < end && whole; ++p) whole = *p == '0';
    // Example: "12.000" is whole, so "12" parses to the integer 12. "12.5" becomes a double. A
    // whole value beyond 64 bits fails from_chars and also becomes a double.
    if (whole) {
        std::int64_t v = 0;
        const auto [ptr, ec] = std::from_chars(text, wholeEnd, v);
        if (ec == std::errc() && ptr == wholeEnd) return Value(v);
    }
    double v = 0;
    std::from_chars(text, end, v);
    return Value(v);
}

}  // namespace

std::string declaredTypeOf(TypeOid type, int typeModifier) {
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kBool: return "INTEGER";
    case kFloat4:
    case kFloat8: return "FLOAT";
    case kDate:
    case kTimestamp:
    case kTimestampTz: return "DATE";
    case kBytea: return "BLOB";
    case kNumeric: {
        // A modifier below 4 carries no precision. Otherwise, for example, 655366 minus 4 is
        // 655362, whose upper 16 bits give precision 10 and whose low 16 bits give scale 2, so the
        // type is NUMBER(10,2).
        if (typeModifier < 4) return "NUMBER";
        const int precision = ((typeModifier - 4) >> 16) & 0xFFFF;
        const int scale = (typeModifier - 4) & 0xFFFF;
        return "NUMBER(" + std::to_string(precision) + "," + std::to_string(scale) + ")";
    }
    default: return "VARCHAR2";
    }
}

Value valueOf(const char* text, int length, TypeOid type) {
    switch (type) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kNumeric: return numberOf(text, length);
    // The text form is 't' or 'f'.
    case kBool: return Value(static_cast<std::int64_t>(text[0] == 't' ? 1 : 0));
    case kFloat4:
    case kFloat8: return Value(std::strtod(text, nullptr));
    case kDate:
    case kTimestamp:
    case kTimestampTz: return dateTimeOf(text, length);
    case kBytea: {
        std::size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        Value blob(Bytes{std::string(reinterpret_cast<const char*>(bytes), size)});
        PQfreemem(bytes);
        return blob;
    }
    default:
        // An empty string comes back as NULL.
        if (length == 0) return Value();
        return Value(std::string(text, static_cast<std::size_t>(length)));
    }
}

ParameterText parameterOf(const Value& value) {
    ParameterText p;
    switch (value.type()) {
    case ValueType::Null: return p;
    case ValueType::Text:
        // Empty text is sent as NULL.
        if (value.blobBytes().empty()) return p;
        p.text = value.blobBytes();
        break;
    case ValueType::DateTime:
        if (!value.asDateTime().isValid()) return p;
        p.text = value.asString();
        break;
    case ValueType::Blob:
        p.text = value.blobBytes();
        // Blob bytes go out in binary format, so they are not escaped.
        p.binary = true;
        break;
    default: p.text = value.asString(); break;
    }
    p.isNull = false;
    return p;
}

}  // namespace platform::db::postgres
