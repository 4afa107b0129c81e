/*
 * Builds 18-character identity numbers: makeIdentityNumber joins a region code, a birth date and a
 * three-digit sequence, then appends the check character computed from those 17 characters.
 */
#include "schema/demo/IdentityNumber.h"

namespace schema::demo {

QString identityCheckCharacter(QStringView first17Digits) {
    static constexpr int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    if (first17Digits.size() != 17) return {};
    int sum = 0;
    for (int i = 0; i < 17; ++i) {
        const QChar c = first17Digits[i];
        if (c < u'0' || c > u'9') return {};
        sum += (c.unicode() - u'0') * weights[i];
    }
    // Seventeen ones give a weighted sum of 100, and 100 % 11 = 1 selects "0".
    return QString(QChar(u"10X98765432"[sum % 11]));
}

QString makeIdentityNumber(const QString& regionCode, const QDate& birthDate, int sequence) {
    const QString body = regionCode + birthDate.toString(QStringLiteral("yyyyMMdd"))
                         + QStringLiteral("%1").arg(sequence % 1000, 3, 10, QChar(u'0'));
    return body + identityCheckCharacter(body);
}

}  // namespace schema::demo
