#include "module/surgery/Ssap/ScheduleValues.h"

#include <QRegularExpression>

namespace {

// Blank gives an empty optional inside; a number outside [0, max] or
// anything else nothing.
std::optional<std::optional<int>> wholeNumber(const QString& text, int max) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::optional<int>();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(trimmed).hasMatch()) return std::nullopt;
    const int value = trimmed.toInt();
    if (value > max) return std::nullopt;
    return std::optional<int>(value);
}

}  // namespace

bool IsBlankDateTime(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char('-') && c != QLatin1Char(':') && c != QLatin1Char('_') && !c.isSpace()) return false;
    return true;
}

std::optional<QDateTime> ParseScheduledDateTime(const QString& text) {
    const QDateTime parsed = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!parsed.isValid()) return std::nullopt;
    return parsed;
}

std::optional<std::optional<int>> TableOrderValue(const QString& text) { return wholeNumber(text, 9999); }

std::optional<std::optional<int>> DurationMinutes(const QString& text) { return wholeNumber(text, 999999); }
