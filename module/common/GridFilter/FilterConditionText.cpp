/*
 * Turns filter lines into a readable condition text. lineCondition renders one line from its
 * operator. FilterConditionText joins the lines so that an "or" link stays within one
 * parenthesized group, while any other relation closes the group and opens the next.
 */
#include "module/common/GridFilter/FilterConditionText.h"

namespace {

QString lineCondition(const FilterLine& line) {
    const QString& f = line.field;
    const QString& v = line.value;
    // Operators are matched against the shared kOp constants, and field and value are pasted in
    // unchanged, without quoting.
    if (line.op == kOpIsNull) return f + QStringLiteral(" is null ");
    if (line.op == kOpNotNull) return f + QStringLiteral(" is not null ");
    if (line.op == kOpContains) return QStringLiteral("instr(") + f + QLatin1Char(',') + v + QStringLiteral(")>0");
    if (line.op == kOpNotContains) return QStringLiteral("instr(") + f + QLatin1Char(',') + v + QStringLiteral(")=0");
    if (line.op == kOpStartsWith) return f + QStringLiteral(" like ") + v + QLatin1Char('%');
    if (line.op == kOpNotStartsWith) return f + QStringLiteral("not like ") + v + QLatin1Char('%');
    if (line.op == kOpEndsWith) return f + QStringLiteral(" like %") + v;
    if (line.op == kOpNotEndsWith) return f + QStringLiteral("not like %") + v;
    if (line.op == kOpEqual) return f + QLatin1Char('=') + v;
    if (line.op == kOpNotEqual) return f + QStringLiteral("<>") + v;
    if (line.op == kOpGreater) return f + QLatin1Char('>') + v;
    if (line.op == kOpGreaterOrEqual) return f + QStringLiteral(">=") + v;
    if (line.op == kOpLess) return f + QLatin1Char('<') + v;
    if (line.op == kOpLessOrEqual) return f + QStringLiteral("<=") + v;
    // An operator outside the list shows only the field name.
    return f;
}

}  // namespace

QString FilterConditionText(const FilterLines& lines) {
    if (lines.isEmpty()) return {};
    QString text = QStringLiteral("(");
    // Example: A=1 (并且), B=2 (或者), C=3 gives "(A=1) and (B=2 or C=3)". The last line's relation is
    // never read.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lineCondition(lines[i]);
        if (i == lines.size() - 1)
            text += QLatin1Char(')');
        else if (lines[i].relation == kRelationOr)
            text += QStringLiteral(" or ");
        else  // any other relation joins like "并且", as the record filter does
            text += QStringLiteral(") and (");
    }
    return text;
}
