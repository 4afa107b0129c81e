/*
 * Converts dates, code picks and F_ComboStr designs of template query parameters into shown and
 * passed texts. Also chooses the first parameter date and a list parameter's statement.
 */
#include "module/printing/ParameterTexts.h"

ParameterTexts DateParameterTexts(const QDate& date) {
    return {date.toString(QStringLiteral("yyyy年MM月dd日")), date.toString(QStringLiteral("yyyyMMdd"))};
}

ParameterTexts DateTimeParameterTexts(const QDateTime& dateTime) {
    const QString time = dateTime.time().toString(QStringLiteral("HH:mm:ss"));
    const ParameterTexts date = DateParameterTexts(dateTime.date());
    // The passed value has no separator between date and time, while the time keeps its colons.
    return {date.display + QLatin1Char(' ') + time, date.value + time};
}

ParameterTexts CodePickerTexts(const QStringList& pickedRow) {
    // An empty row gives an empty display and "0"; a one-column row shows its column and gives
    // "0".
    if (pickedRow.size() < 2) return {pickedRow.value(0), QStringLiteral("0")};
    return {pickedRow[0], pickedRow[1]};
}

FixedList ParseFixedList(const QString& comboStr) {
    FixedList list;
    const qsizetype split = comboStr.indexOf(QLatin1String("||"));
    // "A|B||1" gives entries A and B with values 1 and B; an entry without a value stands for
    // itself.
    list.entries = (split < 0 ? comboStr : comboStr.left(split)).split(QLatin1Char('|'));
    const QStringList values =
        split < 0 ? QStringList() : comboStr.mid(split + 2).split(QLatin1Char('|'));
    for (qsizetype i = 0; i < list.entries.size(); ++i)
        list.values << (i < values.size() ? values[i] : list.entries[i]);
    return list;
}

CodePickerDesign ParseCodePicker(const QString& comboStr) {
    const QStringList parts = comboStr.split(QLatin1Char(','));
    // Missing parts stay empty; parts after the fifth are ignored.
    const auto part = [&parts](int i) { return parts.value(i).trimmed(); };
    return {part(0), part(1), part(2), part(3), part(4)};
}

QDate FirstParameterDate(const QDate& today, const QString& sysId, int tempId, const QString& yesterdayTemplates) {
    // Wrapping both sides in commas matches whole entries only: ",A1," occurs in ",B,A1," but not
    // in ",A12,".
    const QString listed = QLatin1Char(',') + yesterdayTemplates + QLatin1Char(',');
    const QString key = QLatin1Char(',') + sysId + QString::number(tempId) + QLatin1Char(',');
    return listed.contains(key) ? today.addDays(-1) : today;
}

QString ListStatement(const TSqlParam& param, const std::vector<TemplateNamedSql>& sqlLists) {
    const QString named = param.comboStr.trimmed();
    // Names are compared trimmed and without case, and the first match wins. When none matches,
    // the untrimmed F_ComboStr itself is the statement.
    for (const TemplateNamedSql& list : sqlLists)
        if (list.name.trimmed().compare(named, Qt::CaseInsensitive) == 0) return list.sql;
    return param.comboStr;
}
