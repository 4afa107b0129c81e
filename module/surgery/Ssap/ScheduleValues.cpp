/*
 * Tells a blank masked date field from a typed one and turns a typed one into a QDateTime. A text
 * can therefore be blank, invalid or a valid moment.
 */
#include "module/surgery/Ssap/ScheduleValues.h"

bool IsBlankDateTime(const QString& text) {
    // An empty text has no other characters, so it counts as blank.
    for (const QChar c : text)
        if (c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char('_') && !c.isSpace()) return false;
    return true;
}

std::optional<QDateTime> ParseScheduledDateTime(const QString& text) {
    // Uses the 24-hour HH. A mask still holding underscores, or a day past the month's end, fails
    // to parse.
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}
