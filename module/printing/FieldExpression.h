#pragma once

#include <QString>

#include <functional>
#include <optional>

// What a field expression reads.
struct FieldSource {
    // The current row's column (case ignored), trailing blanks kept;
    // nothing when the row has no such column.
    std::function<std::optional<QString>(const QString& column)> column;
    // A variable's value (see TemplateVariables.h).
    std::function<QString(const QString& name)> variable;
    // The n-th print value of the page.
    std::function<QString(int n)> printValue;
};

// The text of a field expression (F_Field of a box, F_ColField of a grid
// column) against the current row:
// - a column gives its value with trailing blanks removed; a variable name
//   gives the variable; any other name is read as a print-value number, as
//   DY_<n> (empty when it is none);
// - with "+" the parts are summed, "-" subtracts the following parts from the
//   first, "*" multiplies, "/" divides, "||" joins texts; only one kind of
//   operator counts, checked in that order;
// - a part that is no column (nor variable) is taken literally; in
//   arithmetic a value that is no number counts as 0, and a division by zero
//   gives an empty text;
// - numbers are written as the client writes them (no trailing zeros).
QString EvaluateFieldExpression(const QString& expression, const FieldSource& source);
