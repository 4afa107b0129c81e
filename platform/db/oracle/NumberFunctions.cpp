// Oracle's number functions and DECODE/NVL2. Rounding works on the decimal
// digits, as NUMBER does, so ROUND(2.675, 2) is 2.68 and not 2.67.

#include "platform/db/oracle/SqlFunctionSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace platform::db::oracle {

// Rounds on the first 15 significant decimal digits rather than on binary fractions. Zero,
// infinity and NaN are returned as they are. A result needing 15 or more kept digits is returned
// unchanged, and one needing fewer than zero becomes 0.
double decimalRound(double v, int places, bool truncate) {
    if (!std::isfinite(v) || v == 0) return v;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // d.dddddddddddddde±x: 15 significant digits
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // For example, 2.675 with 2 places gives digits 267500000000000 and exponent 0. keep is 3,
    // kept is "267", and the next digit '5' rounds up: 2.67 + 1e-2 gives 2.68.
    const int keep = exponent + 1 + places;  // significant digits that stay
    if (keep >= 15) return v;
    if (keep < 0) return 0;
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    const bool up = !truncate && digits[static_cast<std::size_t>(keep)] >= '5';
    // When keep is 0, kept is empty and only the round-up step can give a value. For example, 0.6
    // with 0 places becomes 1.
    double magnitude = kept.empty() ? 0 : std::strtod((kept + "e" + std::to_string(exponent + 1 - keep)).c_str(), nullptr);
    if (up) magnitude += std::strtod(("1e" + std::to_string(exponent + 1 - keep)).c_str(), nullptr);
    return v < 0 ? -magnitude : magnitude;
}

double decimalResult(double v, double magnitude) {
    // Integers below 9e15 are exact already and are returned as they are.
    if (!std::isfinite(v) || (v == std::trunc(v) && std::fabs(v) < 9e15)) return v;
    // When the operands were larger than the result, digits beyond 15 significant places of the
    // operands are rounding noise. For example, in MOD(0.3, 0.1) the difference -5.55e-17 sits
    // below 0.3's fifteenth digit and rounds to 0.
    if (magnitude > std::fabs(v)) {
        v = decimalRound(v, 14 - static_cast<int>(std::floor(std::log10(magnitude))), false);
        if (v == std::trunc(v)) return v;
    }
    char buf[40];
    // Any other result is cut to 15 significant digits. For example, 2.9999999999999996 becomes 3.
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return std::strtod(buf, nullptr);
}

// TO_CHAR(number, 'FM990.00' / '9,999.99' / '0000' ...)
std::string formatOracleNumberModel(double v, std::string_view model) {
    bool fill = true;
    if (model.size() >= 2 && (model[0] == 'F' || model[0] == 'f') && (model[1] == 'M' || model[1] == 'm')) {
        fill = false;
        model.remove_prefix(2);
    }
    bool dollar = false;
    std::string intPattern, fracPattern;
    bool inFraction = false;
    for (char c : model) {
        if (c == '$') dollar = true;
        else if (c == '.' || c == 'D' || c == 'd') inFraction = true;
        else if (c == '9' || c == '0' || c == ',' || c == 'G' || c == 'g')
            (inFraction ? fracPattern : intPattern) += (c == 'G' || c == 'g') ? ',' : c;
        else throw SqlFunctionError("ORA-01481: invalid number format model");
    }
    const int places = static_cast<int>(fracPattern.size());
    const double rounded = decimalRound(v, places, false);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, std::fabs(rounded));
    std::string all(buf);
    const std::size_t dot = all.find('.');
    std::string intDigits = all.substr(0, dot);
    std::string fracDigits = dot == std::string::npos ? std::string() : all.substr(dot + 1);
    // A zero integer part is dropped, so it shows only where the pattern forces a 0. For example,
    // 0.5 with '990.00' gives "0.50" and with '.99' gives ".50".
    if (intDigits == "0") intDigits.clear();

    int slots = 0;
    for (char c : intPattern) slots += c != ',';
    // The width covers the integer pattern, the point and the fraction places, '$' when present,
    // and one place for a sign.
    const int width = static_cast<int>(intPattern.size() + (places > 0 ? places + 1 : 0) + (dollar ? 1 : 0) + 1);
    // Too many integer digits fill the whole width with '#'. For example, 1234 with '999' gives
    // "####".
    if (static_cast<int>(intDigits.size()) > slots) return std::string(static_cast<std::size_t>(width), '#');

    const std::size_t forceFrom = intPattern.find('0');
    std::string intOut;
    int remaining = static_cast<int>(intDigits.size());
    // The integer pattern is filled from the right. A comma is kept only if digits remain to its
    // left or it lies inside the zero-forced part.
    for (std::size_t k = intPattern.size(); k-- > 0;) {
        const bool forced = forceFrom != std::string::npos && k >= forceFrom;
        if (intPattern[k] == ',') {
            if (remaining > 0 || forced) intOut.insert(intOut.begin(), ',');
            continue;
        }
        if (remaining > 0) intOut.insert(intOut.begin(), intDigits[static_cast<std::size_t>(--remaining)]);
        else if (forced) intOut.insert(intOut.begin(), '0');
    }
    // A model with no fraction, such as '9', still writes 0 for a zero value.
    if (intOut.empty() && places == 0) intOut = "0";
    if (!fill)
        for (std::size_t k = fracPattern.size(); k-- > 0 && fracPattern[k] == '9' && !fracDigits.empty() && fracDigits.back() == '0';)
            fracDigits.pop_back();
    // The sign comes from the rounded value, so a value that rounds to 0 is printed without a
    // minus.
    std::string text = (rounded < 0 ? "-" : "") + std::string(dollar ? "$" : "") + intOut;
    if (places > 0) text += "." + fracDigits;
    if (fill && static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

namespace {

// TO_NUMBER(text [, model]): with a model, group separators and the
// currency sign of the text are allowed.
void toNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Number values are returned unchanged, without being parsed.
    if (isNumeric(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    std::string text = textOf(argv[0]);
    // Any second argument only allows ',' and '$' in the text. The model itself is never read.
    if (argc > 1) std::erase_if(text, [](char c) { return c == ',' || c == '$'; });
    const std::optional<double> n = parseOracleNumber(text);
    if (!n) throw SqlFunctionError("ORA-01722: invalid number");
    resultNumber(ctx, *n);
}

// ROUND/TRUNC of a number to decimal places, or of a date to a unit.
void roundOrTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool truncate) {
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k])) return sqlite3_result_null(ctx);
    // A date is rounded or truncated to the unit in the second argument, or to days by default.
    // The last argument is true for ROUND.
    if (const std::optional<long long> date = dateOf(argv[0]))
        return resultDate(ctx, truncateDate(*date, argc > 1 ? textOf(argv[1]) : std::string("DD"), !truncate));
    const int places = argc > 1 ? static_cast<int>(integerOf(argv[1])) : 0;
    // An integer with places of zero or more has nothing to round. Negative places go through
    // decimalRound, so ROUND(1234, -2) gives 1200.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && places >= 0) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, decimalRound(numberOf(argv[0]), places, truncate));
}

void mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        const long long a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
        // A zero divisor returns the dividend, as Oracle does. % truncates toward zero, so the
        // sign follows a: MOD(-7, 3) is -1.
        return sqlite3_result_int64(ctx, b == 0 ? a : a % b);
    }
    const double a = numberOf(argv[0]), b = numberOf(argv[1]);
    if (b == 0) return resultNumber(ctx, a);
    // a - b * TRUNC(a / b) on the decimals, as NUMBER computes it: MOD(0.3, 0.1) is 0.
    const double multiple = b * std::trunc(decimalResult(a / b));
    resultNumber(ctx, decimalResult(a - multiple, std::max(std::fabs(a), std::fabs(multiple))));
}

void unary(sqlite3_context* ctx, sqlite3_value* v, double (*fn)(double)) {
    if (isNull(v)) return sqlite3_result_null(ctx);
    resultNumber(ctx, fn(numberOf(v)));
}

// GREATEST/LEAST compare as the first argument's type (text in GBK order);
// any NULL gives NULL.
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
    for (int k = 0; k < argc; ++k)
        if (isNull(argv[k])) return sqlite3_result_null(ctx);
    // The first argument's kind decides the comparison: dates, then numbers, then text through
    // compareText. When values tie, the earlier one is kept.
    if (const std::optional<long long> first = dateOf(argv[0])) {
        long long best = *first;
        for (int k = 1; k < argc; ++k) {
            const long long date = dateArgument(argv[k]);
            if (greatest ? date > best : date < best) best = date;
        }
        return resultDate(ctx, best);
    }
    if (isNumeric(argv[0])) {
        double bestValue = numberOf(argv[0]);
        for (int k = 1; k < argc; ++k) {
            const double v = numberOf(argv[k]);
            if (greatest ? v > bestValue : v < bestValue) bestValue = v;
        }
        return resultNumber(ctx, bestValue);
    }
    std::string bestText = textOf(argv[0]);
    for (int k = 1; k < argc; ++k) {
        std::string v = textOf(argv[k]);
        const int order = compareText(v, bestText);
        if (greatest ? order > 0 : order < 0) bestText = std::move(v);
    }
    resultText(ctx, bestText);
}

// DECODE(expr, search, result, ... [, default]): NULL matches NULL; a
// numeric first search value makes every comparison numeric.
void decode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3) throw SqlFunctionError("ORA-00938: not enough arguments for function");
    const bool numeric = isNumeric(argv[1]);
    sqlite3_value* expr = argv[0];
    int k = 1;
    // Search and result pairs start at index 1, and an argument left over at the end is the
    // default. For example, DECODE(x,1,'a',2,'b','z') checks 1 and 2 and then returns 'z', while
    // with five arguments it returns NULL.
    for (; k + 1 < argc; k += 2) {
        sqlite3_value* search = argv[k];
        bool equal;
        if (isNull(expr) || isNull(search)) equal = isNull(expr) && isNull(search);
        else if (dateOf(expr) || dateOf(search)) equal = dateOf(expr) == dateOf(search);
        else if (numeric) equal = numberOf(expr) == numberOf(search);
        else equal = textOf(expr) == textOf(search);
        if (equal) return sqlite3_result_value(ctx, argv[k + 1]);
    }
    if (k < argc) return sqlite3_result_value(ctx, argv[k]);
    sqlite3_result_null(ctx);
}

void nvl2(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_value(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

double signOf(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// The implicit conversion where a number meets text in a comparison:
// numbers and dates pass, text becomes the number it holds.
void asNumber(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Dates and NULL pass through so that a comparison keeps its Oracle meaning for them.
    if (isNull(argv[0]) || isNumeric(argv[0]) || dateOf(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, numberOf(argv[0]));
}

// CHECK of a number column, (value) or (value, precision, scale). Column
// affinity has already turned numeric texts into numbers: a text left over
// is not a number. The value is checked as it is stored, rounded to the
// scale (the column's triggers round it).
void checkNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    // Dates are rejected before the type check, since their storage type alone does not mark them
    // as dates.
    if (dateOf(argv[0])) throw SqlFunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) throw SqlFunctionError("ORA-01722: invalid number");
    if (argc == 3 && isNumeric(argv[0])) {
        const double stored = decimalRound(numberOf(argv[0]), static_cast<int>(integerOf(argv[2])), false);
        // The value rounded to the scale must be below 10^(precision−scale). For NUMBER(5,2),
        // 999.994 passes as 999.99, while 999.995 rounds to 1000 and fails.
        if (std::fabs(stored) >= std::pow(10.0, static_cast<double>(integerOf(argv[1]) - integerOf(argv[2]))))
            throw SqlFunctionError("ORA-01438: value larger than specified precision allowed for this column");
    }
    // Returning 1 lets the CHECK constraint pass once no error has been thrown.
    sqlite3_result_int(ctx, 1);
}

}  // namespace

void registerNumberFunctions(sqlite3* db) {
    // Each SQL name is registered once per accepted argument count, and -1 takes any count. The
    // arities here must match the calls that the translator writes.
    defineFunction(db, "ora_check_number", 1, checkNumber, true);
    defineFunction(db, "ora_check_number", 3, checkNumber, true);
    defineFunction(db, "ora_as_number", 1, asNumber, true);
    defineFunction(db, "ora_to_number", 1, toNumber, true);
    defineFunction(db, "ora_to_number", 2, toNumber, true);
    for (int n : {1, 2}) {
        defineFunction(db, "ora_round", n, [](sqlite3_context* c, int a, sqlite3_value** v) { roundOrTrunc(c, a, v, false); }, true);
        defineFunction(db, "ora_trunc", n, [](sqlite3_context* c, int a, sqlite3_value** v) { roundOrTrunc(c, a, v, true); }, true);
    }
    defineFunction(db, "ora_mod", 2, mod, true);
    defineFunction(db, "ora_ceil", 1, [](sqlite3_context* c, int, sqlite3_value** v) { unary(c, v[0], [](double x) { return std::ceil(x); }); }, true);
    defineFunction(db, "ora_floor", 1, [](sqlite3_context* c, int, sqlite3_value** v) { unary(c, v[0], [](double x) { return std::floor(x); }); }, true);
    defineFunction(db, "ora_sign", 1, [](sqlite3_context* c, int, sqlite3_value** v) { unary(c, v[0], signOf); }, true);
    defineFunction(db, "ora_greatest", -1, [](sqlite3_context* c, int a, sqlite3_value** v) { extreme(c, a, v, true); }, true);
    defineFunction(db, "ora_least", -1, [](sqlite3_context* c, int a, sqlite3_value** v) { extreme(c, a, v, false); }, true);
    defineFunction(db, "ora_decode", -1, decode, true);
    defineFunction(db, "ora_nvl2", 3, nvl2, true);
}

}  // namespace platform::db::oracle
