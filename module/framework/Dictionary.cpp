/*
 * Looks up the name of one entry in the BM_TYZD00 dictionary table by dictionary name and code
 * (both trimmed) and falls back to the trimmed defaultValue when the trimmed name comes back
 * empty.
 */
#include "module/framework/Dictionary.h"

#include "module/framework/DatabaseShortcuts.h"

QString GetDictionaryName(const QString& dictionaryName, const QString& code, const QString& defaultValue) {
    const QString name = QueryFirstValue(
                             QStringLiteral("select MC0000 from BM_TYZD00 where ZDMC00 = :ZDMC00 and BH0000 = :BH0000"),
                             QStringLiteral("ZDMC00"), dictionaryName.trimmed(), QStringLiteral("BH0000"),
                             code.trimmed())
                             .trimmed();
    // A missing row and a blank name both come back empty here, so either one gives the default.
    return name.isEmpty() ? defaultValue.trimmed() : name;
}
