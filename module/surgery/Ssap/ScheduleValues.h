#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Pure conversions between the scheduling panel's texts and stored values.

// The masked date field ("yyyy-MM-dd hh:mm") with nothing typed: only the
// mask's separators, blanks and underscores.
bool IsBlankDateTime(const QString& text);

// The date and time the field holds; nullopt when it is incomplete or no
// real date or time.
std::optional<QDateTime> ParseScheduledDateTime(const QString& text);

// SSTC00 as typed: a whole number 0..9999; blank is no table order (NULL).
std::optional<std::optional<int>> TableOrderValue(const QString& text);

// SSJCSJ as typed: whole minutes 0..999999; blank is none.
std::optional<std::optional<int>> DurationMinutes(const QString& text);
