/*
 * Converts between QDate/QTime and the fixed-width texts the columns store, and formats those
 * texts for display.
 */
#include "module/common/DateUtilities.h"

#include "module/framework/ProcessFormats.h"

QString DateToYmd(const QDate& date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QString TimeToHms(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

// Positions are fixed: "20261203" gives "2026", "12" and "03". A shorter text gives shorter or
// empty parts rather than an error.
QString FormatYmd(const QString& yyyymmdd, const QString& separator) {
    const QString year = yyyymmdd.mid(0, 4);
    const QString month = yyyymmdd.mid(4, 2);
    const QString day = yyyymmdd.mid(6, 2);
    if (separator == QLatin1String("-")) return year + QLatin1Char('-') + month + QLatin1Char('-') + day;
    return year + QStringLiteral("年") + month + QStringLiteral("月") + day + QStringLiteral("日");
}

QString PreviousMonthText(bool useDateSeparator, const QDate& date) {
    // The separator of "yyyy-MM-dd": the character after the year.
    const QChar separator = useDateSeparator ? QLatin1Char(kDateFormat[4]) : QLatin1Char('-');
    // addMonths(-1) from January goes to December of the year before, so 2026-01-15 gives
    // "2025-12".
    const QDate previous = date.addMonths(-1);
    return QString::number(previous.year()) + separator + QStringLiteral("%1").arg(previous.month(), 2, 10, QLatin1Char('0'));
}

QDateTime YmdToDate(const QString& text) {
    // A blank text gives the current time of day, not midnight, unlike a valid date.
    if (text.trimmed().isEmpty()) return QDateTime::currentDateTime();
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}
