// Oracle's date functions over DATE values (oracle/DateValue.h), the SYSDATE
// clock and the sequence hooks, all reaching the connection's environment.

#include "platform/db/oracle/SqlFunctionSupport.h"
#include "platform/db/oracle/SqliteDialect.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::db::oracle {
namespace {

// Every field a date format picture can name. Literal carries its text in FormatItem::literal, and
// FillMode switches padding on or off instead of producing output.
enum class Element {
    Literal, Year4, Year3, Year2, Year1, RoundYear2, Month, MonthName, MonthAbbr, Day, DayOfYear, DayName, DayAbbr,
    DayOfWeek, Hour24, Hour12, Minute, Second, SecondsOfDay, Meridian, FillMode, Quarter, JulianDay
};

enum class LetterCase { Upper, Capital, Lower };

// One parsed piece of a format picture. letterCase is read only for the elements printed from the
// name tables (Meridian, MonthAbbr, DayAbbr, MonthName, DayName); every other element ignores it.
struct FormatItem {
    Element element;
    std::string literal;
    LetterCase letterCase = LetterCase::Upper;
};

// Indexed by month - 1. Abbreviations are the first three letters of each entry, and the longest
// entries are nine letters, which is the width names are padded to.
constexpr const char* monthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                      "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Indexed by weekday(), where 0 is Sunday.
constexpr const char* dayNames[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// upperPrefix must already be upper case; only the text side is folded, so "mon" matches "MON" but
// "MON" does not match "mon".
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view upperPrefix) {
    if (text.size() - at < upperPrefix.size()) return false;
    for (std::size_t k = 0; k < upperPrefix.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(text[at + k])) != upperPrefix[k]) return false;
    return true;
}

// Splits a format picture into items from left to right, taking at each position the first table
// name that matches. Example: "DD-Mon-YYYY" gives Day, Literal "-", MonthAbbr (Capital), Literal
// "-", Year4.
std::vector<FormatItem> parseFormat(std::string_view format) {
    // Order matters: a longer name must come before any name that is its prefix (SSSSS before SS,
    // MONTH before MON, DDD/DAY before DD/DY before D, HH24/HH12 before HH), or the shorter one
    // would match first and leave letters behind.
    static constexpr std::pair<std::string_view, Element> names[] = {
        {"SSSSS", Element::SecondsOfDay}, {"SS", Element::Second},       {"YYYY", Element::Year4},
        {"RRRR", Element::Year4},         {"YYY", Element::Year3},       {"YY", Element::Year2},
        {"RR", Element::RoundYear2},      {"Y", Element::Year1},         {"MONTH", Element::MonthName},
        {"MON", Element::MonthAbbr},      {"MM", Element::Month},        {"MI", Element::Minute},
        {"DDD", Element::DayOfYear},      {"DAY", Element::DayName},     {"DD", Element::Day},
        {"DY", Element::DayAbbr},         {"D", Element::DayOfWeek},     {"HH24", Element::Hour24},
        {"HH12", Element::Hour12},        {"HH", Element::Hour12},       {"AM", Element::Meridian},
        {"PM", Element::Meridian},        {"FM", Element::FillMode},     {"Q", Element::Quarter},
        {"J", Element::JulianDay}};
    std::vector<FormatItem> items;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // Double-quoted text is copied verbatim without the quotes; an unclosed quote is a format
        // error.
        if (c == '"') {
            const std::size_t close = format.find('"', i + 1);
            if (close == std::string_view::npos) throw SqlFunctionError("ORA-01821: date format not recognized");
            items.push_back({Element::Literal, std::string(format.substr(i + 1, close - i - 1))});
            i = close + 1;
            continue;
        }
        // Any single character that is not a letter or digit (space, '-', '/', ':', ',') is a
        // literal of its own.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            items.push_back({Element::Literal, std::string(1, c)});
            ++i;
            continue;
        }
        bool matched = false;
        for (auto [name, element] : names) {
            if (!startsWithNoCase(format, i, name)) continue;
            FormatItem item{element, {}};
            const bool firstUpper = std::isupper(static_cast<unsigned char>(format[i]));
            const bool secondUpper = name.size() > 1 && std::isupper(static_cast<unsigned char>(format[i + 1]));
            // Case comes from the first two letters as written: "mon" gives Lower, "Mon" gives
            // Capital, and "MON" or "MOn" gives Upper. A one-letter name is Upper whenever that
            // letter is upper case.
            item.letterCase = !firstUpper ? LetterCase::Lower : (name.size() > 1 && !secondUpper) ? LetterCase::Capital : LetterCase::Upper;
            items.push_back(item);
            i += name.size();
            matched = true;
            break;
        }
        // A letter or digit that starts no known name, such as a '0' or an 'X' outside quotes,
        // rejects the whole picture.
        if (!matched) throw SqlFunctionError("ORA-01821: date format not recognized");
    }
    return items;
}

// Takes upper-case text. Capital lowers every letter but the first, so "JANUARY" becomes
// "January"; Upper returns it unchanged.
std::string withCase(std::string upperText, LetterCase letterCase) {
    for (std::size_t k = 0; k < upperText.size(); ++k)
        if (letterCase == LetterCase::Lower || (letterCase == LetterCase::Capital && k > 0))
            upperText[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(upperText[k])));
    return upperText;
}

// With fill the value is zero-padded to digits; without it the width is 0, so the number prints
// bare. Example: 7 with 2 digits gives "07", or "7" after FM.
std::string padded(long long value, int digits, bool fill) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fill ? "%0*lld" : "%*lld", fill ? digits : 0, value);
    return buf;
}

constexpr long long kSecondsPerDay = 86400;

long long dayNumberOf(long long seconds) { return seconds / kSecondsPerDay; }
// Day number 0 maps to 1, so the day numbers are counted from a Monday.
int weekday(long long seconds) { return static_cast<int>((dayNumberOf(seconds) + 1) % 7); }  // 0 = Sunday
// Counts the days of the earlier months plus the day itself; for example, 1 March in a leap year
// gives 31 + 29 + 1 = 61.
int dayOfYear(const CivilTime& t) {
    int days = t.day;
    for (int m = 1; m < t.month; ++m) days += daysInMonth(t.year, m);
    return days;
}

// Converts seconds to civil fields once, then appends one piece of output per item. Padding is on
// until an FM item turns it off, and a second FM turns it back on.
std::string formatItems(long long seconds, const std::vector<FormatItem>& items) {
    const CivilTime t = civilOf(seconds);
    std::string out;
    bool fill = true;
    for (const FormatItem& item : items) {
        switch (item.element) {
        case Element::Literal: out += item.literal; break;
        case Element::FillMode: fill = !fill; break;
        case Element::Year4: out += padded(t.year, 4, fill); break;
        case Element::Year3: out += padded(t.year % 1000, 3, fill); break;
        case Element::Year2:
        // RR prints the same two digits as YY; the century rule for RR applies only when parsing.
        case Element::RoundYear2: out += padded(t.year % 100, 2, fill); break;
        // The one-digit year is never padded, so FM makes no difference to it.
        case Element::Year1: out += std::to_string(t.year % 10); break;
        case Element::Month: out += padded(t.month, 2, fill); break;
        case Element::Day: out += padded(t.day, 2, fill); break;
        case Element::DayOfYear: out += padded(dayOfYear(t), 3, fill); break;
        case Element::Hour24: out += padded(t.hour, 2, fill); break;
        case Element::Hour12: out += padded(t.hour % 12 == 0 ? 12 : t.hour % 12, 2, fill); break;
        case Element::Minute: out += padded(t.minute, 2, fill); break;
        case Element::Second: out += padded(t.second, 2, fill); break;
        case Element::SecondsOfDay: out += padded(t.hour * 3600 + t.minute * 60 + t.second, 5, fill); break;
        case Element::Quarter: out += std::to_string((t.month + 2) / 3); break;
        // J prints the day number counted from the start of the period behind the seconds value,
        // so it matches dayNumber in DateValue.cpp.
        case Element::JulianDay: out += std::to_string(dayNumberOf(seconds)); break;
        // D counts Sunday as 1 through Saturday as 7.
        case Element::DayOfWeek: out += std::to_string(weekday(seconds) + 1); break;
        case Element::Meridian: out += withCase(t.hour < 12 ? "AM" : "PM", item.letterCase); break;
        case Element::MonthAbbr: out += withCase(std::string(monthNames[t.month - 1], 3), item.letterCase); break;
        case Element::DayAbbr: out += withCase(std::string(dayNames[weekday(seconds)], 3), item.letterCase); break;
        case Element::MonthName:
        case Element::DayName: {
            std::string name = item.element == Element::MonthName ? monthNames[t.month - 1] : dayNames[weekday(seconds)];
            // Names are padded with spaces to nine characters so columns line up; for example,
            // "MAY" becomes "MAY" followed by six spaces. FM drops the padding.
            if (fill) name.resize(9, ' ');
            out += withCase(name, item.letterCase);
            break;
        }
        }
    }
    return out;
}

// Valid only for functions registered with an environment pointer in registerDateFunctions; the
// pointer is cast back without a check.
const SqlFunctionEnvironment& environmentOf(sqlite3_context* ctx) {
    return *static_cast<SqlFunctionEnvironment*>(functionUserData(ctx));
}

// Reads one input text against parsed format items, moving the cursor p_ forward and filling t_.
// Fields the format never sets keep the defaults chosen in the constructor.
class DateParser {
public:
    // Defaults follow the given clock: current year and month, day 1, midnight. An input like
    // "12:30" with format "HH24:MI" therefore lands on the first of the current month.
    DateParser(std::string_view input, long long now) : s_(input) {
        const CivilTime current = civilOf(now);
        currentYear_ = current.year;
        t_ = {current.year, current.month, 1, 0, 0, 0};
    }

    // Parses first, then checks ranges on the assembled fields, so an error names the first field
    // that fails the checks, not the first one read.
    long long parse(const std::vector<FormatItem>& items) {
        bool pm = false, twelveHour = false;
        for (const FormatItem& item : items) {
            // Input may end at a separator: the elements after it keep their defaults.
            if (p_ >= s_.size() && item.element == Element::Literal) break;
            switch (item.element) {
            case Element::Literal: literal(item.literal); break;
            case Element::FillMode: break;
            case Element::Year4: t_.year = static_cast<int>(number(4)); break;
            // Keeps the current millennium: with current year 2024, "999" gives 2999.
            case Element::Year3: t_.year = currentYear_ / 1000 * 1000 + static_cast<int>(number(3)); break;
            case Element::Year2: t_.year = currentYear_ / 100 * 100 + static_cast<int>(number(2)); break;
            // Picks the century nearest the current year. With 2024 (below 50), "30" gives 2030
            // and "70" gives 1970; with 2070, "30" gives 2130 and "70" gives 2070.
            case Element::RoundYear2: {
                const int yy = static_cast<int>(number(2)), century = currentYear_ / 100 * 100;
                if (currentYear_ % 100 < 50) t_.year = yy < 50 ? century + yy : century - 100 + yy;
                else t_.year = yy < 50 ? century + 100 + yy : century + yy;
                break;
            }
            case Element::Year1: t_.year = currentYear_ / 10 * 10 + static_cast<int>(number(1)); break;
            case Element::Month: t_.month = static_cast<int>(number(2)); break;
            case Element::Day: t_.day = static_cast<int>(number(2)); break;
            case Element::Hour24: t_.hour = static_cast<int>(number(2)); break;
            case Element::Hour12:
                t_.hour = static_cast<int>(number(2));
                twelveHour = true;
                // Checked before the AM/PM adjustment, so "00" with HH12 is refused even with AM.
                if (t_.hour < 1 || t_.hour > 12) throw SqlFunctionError("ORA-01849: hour must be between 1 and 12");
                break;
            case Element::Minute: t_.minute = static_cast<int>(number(2)); break;
            case Element::Second: t_.second = static_cast<int>(number(2)); break;
            case Element::SecondsOfDay: {
                const long long secs = number(5);
                // For example, 45296 seconds gives 45296 / 3600 = 12 hours, 754 % 60 = 34 minutes
                // and 56 seconds.
                t_.hour = static_cast<int>(secs / 3600), t_.minute = static_cast<int>(secs / 60 % 60), t_.second = static_cast<int>(secs % 60);
                break;
            }
            case Element::Meridian:
                // Only the two letters AM or PM are matched, in any case, and exactly two
                // characters are consumed.
                if (startsWithNoCase(s_, p_, "PM")) pm = true;
                else if (!startsWithNoCase(s_, p_, "AM")) throw SqlFunctionError("ORA-01855: AM/A.M. or PM/P.M. required");
                p_ += 2;
                break;
            case Element::MonthName:
            case Element::MonthAbbr: t_.month = monthByName(); break;
            case Element::DayName:
            // The day name is checked and consumed but does not change the date.
            case Element::DayAbbr: dayByName(); break;
            case Element::DayOfYear:
            case Element::DayOfWeek:
            case Element::Quarter:
            // These fields can be printed but cannot be parsed.
            case Element::JulianDay: throw SqlFunctionError("ORA-01820: format code cannot appear in date input format");
            }
        }
        while (p_ < s_.size() && s_[p_] == ' ') ++p_;
        if (p_ < s_.size()) throw SqlFunctionError("ORA-01830: date format picture ends before converting entire input string");
        // Maps 12 AM to hour 0 and 12 PM to hour 12; other hours gain 12 only with PM.
        if (twelveHour) t_.hour = t_.hour % 12 + (pm ? 12 : 0);
        // Year 0 can arise from an input like "0000" with YYYY, or "00" with YY in a year 0
        // century.
        if (t_.year == 0) throw SqlFunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
        if (t_.month < 1 || t_.month > 12) throw SqlFunctionError("ORA-01843: not a valid month");
        if (t_.day < 1 || t_.day > daysInMonth(t_.year, t_.month))
            throw SqlFunctionError("ORA-01847: day of month must be between 1 and last day of month");
        if (t_.hour > 23) throw SqlFunctionError("ORA-01850: hour must be between 0 and 23");
        if (t_.minute > 59) throw SqlFunctionError("ORA-01851: minutes must be between 0 and 59");
        if (t_.second > 59) throw SqlFunctionError("ORA-01852: seconds must be between 0 and 59");
        return secondsOf(t_);
    }

private:
    // Separators need not be the format's own: any punctuation stands for
    // any other, and a missing one is passed over.
    void literal(const std::string& text) {
        for (char c : text) {
            if (p_ < s_.size() && std::toupper(static_cast<unsigned char>(s_[p_])) == std::toupper(static_cast<unsigned char>(c))) {
                ++p_;
            } else if (!std::isalnum(static_cast<unsigned char>(c))) {
                if (p_ < s_.size() && !std::isalnum(static_cast<unsigned char>(s_[p_]))) ++p_;
            } else {
                throw SqlFunctionError("ORA-01861: literal does not match format string");
            }
        }
    }
    // Reads as many digits as there are, up to maxDigits, and stops early at a non-digit. With YY,
    // "2024" reads only "20" and leaves "24" for the next item.
    long long number(int maxDigits) {
        if (p_ >= s_.size()) throw SqlFunctionError("ORA-01840: input value not long enough for date format");
        long long value = 0;
        int digits = 0;
        while (digits < maxDigits && p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])))
            value = value * 10 + (s_[p_++] - '0'), ++digits;
        if (digits == 0) throw SqlFunctionError("ORA-01858: a non-numeric character was found where a numeric was expected");
        return value;
    }
    // All full names are tried before any abbreviation, so "MARCH" consumes five characters rather
    // than leaving "CH" behind after "MAR".
    int monthByName() {
        for (int m = 0; m < 12; ++m) {
            const std::string_view name = monthNames[m];
            if (startsWithNoCase(s_, p_, name)) { p_ += name.size(); return m + 1; }
        }
        for (int m = 0; m < 12; ++m)
            if (startsWithNoCase(s_, p_, std::string_view(monthNames[m], 3))) { p_ += 3; return m + 1; }
        throw SqlFunctionError("ORA-01843: not a valid month");
    }
    // For each day the full name is tried before its three-letter form, so "MONDAY" is consumed
    // whole.
    void dayByName() {
        for (std::string_view name : dayNames) {
            if (startsWithNoCase(s_, p_, name)) { p_ += name.size(); return; }
            if (startsWithNoCase(s_, p_, name.substr(0, 3))) { p_ += 3; return; }
        }
        throw SqlFunctionError("ORA-01846: not a valid day of the week");
    }

    // A view of the caller's input; the parser must not outlive that text.
    std::string_view s_;
    std::size_t p_ = 0;
    int currentYear_;
    CivilTime t_;
};

// A number model starts with a digit place, a sign or a separator.
bool isNumberModel(std::string_view format) {
    // Example: "FM990.00" and "9,999" count as number models; "FMDD" does not.
    if (format.size() >= 2 && std::toupper(static_cast<unsigned char>(format[0])) == 'F' &&
        std::toupper(static_cast<unsigned char>(format[1])) == 'M')
        format.remove_prefix(2);
    return !format.empty() && std::string_view("90$.,").find(format[0]) != std::string_view::npos;
}

// A date BLOB is formatted with a date picture; any other value is treated as a number and needs a
// number model. A third argument is accepted but not read.
void toChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    if (argc == 1) return resultText(ctx, textOf(argv[0]));  // a date in the session format
    const std::string format = textOf(argv[1]);
    if (const std::optional<long long> date = dateOf(argv[0])) return resultText(ctx, formatItems(*date, parseFormat(format)));
    if (!isNumberModel(format)) {
        // Called only for its error: text that is not a number fails here before the format model
        // error below is raised.
        numberOf(argv[0]);  // text that is no number fails as ORA-01722 first
        throw SqlFunctionError("ORA-01481: invalid number format model");
    }
    resultText(ctx, formatOracleNumberModel(numberOf(argv[0]), format));
}

// Text is parsed with the given picture, or with the default picture when there is none. The
// environment clock supplies the default year and month.
void toDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    // A value that is already a date is returned unchanged, and the format argument is not read.
    if (dateOf(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    const std::string input = textOf(argv[0]);
    const std::string format = argc > 1 ? textOf(argv[1]) : std::string(kDefaultDateFormat);
    resultDate(ctx, DateParser(input, environmentOf(ctx).nowSeconds()).parse(parseFormat(format)));
}

// The last day of a month maps to the last day of the target month.
void addMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    CivilTime t = civilOf(dateArgument(argv[0]));
    const bool lastDay = t.day == daysInMonth(t.year, t.month);
    // Example: November 2024 plus 3 gives 2024 * 12 + 10 + 3 = 24301, which is year 2025 with
    // remainder 1, so month 2 (February).
    long long months = t.year * 12LL + (t.month - 1) + integerOf(argv[1]);
    t.year = static_cast<int>(months / 12);
    t.month = static_cast<int>(months % 12) + 1;
    const int dim = daysInMonth(t.year, t.month);
    if (lastDay || t.day > dim) t.day = dim;
    resultDate(ctx, secondsOf(t));
}

// Returns a minus b in months.
void monthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    const CivilTime a = civilOf(dateArgument(argv[0])), b = civilOf(dateArgument(argv[1]));
    const double months = (a.year - b.year) * 12.0 + (a.month - b.month);
    const bool aLast = a.day == daysInMonth(a.year, a.month), bLast = b.day == daysInMonth(b.year, b.month);
    // The same day of month, or the last day of both months, gives a whole number, and the time of
    // day is ignored.
    if (a.day == b.day || (aLast && bLast)) return resultNumber(ctx, months);
    auto dayPart = [](const CivilTime& t) { return t.day + (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0; };
    // Otherwise the day difference, including the time of day, counts in 31sts of a month.
    // Example: 15 March against 10 January gives 2 + 5 / 31, which is about 2.1613 before
    // decimalResult.
    resultNumber(ctx, decimalResult(months + (dayPart(a) - dayPart(b)) / 31.0));
}

// Only the day changes; the hour, minute and second are kept.
void lastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    CivilTime t = civilOf(dateArgument(argv[0]));
    t.day = daysInMonth(t.year, t.month);
    resultDate(ctx, secondsOf(t));
}

void sysdate(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, environmentOf(ctx).nowSeconds()); }

// The sequence name is passed as text; counting and errors are left to the environment.
void nextval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int64(ctx, environmentOf(ctx).nextval(textOf(argv[0])));
}

void currval(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_result_int64(ctx, environmentOf(ctx).currval(textOf(argv[0])));
}

}  // namespace

// Accepts a date BLOB, or text in the default date format; a number is refused rather than read as
// a day count.
long long dateArgument(sqlite3_value* v) {
    if (const std::optional<long long> date = dateOf(v)) return *date;
    if (isNumeric(v)) throw SqlFunctionError("ORA-00932: inconsistent datatypes: expected DATE got NUMBER");
    // The clock is 0 here, so any field the text leaves out takes the civil fields of second 0,
    // not today.
    return DateParser(textOf(v), 0).parse(parseFormat(kDefaultDateFormat));
}

// TRUNC/ROUND of a date to a unit named by an Oracle format ('DD' if none).
long long truncateDate(long long seconds, std::string format, bool round) {
    for (char& c : format) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CivilTime t = civilOf(seconds);
    const CivilTime original = t;
    if (format == "DD" || format == "DDD" || format == "J") {
        t.hour = t.minute = t.second = 0;
        return secondsOf(t) + (round && original.hour >= 12 ? kSecondsPerDay : 0);
    }
    if (format == "HH" || format == "HH12" || format == "HH24") {
        t.minute = t.second = 0;
        return secondsOf(t) + (round && original.minute >= 30 ? 3600 : 0);
    }
    if (format == "MI") {
        t.second = 0;
        return secondsOf(t) + (round && original.second >= 30 ? 60 : 0);
    }
    // From here on every result is at midnight.
    t.hour = t.minute = t.second = 0;
    if (format == "MM" || format == "MON" || format == "MONTH" || format == "RM") {
        t.day = 1;
        // Rounding past December moves to January of the next year.
        if (round && original.day >= 16 && ++t.month > 12) t.month = 1, ++t.year;
        return secondsOf(t);
    }
    if (format == "YYYY" || format == "YEAR" || format == "YYY" || format == "YY" || format == "Y" ||
        format == "SYYYY" || format == "RRRR" || format == "RR") {
        t.day = 1, t.month = 1;
        if (round && original.month >= 7) ++t.year;
        return secondsOf(t);
    }
    if (format == "Q") {
        t.day = 1;
        // Moves to the first month of the quarter; for example, August (8) gives (7 / 3) * 3 + 1 =
        // 7, July.
        t.month = (t.month - 1) / 3 * 3 + 1;
        return secondsOf(t);
    }
    if (format == "D" || format == "DY" || format == "DAY" || format == "IW") {
        // D/DY/DAY go back to Sunday and IW goes back to Monday. For a Wednesday (weekday 3), D
        // steps back 3 days and IW steps back (3 + 6) % 7 = 2 days.
        const int back = format == "IW" ? (weekday(seconds) + 6) % 7 : weekday(seconds);
        return secondsOf(t) - back * kSecondsPerDay;
    }
    throw SqlFunctionError("ORA-01899: bad precision specifier");
}

std::string formatDate(long long seconds, std::string_view format) { return formatItems(seconds, parseFormat(format)); }

// Only the functions that call environmentOf (SYSDATE, NEXTVAL, CURRVAL, TO_DATE) are given the
// environment pointer.
void registerDateFunctions(sqlite3* db, SqlFunctionEnvironment* environment) {
    defineFunction(db, "ora_sysdate", 0, sysdate, false, environment);
    defineFunction(db, "ora_nextval", 1, nextval, false, environment);
    defineFunction(db, "ora_currval", 1, currval, false, environment);
    for (int n : {1, 2, 3}) defineFunction(db, "ora_to_char", n, toChar, true);
    for (int n : {1, 2}) defineFunction(db, "ora_to_date", n, toDate, false, environment);
    defineFunction(db, "ora_add_months", 2, addMonths, true);
    defineFunction(db, "ora_months_between", 2, monthsBetween, true);
    defineFunction(db, "ora_last_day", 1, lastDay, true);
}

}  // namespace platform::db::oracle
