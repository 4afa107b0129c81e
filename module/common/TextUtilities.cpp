/*
 * String and number helpers with no shared state: each function works only on its arguments and
 * answers a new string, number or flag.
 */
#include "module/common/TextUtilities.h"

#include <QStringList>

namespace {

// Only ASCII 0-9 count; QChar::isDigit would also accept digits of other scripts.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString GetDelimitedPartMulti(const QString& text, const QString& delimiter, int n) {
    if (delimiter.isEmpty() || n < 1) return {};
    QString whole = text.trimmed();
    // Closing the text with a delimiter makes split always leave one empty tail to drop: "a.b.c"
    // becomes "a.b.c.", splits into a, b, c and "", and loses the "". Inner empty fields remain,
    // so field 2 of "a..b" is empty.
    if (!whole.endsWith(delimiter)) whole += delimiter;
    QStringList parts = whole.split(delimiter);
    parts.removeLast();  // the empty text after the closing delimiter
    return n <= parts.size() ? parts.at(n - 1) : QString();
}

QString GetDelimitedPart(const QString& text, QChar delimiter, int n) {
    return GetDelimitedPartMulti(text, QString(delimiter), n);
}

QString IfEqual(const QString& a, const QString& b, const QString& thenValue, const QString& elseValue) {
    return a == b ? thenValue : elseValue;
}

QString IfEqualIgnoreCase(const QString& value, const QString& candidate1, const QString& result1,
                          const QString& candidate2, const QString& result2, const QString& fallback) {
    if (value.compare(candidate1, Qt::CaseInsensitive) == 0) return result1;
    if (value.compare(candidate2, Qt::CaseInsensitive) == 0) return result2;
    return fallback;
}

QString PadLeftZeros(const QString& text, int width) {
    if (width <= 0) return {};
    // A longer text keeps its tail: "12345" at width 3 gives "345", while "7" at width 3 gives
    // "007".
    if (text.size() >= width) return text.right(width);
    return text.rightJustified(width, QLatin1Char('0'));
}

QString RemoveFileNameChars(const QString& text) {
    static const QString forbidden = QStringLiteral("\\/!*?\"<>|");
    QString result;
    for (const QChar c : text)
        if (!forbidden.contains(c)) result += c;
    return result;
}

QString FirstFiveChars(const QString& text) { return text.left(5); }

double SafeToFloat(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0.0;
}

bool IsAllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (!isAsciiDigit(c)) return false;
    return true;
}

bool IsNumericText(const QString& text) {
    // Only the characters are checked, not their order: "1-2..3" passes.
    for (const QChar c : text)
        if (!isAsciiDigit(c) && c != u'.' && c != u'-') return false;
    return true;
}
