/*
 * Builds and reads flat tags by plain string concatenation and search, with no escaping or
 * nesting.
 */
#include "module/framework/XmlTags.h"

QString AppendTag(const QString& xml, const QString& tag, const QString& value) {
    return xml + QLatin1Char('<') + tag + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
}

QString AppendUpperTag(const QString& xml, const QString& tag, const QString& value) {
    return AppendTag(xml, tag.toUpper(), value.trimmed());
}

QString GetTagValue(const QString& xml, const QString& tag) {
    const QString name = tag.trimmed();
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    // Only the first opening tag counts, and the closing tag is searched for after it; for " A "
    // in "<A>1</A>" the answer is "1".
    const int start = xml.indexOf(open);
    if (start < 0) return {};
    const int valueStart = start + open.size();
    const int end = xml.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), valueStart);
    if (end < 0) return {};
    const QString value = xml.mid(valueStart, end - valueStart);
    return value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ? QString() : value;
}

QString GetTagValueAnyCase(const QString& xml, const QString& tag) {
    // For "Name" this tries NAME, then name, then Name; an empty or null value under one spelling
    // moves on to the next.
    for (const QString& name : {tag.toUpper(), tag.toLower(), tag}) {
        const QString value = GetTagValue(xml, name);
        if (!value.isEmpty()) return value;
    }
    return {};
}
