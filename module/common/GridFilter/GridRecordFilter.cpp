/*
 * Turns filter lines into per-record verdicts for a cached data set. The constructor decides each
 * line's field kind from the data and converts its value once, into GBK bytes, a number or a day
 * number. accepts walks the lines as AND-ed groups of OR-ed lines. verdict applies one line's
 * operator: text operators first, then numeric or date comparison, then text equality or GBK
 * ordering.
 */
#include "module/common/GridFilter/GridRecordFilter.h"

#include "platform/db/CachedDataSet.h"
#include "platform/text/Gbk.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace {

using platform::db::Value;
using platform::db::ValueType;

// The order must match FilterOperators(), since a line's operator is its index in that list.
enum Op {
    IsNull,
    NotNull,
    Contains,
    NotContains,
    StartsWith,
    NotStartsWith,
    EndsWith,
    NotEndsWith,
    Equal,
    NotEqual,
    Greater,
    GreaterOrEqual,
    Less,
    LessOrEqual
};

// For date/time values this is 0.0001 of a day, about 8.6 seconds, so times that close count as
// equal.
constexpr double kTolerance = 0.0001;

// The day the client's date numbers count from.
const QDate kDayZero(1899, 12, 30);

// Example: noon of the day after kDayZero gives 1.5; an invalid date/time gives 0.
double dayNumber(const QDateTime& dateTime) {
    if (!dateTime.isValid()) return 0;
    return static_cast<double>(kDayZero.daysTo(dateTime.date())) +
           dateTime.time().msecsSinceStartOfDay() / 86400000.0;
}

double numberOf(const QString& text) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? number : 0;
}

// Tries each date format with no time, then with seconds, then with minutes, then a bare time,
// then a plain number; e.g. "18:00" gives 0.75 and "2.25" gives 2.25.
double dateValueOf(const QString& text) {
    const QString t = text.trimmed();
    for (const char* dateFormat : {"yyyy-MM-dd", "yyyyMMdd", "yyyy/MM/dd"}) {
        const QString format = QString::fromLatin1(dateFormat);
        for (const char* timePart : {"", " HH:mm:ss", " HH:mm"}) {
            const QDateTime parsed = QDateTime::fromString(t, format + QString::fromLatin1(timePart));
            if (parsed.isValid()) return dayNumber(parsed);
        }
    }
    for (const char* timeFormat : {"HH:mm:ss", "HH:mm"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(timeFormat));
        if (time.isValid()) return time.msecsSinceStartOfDay() / 86400000.0;
    }
    return numberOf(t);
}

// Null when the text has a character outside GBK, which sends compareCodes to Unicode order.
std::optional<std::string> gbkOf(const QString& text) {
    try {
        return platform::text::toGbk(text);
    } catch (const platform::text::EncodingError&) {
        return std::nullopt;
    }
}

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// Orders texts by their GBK codes; a text without a GBK form falls back to
// Unicode order.
int compareCodes(const QString& field, const QString& value, const std::optional<std::string>& valueGbk) {
    // Pure ASCII texts order the same in GBK and Unicode, so the encoding is skipped.
    if (isAscii(field) && isAscii(value)) return QString::compare(field, value, Qt::CaseSensitive);
    const std::optional<std::string> fieldGbk = gbkOf(field);
    if (fieldGbk && valueGbk) return fieldGbk->compare(*valueGbk);
    return QString::compare(field, value, Qt::CaseSensitive);
}

// Whether the ordering verdict of an operator holds for a comparison result
// (negative, zero, positive).
bool orderHolds(int op, int comparison) {
    switch (op) {
    case Equal: return comparison == 0;
    case NotEqual: return comparison != 0;
    case Greater: return comparison > 0;
    case GreaterOrEqual: return comparison >= 0;
    case Less: return comparison < 0;
    case LessOrEqual: return comparison <= 0;
    default: return true;
    }
}

// Example: 1.00005 against 1 gives 0, while 1.0002 against 1 gives 1.
int compareNumbers(double field, double value) {
    if (std::fabs(field - value) < kTolerance) return 0;
    return field < value ? -1 : 1;
}

FilterFieldKind kindOf(ValueType type) {
    switch (type) {
    case ValueType::Text: return FilterFieldKind::Text;
    case ValueType::Integer:
    case ValueType::Float: return FilterFieldKind::Number;
    case ValueType::DateTime: return FilterFieldKind::DateTime;
    default: return FilterFieldKind::Unsupported;
    }
}

}  // namespace

// Scans rows only until the first non-null value, so a column whose early rows are null is still
// typed by its first real value.
FilterFieldKind FilterFieldKindOf(const platform::db::CachedDataSet& dataSet, const std::string& field) {
    if (dataSet.fieldIndex(field) < 0) return FilterFieldKind::Unsupported;
    for (int row = 0; row < dataSet.rowCount(); ++row) {
        const Value& value = dataSet.value(row, field);
        if (!value.isNull()) return kindOf(value.type());
    }
    return FilterFieldKind::Text;
}

// Example of grouping: relations AND, OR, AND on lines A, B, C make groups {A} and {B, C}, because
// startsGroup is false only right after an OR line; the last line's relation has no effect.
GridRecordFilter::GridRecordFilter(const FilterLines& lines, const platform::db::CachedDataSet& dataSet) {
    const QStringList operators = FilterOperators();
    bool previousWasOr = false;
    for (const FilterLine& source : lines) {
        Line line;
        line.startsGroup = !previousWasOr;
        previousWasOr = source.relation == kRelationOr;
        // -1 for an operator not in FilterOperators().
        line.op = static_cast<int>(operators.indexOf(source.op));
        const std::string field = source.field.trimmed().toStdString();
        line.kind = field.empty() ? FilterFieldKind::Unsupported : FilterFieldKindOf(dataSet, field);
        // Left empty for an unknown operator or an unsupported kind; verdict reads that as accept.
        if (line.op >= 0 && line.kind != FilterFieldKind::Unsupported) line.field = field;
        line.text = source.value;
        if (line.kind == FilterFieldKind::Text) line.gbkText = gbkOf(source.value);
        if (line.kind == FilterFieldKind::Number) line.number = numberOf(source.value);
        if (line.kind == FilterFieldKind::DateTime) line.number = dateValueOf(source.value);
        lines_.push_back(std::move(line));
    }
}

// A group that failed ends the walk at the next group start; within a group, later lines are
// tested only while no earlier one has accepted. Returns true when there are no lines.
bool GridRecordFilter::accepts(const platform::db::CachedDataSet& dataSet, int row) const {
    bool groupAccepts = true;
    for (const Line& line : lines_) {
        if (line.startsGroup) {
            if (!groupAccepts) return false;
            groupAccepts = verdict(line, dataSet, row);
        } else if (!groupAccepts) {
            groupAccepts = verdict(line, dataSet, row);
        }
    }
    return groupAccepts;
}

bool GridRecordFilter::verdict(const Line& line, const platform::db::CachedDataSet& dataSet, int row) const {
    // A field that went away since the filter was built filters nothing.
    if (line.field.empty() || dataSet.fieldIndex(line.field) < 0) return true;
    const Value& value = dataSet.value(row, line.field);
    // Text operators apply to the value's text whatever the field kind, so "包含" works on number
    // fields too.
    switch (line.op) {
    case IsNull: return value.isNull();
    case NotNull: return !value.isNull();
    case Contains: return value.asQString().contains(line.text, Qt::CaseInsensitive);
    case NotContains: return !value.asQString().contains(line.text, Qt::CaseInsensitive);
    case StartsWith: return value.asQString().startsWith(line.text, Qt::CaseInsensitive);
    case NotStartsWith: return !value.asQString().startsWith(line.text, Qt::CaseInsensitive);
    case EndsWith: return value.asQString().endsWith(line.text, Qt::CaseInsensitive);
    case NotEndsWith: return !value.asQString().endsWith(line.text, Qt::CaseInsensitive);
    default: break;
    }
    switch (line.kind) {
    case FilterFieldKind::Number: return orderHolds(line.op, compareNumbers(value.asDouble(), line.number));
    case FilterFieldKind::DateTime: return orderHolds(line.op, compareNumbers(dayNumber(value.asDateTime()), line.number));
    default: break;
    }
    // Text equality ignores case, but ordering goes by codes with case kept, so "a" equals "A" yet
    // "a" is greater than "A".
    if (line.op == Equal || line.op == NotEqual)
        return orderHolds(line.op, QString::compare(value.asQString(), line.text, Qt::CaseInsensitive));
    return orderHolds(line.op, compareCodes(value.asQString(), line.text, line.gbkText));
}
