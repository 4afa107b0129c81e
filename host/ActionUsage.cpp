/*
 * Counts how often each operator opened each action, held as integers in an INI file that
 * QSettings opens afresh on every call.
 */
#include "host/ActionUsage.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace host {

ActionUsage::ActionUsage(QString path) : path_(std::move(path)) {}

QString ActionUsage::key(int operatorId, const QString& action) const
{
    // Upper-casing lets "act_ss_sssq" and "ACT_SS_SSSQ" share one count; operator 7 gives
    // "operator7/ACT_SS_SSSQ", with the group becoming the INI section.
    return QStringLiteral("operator%1/%2").arg(operatorId).arg(action.toUpper());
}

void ActionUsage::recordOpened(int operatorId, const QString& action)
{
    QSettings settings(path_, QSettings::IniFormat);
    // The current count, 0 when the key is absent, is read through a second QSettings, then
    // written back plus one.
    settings.setValue(key(operatorId, action), timesOpened(operatorId, action) + 1);
}

int ActionUsage::timesOpened(int operatorId, const QString& action) const
{
    const QSettings settings(path_, QSettings::IniFormat);
    return settings.value(key(operatorId, action), 0).toInt();
}

QString ActionUsage::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("usage.ini"));
}

}  // namespace host
