/*
 * Appends timestamped lines to daily log files under the host program folder, reading the time
 * once per call from a replaceable clock so the file name and the stamp come from the same moment.
 * WriteLogTo puts the file straight into the given folder, while WriteLogMonthly nests it under
 * Log, the given name and a yyyyMM folder. Both write UTF-8 with a newline and report a failed
 * write through an information dialog instead of a return value.
 */
#include "module/framework/Log/WriteLog.h"

#include "module/framework/HostProgramFolder.h"
#include "module/framework/MessageDialogs.h"

#include <QDir>
#include <QFile>

#include <utility>

namespace {

LogClock& logClock() {
    static LogClock current;
    return current;
}

// An empty std::function tests false, so a cleared clock falls back to the local time.
QDateTime now() { return logClock() ? logClock()() : QDateTime::currentDateTime(); }

// Folder names written for Windows ("Log\", "a\b") work here too.
QString toLocalFolder(const QString& name) { return QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')); }

// Appends line to fileName inside folder (created when missing); false when
// the folder or file cannot be written.
bool appendLine(const QString& folder, const QString& fileName, const QString& line) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) return false;
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    // A short write or a failed flush counts as failure; the file closes when it leaves scope.
    return file.write(bytes) == bytes.size() && file.flush();
}

QString dayFileName(const QDateTime& time) { return time.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"); }

QString timeOfDay(const QDateTime& time) { return time.toString(QStringLiteral("hh:mm:ss:zzz")); }

}  // namespace

void WriteLog(const QString& text) { WriteLogTo(text, {}); }

void WriteLogTo(const QString& text, const QString& folderName) {
    const QDateTime time = now();
    // A name such as "a\b" becomes "a/b"; QDir::filePath keeps an absolute name as it is,
    // otherwise it is placed under the host folder.
    const QString folder = folderName.isEmpty() ? QStringLiteral("Log") : toLocalFolder(folderName);
    const QString line = QStringLiteral("/*") + timeOfDay(time) + QStringLiteral(" */  ") + text;
    if (!appendLine(QDir(HostProgramFolder()).filePath(folder), dayFileName(time), line))
        ShowInfo(QStringLiteral("写入日志错误"));
}

void WriteLogMonthly(const QString& folderName, const QString& text) {
    const QDateTime time = now();
    // With an empty or slash-ended folderName the path holds a doubled slash, which cleanPath
    // below collapses.
    const QString folder = QStringLiteral("Log/") + toLocalFolder(folderName) + QLatin1Char('/') +
                           time.toString(QStringLiteral("yyyyMM"));
    const QString line = timeOfDay(time) + QStringLiteral("  ") + text;
    if (!appendLine(QDir(HostProgramFolder()).filePath(QDir::cleanPath(folder)), dayFileName(time), line))
        ShowInfo(QStringLiteral("写入日志信息错误"));
}

// Returns the previous clock so a test can put it back.
LogClock SetLogClock(LogClock replacement) { return std::exchange(logClock(), std::move(replacement)); }
