/*
 * Turns what the surgery forms' fields hold into the values the record stores; each function
 * stands alone and keeps no state. A blank field has its own meaning in each case: a blank masked
 * date is no request, a blank blood volume is 0 ml, and the other blank numbers give an empty
 * inner optional. The three whole-number readers share one digit check and differ only in their
 * upper bound.
 */
#include "module/surgery/SurgeryRecord/SurgeryValues.h"

#include <QRegularExpression>
#include <QTime>

// Empty text is blank as well, because the loop finds no other character to reject.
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

RequestedDate ParseRequestedDate(const QString& typed, bool dateOnly) {
    RequestedDate result;
    if (IsBlankDateTime(typed)) return result;
    result.requested = true;
    // The fields are read by position in the mask: the first 10 characters are the date. An
    // invalid QDate formats as an empty string, so dateText is empty whenever valid is false
    // because of the date.
    result.date = QDate::fromString(typed.left(10), QStringLiteral("yyyy-MM-dd"));
    result.valid = result.date.isValid();
    result.dateText = result.date.toString(QStringLiteral("yyyyMMdd"));
    if (!dateOnly) {
        // Characters 11 to 15 follow the space of the mask; a partly typed time such as "1_:3_"
        // fails here, clearing valid and leaving timeText empty.
        const QTime time = QTime::fromString(typed.mid(11, 5), QStringLiteral("HH:mm"));
        result.valid = result.valid && time.isValid();
        result.timeText = time.toString(QStringLiteral("HH:mm:ss"));
    }
    return result;
}

std::optional<qint64> BloodMillilitres(const QString& typed) {
    const QString text = typed.trimmed();
    // Blank is 0 here, unlike the whole-number readers below, which give no value for a blank
    // field.
    if (text.isEmpty()) return 0;
    bool ok = false;
    const qint64 ml = text.toLongLong(&ok);
    // toLongLong accepts a sign, so "-5" parses and is turned away only by the check; "5.0" and
    // "12ml" already fail ok.
    if (!ok || ml < 0) return std::nullopt;
    return ml;
}

QString StoredItemName(const QString& shown, bool descriptive) {
    QString name = shown;
    while (descriptive && name.startsWith(kDescriptiveItemMark)) name.remove(0, kDescriptiveItemMark.size());
    return name;
}

namespace {

// Blank gives an empty optional inside; a number outside [0, max] or
// anything else nothing.
std::optional<std::optional<int>> wholeNumber(const QString& text, int max) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::optional<int>();
    // At most nine digits keeps toInt from overflowing before the bound check; signs, inner blanks
    // and decimals do not match. For example, "10000" matches, but TableOrderValue then turns it
    // away because it exceeds 9999.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(trimmed).hasMatch()) return std::nullopt;
    const int value = trimmed.toInt();
    if (value > max) return std::nullopt;
    return std::optional<int>(value);
}

}  // namespace

std::optional<std::optional<int>> TableOrderValue(const QString& text) { return wholeNumber(text, 9999); }

std::optional<std::optional<int>> DurationMinutes(const QString& text) { return wholeNumber(text, 999999); }

std::optional<std::optional<int>> FluidMillilitres(const QString& text) { return wholeNumber(text, 99999999); }
