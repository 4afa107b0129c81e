// Oracle's arithmetic on numbers and dates: + - * / and unary minus, and
// the aggregates SUM and AVG. Integers stay exact; a fractional result is
// the decimal it stands for (decimalResult), so amounts add, multiply and
// sum as NUMBER does. A date plus or minus days is a date to the second, a
// date minus a date the days between them. Text takes part as the number it
// holds (ORA-01722 when it holds none).

#include "platform/db/oracle/SqlFunctionSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace platform::db::oracle {
namespace {

constexpr long long kSecondsPerDay = 86400;

enum class Op { Add, Subtract, Multiply, Divide };

[[noreturn]] void notForDates() { throw SqlFunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE"); }

long long secondsIn(double days) { return std::llround(days * kSecondsPerDay); }

void dateArithmetic(sqlite3_context* ctx, Op op, sqlite3_value* a, sqlite3_value* b) {
    const std::optional<long long> left = dateOf(a), right = dateOf(b);
    if (op == Op::Add) {
        if (left && right) throw SqlFunctionError("ORA-00975: date + date not allowed");
        return left ? resultDate(ctx, *left + secondsIn(numberOf(b))) : resultDate(ctx, *right + secondsIn(numberOf(a)));
    }
    if (op != Op::Subtract || !left) notForDates();
    if (right) return resultNumber(ctx, decimalResult(static_cast<double>(*left - *right) / kSecondsPerDay));
    resultDate(ctx, *left - secondsIn(numberOf(b)));
}

// Exact integer arithmetic; false when the result is no integer or overflows.
bool integerArithmetic(sqlite3_context* ctx, Op op, long long a, long long b) {
    long long r = 0;
    switch (op) {
    case Op::Add: if (__builtin_add_overflow(a, b, &r)) return false; break;
    case Op::Subtract: if (__builtin_sub_overflow(a, b, &r)) return false; break;
    case Op::Multiply: if (__builtin_mul_overflow(a, b, &r)) return false; break;
    case Op::Divide:
        if (b == -1 || a % b != 0) return false;
        r = a / b;
        break;
    }
    sqlite3_result_int64(ctx, r);
    return true;
}

void arithmetic(sqlite3_context* ctx, sqlite3_value** argv, Op op) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b)) return sqlite3_result_null(ctx);
    if (dateOf(a) || dateOf(b)) return dateArithmetic(ctx, op, a, b);
    const bool integers = sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER;
    if (op == Op::Divide && numberOf(b) == 0) throw SqlFunctionError("ORA-01476: divisor is equal to zero");
    if (integers && integerArithmetic(ctx, op, sqlite3_value_int64(a), sqlite3_value_int64(b))) return;
    const double x = numberOf(a), y = numberOf(b);
    const double magnitude = std::max(std::fabs(x), std::fabs(y));
    switch (op) {
    case Op::Add: return resultNumber(ctx, decimalResult(x + y, magnitude));
    case Op::Subtract: return resultNumber(ctx, decimalResult(x - y, magnitude));
    case Op::Multiply: return resultNumber(ctx, decimalResult(x * y));
    case Op::Divide: return resultNumber(ctx, decimalResult(x / y));
    }
}

void negate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (isNull(v)) return sqlite3_result_null(ctx);
    if (dateOf(v)) notForDates();
    if (sqlite3_value_type(v) == SQLITE_INTEGER && sqlite3_value_int64(v) != INT64_MIN)
        return sqlite3_result_int64(ctx, -sqlite3_value_int64(v));
    resultNumber(ctx, -numberOf(v));
}

// A running sum for SUM and AVG, also over a sliding window: integers add
// exactly while they fit, fractions with Neumaier's compensation, and the
// total is the decimal it stands for.
struct Sum {
    long long integers = 0;
    double fractions = 0, compensation = 0;
    double magnitude = 0;  // of the largest value added
    bool inexact = false;  // a fraction was added, or the integers overflowed
    long long count = 0;

    void addFraction(double v) {
        magnitude = std::max(magnitude, std::fabs(v));
        const double t = fractions + v;
        compensation += std::fabs(fractions) >= std::fabs(v) ? (fractions - t) + v : (v - t) + fractions;
        fractions = t;
        inexact = true;
    }
    void add(sqlite3_value* v, int sign) {
        if (isNull(v)) return;
        count += sign;
        if (sqlite3_value_type(v) == SQLITE_INTEGER) {
            const long long n = sqlite3_value_int64(v);
            long long r = 0;
            if (!(sign > 0 ? __builtin_add_overflow(integers, n, &r) : __builtin_sub_overflow(integers, n, &r))) {
                integers = r;
                return;
            }
        }
        addFraction(sign * numberOf(v));
    }
    double total() const {
        return inexact ? decimalResult(static_cast<double>(integers) + fractions + compensation, magnitude)
                       : static_cast<double>(integers);
    }
};

Sum* sumOf(sqlite3_context* ctx, bool create) {
    return static_cast<Sum*>(sqlite3_aggregate_context(ctx, create ? sizeof(Sum) : 0));
}

template <int Sign>
void step(sqlite3_context* ctx, int, sqlite3_value** argv) {
    try {
        if (Sum* sum = sumOf(ctx, true)) sum->add(argv[0], Sign);
        else sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void sumValue(sqlite3_context* ctx) {
    const Sum* sum = sumOf(ctx, false);
    if (!sum || sum->count == 0) return sqlite3_result_null(ctx);
    if (!sum->inexact) return sqlite3_result_int64(ctx, sum->integers);
    resultNumber(ctx, sum->total());
}

void averageValue(sqlite3_context* ctx) {
    const Sum* sum = sumOf(ctx, false);
    if (!sum || sum->count == 0) return sqlite3_result_null(ctx);
    resultNumber(ctx, decimalResult(sum->total() / static_cast<double>(sum->count)));
}

void defineAggregate(sqlite3* db, const char* name, void (*value)(sqlite3_context*)) {
    sqlite3_create_window_function(db, name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, step<1>, value, value,
                                   step<-1>, nullptr);
}

}  // namespace

void registerArithmetic(sqlite3* db) {
    defineFunction(db, "ora_add", 2, [](sqlite3_context* c, int, sqlite3_value** v) { arithmetic(c, v, Op::Add); }, true);
    defineFunction(db, "ora_sub", 2, [](sqlite3_context* c, int, sqlite3_value** v) { arithmetic(c, v, Op::Subtract); }, true);
    defineFunction(db, "ora_mul", 2, [](sqlite3_context* c, int, sqlite3_value** v) { arithmetic(c, v, Op::Multiply); }, true);
    defineFunction(db, "ora_div", 2, [](sqlite3_context* c, int, sqlite3_value** v) { arithmetic(c, v, Op::Divide); }, true);
    defineFunction(db, "ora_neg", 1, negate, true);
    defineAggregate(db, "ora_sum", sumValue);
    defineAggregate(db, "ora_avg", averageValue);
}

}  // namespace platform::db::oracle
