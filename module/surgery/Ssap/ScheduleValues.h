#pragma once

#include "module/surgery/SurgeryRecord/SurgeryValues.h"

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
