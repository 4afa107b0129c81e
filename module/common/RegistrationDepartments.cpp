/*
 * Splits the setting at '|' and its list at ',', trimming each part: "101, 102|0" gives 101 and
 * 102, while "0", an empty list or the flag "1" give none.
 */
#include "module/common/RegistrationDepartments.h"

QStringList RegistrationDepartments(const QString& setting) {
    const QStringList parts = setting.split(QLatin1Char('|'));
    const QString list = parts.value(0).trimmed();
    const QString flag = parts.value(1).trimmed();
    if (list.isEmpty() || list == QLatin1String("0") || flag == QLatin1String("1")) return {};
    QStringList departments;
    for (const QString& department : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        departments << department.trimmed();
    return departments;
}
