#pragma once

// Shared plumbing of the Oracle SQL functions: argument conversions with
// Oracle's rules and errors, results with Oracle's empty-is-NULL rule.

#include "platform/db/oracle/DateValue.h"

#include <sqlite3.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::db::oracle {

struct SqlFunctionEnvironment;

// Thrown inside a function body; the wrapper reports it as the statement's error.
class SqlFunctionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
inline bool isNumeric(sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}
std::optional<long long> dateOf(sqlite3_value* v);  // the seconds of a DATE, nothing for any other value

std::string oracleNumberText(double v);       // as Oracle prints a NUMBER: no trailing zeros, ".5"
// A number in Oracle's rendering, a date in kDefaultDateFormat; NULL as empty.
std::string textOf(sqlite3_value* v);
std::optional<double> parseOracleNumber(std::string_view text);  // blanks around allowed
// ORA-01722 for text that is no number, ORA-00932 for a date.
double numberOf(sqlite3_value* v);
long long integerOf(sqlite3_value* v);        // truncated toward zero

// Rounds (or truncates) to `places` decimals on the decimal digits.
double decimalRound(double v, int places, bool truncate);
// The decimal a computed double stands for: rounded to 15 significant
// digits, so that 0.1 + 0.2 gives the same double as 0.3. A sum or
// difference of operands as large as `magnitude` is rounded to their 15th
// digit too: what is left of 0.3 - 0.1 - 0.2 is noise, and 0.
double decimalResult(double v, double magnitude = 0);
// A date as an Oracle format model renders it (ORA-01821 for a bad model).
std::string formatDate(long long seconds, std::string_view format);
// The seconds of a date argument; text converts in the session date format,
// as Oracle converts text where a date is wanted (ORA-00932 for a number).
long long dateArgument(sqlite3_value* v);
// TRUNC/ROUND of a date to the unit an Oracle format names ("DD", "MM" ...).
long long truncateDate(long long seconds, std::string format, bool round);
// Text in GBK byte order: negative, 0 or positive (platform/text/GbkOrder.h).
int compareText(std::string_view a, std::string_view b);
// TO_CHAR(number, model) for the models 9, 0, '.', ',', '$' and FM.
std::string formatOracleNumberModel(double v, std::string_view model);

void resultText(sqlite3_context* ctx, const std::string& text);  // empty text is NULL
void resultNumber(sqlite3_context* ctx, double v);                // integral values as INTEGER
void resultDate(sqlite3_context* ctx, long long seconds);

// Registers fn under name; exceptions thrown by fn become the statement's error.
using SqlFunctionBody = void (*)(sqlite3_context*, int, sqlite3_value**);
void defineFunction(sqlite3* db, const char* name, int argc, SqlFunctionBody fn, bool deterministic,
                    void* userData = nullptr);
void* functionUserData(sqlite3_context* ctx);

void registerTextFunctions(sqlite3* db);
void registerNumberFunctions(sqlite3* db);
void registerArithmetic(sqlite3* db);
void registerDateFunctions(sqlite3* db, SqlFunctionEnvironment* environment);

}  // namespace platform::db::oracle
