/*
 * Converts SQLite argument values to text, numbers and dates under Oracle's rules, and writes
 * results back with Oracle's conventions. It also wraps each registered function so that a thrown
 * exception becomes the statement's error. defineFunction stores a body and its user data in a
 * heap Definition, which SQLite passes back to callGuarded on every call and deletes when the
 * function goes away. configureForOracle prepares a connection: it switches off double-quoted
 * string literals and makes LIKE case-sensitive before it registers the text, number, arithmetic
 * and date functions.
 */
#include "platform/db/oracle/SqlFunctionSupport.h"

#include "platform/db/Value.h"
#include "platform/db/oracle/SqliteDialect.h"
#include "platform/text/GbkOrder.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace platform::db::oracle {

std::string oracleNumberText(double v) {
    std::string text = formatNumber(v);
    // Drops the zero before the point: "0.5" becomes ".5" and "-0.25" becomes "-.25", while "10.5"
    // matches neither prefix and stays as it is.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

std::optional<long long> dateOf(sqlite3_value* v) {
    // Only a BLOB can hold a date, and decodeDate decides whether its bytes are one.
    if (sqlite3_value_type(v) != SQLITE_BLOB) return std::nullopt;
    return decodeDate(sqlite3_value_blob(v), sqlite3_value_bytes(v));
}

std::string textOf(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return oracleNumberText(sqlite3_value_double(v));
    case SQLITE_BLOB:
        // A BLOB that is no date falls through and is read as its raw bytes.
        if (const std::optional<long long> date = dateOf(v)) return formatDate(*date, kDefaultDateFormat);
        [[fallthrough]];
    default:
        return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                           static_cast<std::size_t>(sqlite3_value_bytes(v)));
    }
}

std::optional<double> parseOracleNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // Empty or all-blank text is no number.
    if (b == e) return std::nullopt;
    std::size_t i = b;
    if (text[i] == '+' || text[i] == '-') ++i;
    bool digits = false;
    while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    if (i < e && text[i] == '.') {
        ++i;
        while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, digits = true;
    }
    // A sign or a point alone is refused, but "5." and "-.5" pass, because the digits may stand on
    // either side of the point.
    if (!digits) return std::nullopt;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) ++i;
        // An exponent needs at least one digit: "1e" and "1e+" are refused, while "2.5E-3" is
        // read.
        if (i == e || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        while (i < e && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
    // Anything left over, as in "12abc" or "1 2", makes the whole text no number.
    if (i != e) return std::nullopt;
    // strtod reads only the trimmed span already checked above, so its end pointer is not needed.
    return std::strtod(std::string(text.substr(b, e - b)).c_str(), nullptr);
}

double numberOf(sqlite3_value* v) {
    if (isNumeric(v)) return sqlite3_value_double(v);
    // The date test comes before the text conversion, because textOf would render a date as
    // formatted text.
    if (dateOf(v)) throw SqlFunctionError("ORA-00932: inconsistent datatypes: expected NUMBER got DATE");
    const std::optional<double> n = parseOracleNumber(textOf(v));
    // NULL arrives here as empty text and also raises this error, so callers test for NULL first.
    if (!n) throw SqlFunctionError("ORA-01722: invalid number");
    return *n;
}

long long integerOf(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
    // Fractions are truncated toward zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<long long>(std::trunc(numberOf(v)));
}

void resultText(sqlite3_context* ctx, const std::string& text) {
    // Oracle has no empty text, so an empty result becomes NULL. Otherwise SQLITE_TRANSIENT makes
    // SQLite copy the bytes before the caller's string goes away.
    if (text.empty()) sqlite3_result_null(ctx);
    else sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double v) {
    // Whole values below 9e15 in magnitude go back as INTEGER, inside the range where a double
    // holds every integer exactly: 3.0 returns 3, while 2.5 and 1e16 stay REAL.
    if (v == std::trunc(v) && std::fabs(v) < 9e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else sqlite3_result_double(ctx, v);
}

void resultDate(sqlite3_context* ctx, long long seconds) {
    unsigned char bytes[kDateBytes];
    encodeDate(seconds, bytes);
    // The bytes live in this stack frame, so SQLite has to copy them.
    sqlite3_result_blob(ctx, bytes, kDateBytes, SQLITE_TRANSIENT);
}

int compareText(std::string_view a, std::string_view b) { return text::compareGbkOrder(a, b); }

namespace {

struct Definition {
    SqlFunctionBody body;
    void* userData;
};

// Every registered function enters here. C++ exceptions must not unwind through SQLite's C frames,
// so they are caught and reported with their message.
void callGuarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* def = static_cast<Definition*>(sqlite3_user_data(ctx));
    try {
        def->body(ctx, argc, argv);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

}  // namespace

void defineFunction(sqlite3* db, const char* name, int argc, SqlFunctionBody fn, bool deterministic,
                    void* userData) {
    const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
    // From here on SQLite owns this object and frees it through the destroy callback when the
    // function is replaced or the connection closes.
    auto* def = new Definition{fn, userData};
    sqlite3_create_function_v2(db, name, argc, flags, def, callGuarded, nullptr, nullptr,
                               [](void* p) { delete static_cast<Definition*>(p); });
}

// A function body reads its own user data through this.
void* functionUserData(sqlite3_context* ctx) { return static_cast<Definition*>(sqlite3_user_data(ctx))->userData; }

// The environment pointer is handed to the date functions, which keep using it, so it must stay
// alive as long as the connection.
void configureForOracle(sqlite3* connection, SqlFunctionEnvironment* environment) {
    // A double-quoted name is a name, never a text: a misspelt one fails
    // (ORA-00904) instead of comparing as a constant.
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Makes LIKE match letter case exactly, as Oracle does.
    sqlite3_exec(connection, "PRAGMA case_sensitive_like=ON", nullptr, nullptr, nullptr);
    registerTextFunctions(connection);
    registerNumberFunctions(connection);
    registerArithmetic(connection);
    registerDateFunctions(connection, environment);
}

}  // namespace platform::db::oracle
