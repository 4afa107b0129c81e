#pragma once

#include <QDate>
#include <QString>

#include <optional>

// Stored values derived from what the application form's fields hold.

// The requested surgery date: YYBZ00, YYSSRQ, YYSSSJ.
struct RequestedDate {
    bool requested = false;  // YYBZ00 "Y"
    bool valid = true;       // false: something typed that is no date (and time)
    QDate date;
    QString dateText;        // YYYYMMDD
    QString timeText;        // HH:NN:SS; empty when date-only
};

// typed is "yyyy-mm-dd hh:mm", or "yyyy-mm-dd" with dateOnly; a field that
// holds only its mask's separators and blanks is no request.
RequestedDate ParseRequestedDate(const QString& typed, bool dateOnly);

// BX0000: blank is 0 ml; std::nullopt when the text is not a whole number.
std::optional<qint64> BloodMillilitres(const QString& typed);
