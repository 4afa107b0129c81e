/*
 * Converts an old 15-character identity number to 18 characters by inserting the century and
 * computing the check character.
 */
#include "module/common/IdNumber.h"

#include "module/common/TextUtilities.h"

QString ConvertId15To18(const QString& id) {
    if (id.size() != 15) return {};
    const QString first17 = id.left(6) + QStringLiteral("19") + id.mid(6);
    if (!IsAllDigits(first17)) return {};
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i) sum += first17.at(i).digitValue() * kWeights[i];
    static const QString kCheckCharacters = QStringLiteral("10x98765432");
    // Example: a weighted sum of 24 gives 24 % 11 = 2, which selects the check character x.
    return first17 + kCheckCharacters.at(sum % 11);
}
