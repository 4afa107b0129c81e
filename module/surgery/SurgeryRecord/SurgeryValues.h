#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Stored values derived from what the surgery forms' fields hold.

// A masked date field ("yyyy-MM-dd hh:mm") with nothing typed: only the
// mask's separators, blanks and underscores.
bool IsBlankDateTime(const QString& text);

// The date and time a masked "yyyy-MM-dd hh:mm" field holds; nullopt when it
// is incomplete or no real date or time.
std::optional<QDateTime> ParseScheduledDateTime(const QString& text);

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

// SSTC00 as typed: a whole number 0..9999; blank is no table order (NULL).
std::optional<std::optional<int>> TableOrderValue(const QString& text);

// SSJCSJ as typed: whole minutes 0..999999; blank is none.
std::optional<std::optional<int>> DurationMinutes(const QString& text);

// A fluid volume (SXL000, CXL000, ZRL000, ZCL000) as typed: whole ml
// 0..99999999, as the columns hold; blank is none.
std::optional<std::optional<int>> FluidMillilitres(const QString& text);

// A remark holding "(病区申请)" was written by a ward: the item grid shows
// its items as descriptions, each name after the mark "(描述性)".
inline const QString kWardRemarkMark = QStringLiteral("(病区申请)");
inline const QString kDescriptiveItemMark = QStringLiteral("(描述性)");

// The name to store for an item the grid shows as shown: the mark is the
// grid's alone, whether the user kept, edited around or retyped it.
QString StoredItemName(const QString& shown, bool descriptive);
