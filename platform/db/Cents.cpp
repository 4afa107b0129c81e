/*
 * Converts stored numbers to exact fixed-point integers through a 128-bit count of millionths, so
 * reading, multiplying and rounding never pass through binary floating point. Each input first
 * becomes millionths: integers by scaling, text digit by digit, and doubles through their decimal
 * formatting. The result is rounded half away from zero once and narrowed to 64 bits, raising
 * Oracle's numeric overflow error when it does not fit.
 */
#include "platform/db/Cents.h"

#include "platform/db/DatabaseError.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace platform::db {
namespace {

// A number as a whole count of millionths: stored amounts, prices (4 places),
// counts (2) and multiples (4) all fit without loss.
constexpr int kPlaces = 6;
// GCC and Clang's 128-bit integer; __extension__ keeps pedantic builds from warning about it.
__extension__ typedef __int128 Wide;

Wide powerOfTen(int exponent) {
    Wide p = 1;
    while (exponent-- > 0) p *= 10;
    return p;
}

[[noreturn]] void overflow() { throw DatabaseError("ORA-01426: numeric overflow"); }

// Rounds `value` / `divisor` half away from zero.
Wide roundedQuotient(Wide value, Wide divisor) {
    const Wide half = divisor / 2;
    // Rounds the magnitude, so 25/10 gives 3 and -25/10 gives -3; the divisors are powers of ten,
    // so half is exact.
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

// Decimal text ("-12.345", " 1e-05 ") as millionths; false when not a number.
bool parseMillionths(const std::string& text, Wide& out) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Wide digits = 0;
    int scale = 0;
    int digitCount = 0;
    bool afterPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        ++digitCount;
        // At most seven decimals are kept, one beyond the millionths for rounding: "0.12345678"
        // keeps 1234567 at scale 7, which later rounds to 123457 millionths.
        if (afterPoint && scale > kPlaces) continue;  // beyond the rounding digit
        // Checked before each step, digits stays near 10^31, far inside the 128-bit range.
        if (digits > powerOfTen(30)) overflow();
        digits = digits * 10 + (c - '0');
        if (afterPoint) ++scale;
    }
    // A lone sign or point is no number; "5." is 5.
    if (digitCount == 0) return false;
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        char* end = nullptr;
        const long e = std::strtol(text.c_str() + i + 1, &end, 10);
        // Bounding the exponent to ±30 keeps the shift within the powers of ten the checks below
        // allow.
        if (end == text.c_str() + i + 1 || e > 30 || e < -30) return false;
        exponent = static_cast<int>(e);
        i = static_cast<std::size_t>(end - text.c_str());
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (i != text.size()) return false;
    // "-12.345" gives digits 12345, scale 3 and shift 3, so 12345000 millionths, negated. "1e-05"
    // gives shift 1, so 10 millionths.
    const int shift = kPlaces - scale + exponent;
    if (shift >= 0) {
        if (shift > 30 || digits > powerOfTen(36 - shift)) overflow();
        out = digits * powerOfTen(shift);
    } else {
        // A shift below -36 divides away everything the digits can hold, so the result is 0.
        out = shift < -36 ? 0 : roundedQuotient(digits, powerOfTen(-shift));
    }
    if (negative) out = -out;
    return true;
}

Wide millionths(const Value& v) {
    Wide out = 0;
    switch (v.type()) {
    case ValueType::Integer: return Wide(v.asInt()) * powerOfTen(kPlaces);
    // Fifteen significant digits give back the decimal the double was made from.
    case ValueType::Float: return parseMillionths(formatNumber(v.asDouble()), out) ? out : 0;
    // Text that does not parse counts as 0, as does NULL through the default case.
    case ValueType::Text: return parseMillionths(v.asString(), out) ? out : 0;
    default: return 0;
    }
}

Cents narrowed(Wide cents) {
    if (cents > INT64_MAX || cents < INT64_MIN) overflow();
    return static_cast<Cents>(cents);
}

}  // namespace

std::int64_t toFixed(const Value& number, int places) {
    // 12.345 is 12345000 millionths; for cents this divides by 10^4, giving 1234.5, which rounds
    // to 1235.
    return narrowed(roundedQuotient(millionths(number), powerOfTen(kPlaces - places)));
}

Cents toCents(const Value& amount) { return toFixed(amount, 2); }

Cents lineAmount(const Value& price, const Value& count, const Value& multiple) {
    Wide product = 0;
    if (__builtin_mul_overflow(millionths(price), millionths(count), &product)
        || __builtin_mul_overflow(product, millionths(multiple), &product))
        overflow();
    // Three millionth factors give units of 10^-18, so dividing by 10^16 leaves cents: price 1.5,
    // count 3 and multiple 1 give 4.5×10^18, which is 450 cents.
    return narrowed(roundedQuotient(product, powerOfTen(3 * kPlaces - 2)));
}

Value fixedValue(std::int64_t units, int places) {
    // The nearest double to n/10^places reads back as the same decimal, and
    // both backends round a bound double to the column's scale.
    return Value(static_cast<double>(units) / static_cast<double>(powerOfTen(places)));
}

Value centsValue(Cents cents) { return fixedValue(cents, 2); }

QString centsText(Cents cents) {
    const bool negative = cents < 0;
    // Negating through unsigned arithmetic keeps INT64_MIN's magnitude representable.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(cents) : static_cast<unsigned long long>(cents);
    // -5 cents becomes "-0.05": the sign, the whole part 0, then the remainder padded to two
    // digits.
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace platform::db
