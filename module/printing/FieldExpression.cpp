/*
 * Evaluates a print field expression in a fixed order. The whole text is tried as a column, then
 * as one variable, then split on the first of +, -, *, / it contains, then joined on ||, and last
 * read as a print-value number. Parts are resolved the same way through partValue, so a column
 * wins over a variable of the same name, and anything else is taken as written.
 */
#include "module/printing/FieldExpression.h"

#include "module/printing/TemplateVariables.h"
#include "platform/db/Value.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Only trailing whitespace is removed; the leading blanks of a column value stay.
QString trimmedRight(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) --end;
    text.truncate(end);
    return text;
}

// A part's value: the column's, the variable's, or the part as written.
QString partValue(const QString& part, const FieldSource& source) {
    const QString name = part.trimmed();
    if (source.column)
        if (const std::optional<QString> value = source.column(name)) return trimmedRight(*value);
    // Without a variable callback, a variable name falls through and is taken literally.
    if (IsTemplateVariable(name) && source.variable) return source.variable(name);
    // The untrimmed part is returned, so a "||" join keeps the spaces around literal text.
    return part;
}

// The whole expression names one variable: no operator in it, but for the
// day offset of XT_DAY, XT_DATE and XT_NOW.
bool isOneVariable(const QString& whole) {
    if (!IsTemplateVariable(whole) || whole.contains(QLatin1String("||")) || whole.contains(QLatin1Char('*')) ||
        whole.contains(QLatin1Char('/')))
        return false;
    if (!whole.contains(QLatin1Char('+')) && !whole.contains(QLatin1Char('-'))) return true;
    // The offset may not contain "+", "*" or "/": "XT_DAY-1" passes this test, "XT_DAY+1+2" does
    // not.
    static const QRegularExpression offset(QStringLiteral("^XT_(DAY|DATE|NOW)[+-][^+*/]*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return offset.match(whole).hasMatch();
}

double number(const QString& part, const FieldSource& source) {
    bool ok = false;
    const double value = partValue(part, source).trimmed().toDouble(&ok);
    // Text that is not a number, and infinite or NaN values, count as 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString arithmetic(const QStringList& parts, QChar op, const FieldSource& source) {
    double result = number(parts.front(), source);
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const double value = number(parts[i], source);
        switch (op.unicode()) {
        case '+': result += value; break;
        case '-': result -= value; break;
        case '*': result *= value; break;
        default:
            // A zero divisor anywhere in the chain ends the evaluation with an empty text: "A/0"
            // gives "".
            if (value == 0) return {};
            result /= value;
        }
    }
    return QString::fromStdString(platform::db::formatNumber(result));
}

}  // namespace

QString EvaluateFieldExpression(const QString& expression, const FieldSource& source) {
    const QString whole = expression.trimmed();
    if (whole.isEmpty()) return {};
    if (source.column)
        if (const std::optional<QString> value = source.column(whole)) return trimmedRight(*value);
    if (isOneVariable(whole)) return source.variable ? source.variable(whole) : QString();

    // The first operator found in this order decides the split. "A-B+C" splits on "+" into "A-B"
    // and "C", and "A-B" then counts as 0 unless it is a column. "-5" splits into "" and "5",
    // giving -5.
    for (const QChar op : {QChar('+'), QChar('-'), QChar('*'), QChar('/')})
        if (whole.contains(op)) return arithmetic(whole.split(op), op, source);
    if (whole.contains(QLatin1String("||"))) {
        QString joined;
        for (const QString& part : whole.split(QStringLiteral("||"))) joined += partValue(part, source);
        return joined;
    }

    bool ok = false;
    // "3" gives print value 3; text that is not an integer, or a missing callback, gives an empty
    // text.
    const int n = whole.toInt(&ok);
    return ok && source.printValue ? source.printValue(n) : QString();
}
