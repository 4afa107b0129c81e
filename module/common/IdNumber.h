#pragma once

#include <QString>

// A 15-character resident identity number as the 18-character form: "19"
// inserted after the sixth character and the check character appended,
// taken from "10x98765432" at the weighted sum of the 17 digits modulo 11
// (lower-case x: numbers converted earlier carry it, and comparisons with
// them must match). Empty for any other length or when the 17 characters
// are not all digits.
QString ConvertId15To18(const QString& id);
