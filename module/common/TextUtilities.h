#pragma once

#include <QChar>
#include <QString>

// Small text and number helpers shared by the forms.

// The n-th field (1-based) of text cut at delimiter, after trimming the text
// and ending it with a delimiter: "a.b.c" gives "b" for 2; empty when there
// are fewer fields or n is not positive.
QString GetDelimitedPart(const QString& text, QChar delimiter, int n);
// The same for a delimiter of several characters (empty delimiter: empty).
QString GetDelimitedPartMulti(const QString& text, const QString& delimiter, int n);

// thenValue when a equals b exactly, otherwise elseValue.
QString IfEqual(const QString& a, const QString& b, const QString& thenValue, const QString& elseValue);
// result1 when value equals candidate1 ignoring case, else result2 when it
// equals candidate2 ignoring case, else fallback.
QString IfEqualIgnoreCase(const QString& value, const QString& candidate1, const QString& result1,
                          const QString& candidate2, const QString& result2, const QString& fallback);

// text right-aligned in width characters, filled with "0" on the left; a
// longer text keeps its last width characters.
QString PadLeftZeros(const QString& text, int width);

// text without the characters \ / ! * ? " < > |.
QString RemoveFileNameChars(const QString& text);

QString FirstFiveChars(const QString& text);

// The number in text (spaces around it allowed); 0 for a blank text or one
// that is not a number.
double SafeToFloat(const QString& text);

// True for a non-empty text of the digits 0 to 9 only.
bool IsAllDigits(const QString& text);
// True when every character is a digit, "." or "-" (so also for an empty text).
bool IsNumericText(const QString& text);
