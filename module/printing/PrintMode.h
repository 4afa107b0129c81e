#pragma once

#include <QString>

#include <optional>

// The print entry's flag for the workstation's print mode (PRINTER/PRINTMODE):
// "V" previews ("0"), anything but "D" prints ("1"). "D" asks for the
// template designer, which this system does not have: says so and answers
// nothing, so nothing is printed.
std::optional<QString> PrintFlagForMode(const QString& printMode);
