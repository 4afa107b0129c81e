#pragma once

#include <QString>

#include <optional>
#include <vector>

// The list of charge items and counts that the fee templates and the charge
// sheet hand to the pricing form: "SFXMID=count,SFXMID=count".

struct ChargeCount {
    qint64 item = 0;   // SFXMID
    double count = 0;  // positive
};

struct ParsedChargeSheet {
    std::vector<ChargeCount> lines;
    QString error;  // empty when every pair was read; then lines holds them all
    bool ok() const { return error.isEmpty(); }
};

// Reads the list. Blanks around items are ignored; an empty text is an
// empty list. Any bad pair (no "=", an item that is not a positive whole
// number, a count that is not a positive number, an empty piece between
// commas) refuses the whole text with a message naming the pair, so nothing
// is silently left out.
ParsedChargeSheet ParseChargeSheet(const QString& text);

// Writes the list; counts without trailing zeros ("2", "1.5").
QString FormatChargeSheet(const std::vector<ChargeCount>& lines);

// A count as typed: the positive number, or nothing for text that is not one.
std::optional<double> ParseChargeCount(const QString& text);
QString FormatChargeCount(double count);
