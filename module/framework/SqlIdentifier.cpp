/*
 * Splits the name at each '.' and accepts one or two parts, each of which must pass the identifier
 * check. "A..B" has three parts and "A." has an empty second part, so both fail.
 */
#include "module/framework/SqlIdentifier.h"

#include <QStringList>

namespace {

bool isSimpleIdentifier(const QString& part) {
    if (part.isEmpty() || part.size() > 30) return false;
    const auto asciiLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (!asciiLetter(part.front())) return false;
    for (const QChar c : part)
        if (!asciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$' && c != u'#') return false;
    return true;
}

}  // namespace

bool IsSqlIdentifier(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() > 2) return false;
    for (const QString& part : parts)
        if (!isSimpleIdentifier(part)) return false;
    return true;
}
