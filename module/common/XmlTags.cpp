/*
 * Joins text only: tag and value go in exactly as given, with no escaping.
 */
#include "module/common/XmlTags.h"

QString AppendTag(const QString& xml, const QString& tag, const QString& value) {
    return xml + QLatin1Char('<') + tag + QLatin1Char('>') + value + QStringLiteral("</") + tag + QLatin1Char('>');
}
