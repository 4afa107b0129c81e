#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and times as the hospital's columns hold them.

QString DateToYmd(const QDate& date);  // "YYYYMMDD"
QString TimeToHms(const QTime& time);  // "hh:mm:ss", two digits each

// A "YYYYMMDD" text for display: separator "-" gives "YYYY-MM-DD", any other
// "YYYY年MM月DD日".
QString FormatYmd(const QString& yyyymmdd, const QString& separator);

// Year and two-digit month of the month before date's ("2026-11" for any
// day of December 2026), joined by the process date format's separator when
// useDateSeparator, else by "-" (the same character with the module's
// date format "yyyy-MM-dd").
QString PreviousMonthText(bool useDateSeparator, const QDate& date);

// A "YYYYMMDD" text as that day at midnight; the current date and time for a
// blank text; an invalid QDateTime for a text that is not such a date.
QDateTime YmdToDate(const QString& text);
