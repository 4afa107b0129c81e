#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// The workstation's diagnostic log, kept in folders beside the host
// program's executable. Each call appends one line to the day's file
// "yyyymmdd.log", creating missing folders; a file that cannot be written
// is reported in an information dialog.

// Appends "/*hh:mm:ss:zzz */  " + text to Log/yyyymmdd.log.
void WriteLog(const QString& text);

// The same line in the folder folderName beside the executable; an empty
// name means "Log".
void WriteLogTo(const QString& text, const QString& folderName);

// Appends "hh:mm:ss:zzz  " + text to Log/<folderName>/yyyymm/yyyymmdd.log.
void WriteLogMonthly(const QString& folderName, const QString& text);

// The clock the log stamps its lines with (tests fix it); an empty one means
// the local time. Answers the clock it replaces. The folders are found with
// HostProgramFolder().
using LogClock = std::function<QDateTime()>;
LogClock SetLogClock(LogClock clock);
