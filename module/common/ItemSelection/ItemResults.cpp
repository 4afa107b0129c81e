/*
 * Turns the items a selection dialog confirmed into the text its callers receive: a comma list of
 * numbers, a tagged treatment answer, or a "treatments|charges" pair. TreatmentItemsText builds on
 * ItemNumbers, and TreatmentAndChargeText calls its callback once for each treatment entry to get
 * that entry's charge items.
 */
#include "module/common/ItemSelection/ItemResults.h"

#include "module/framework/XmlTags.h"

QString ItemNumbers(const TgtZLXMSRFInfoList& items) {
    QStringList numbers;
    for (const TgtZLXMSRFInfo& item : items) numbers << item.number;
    return numbers.join(QLatin1Char(','));
}

QString TreatmentItemsText(const TgtZLXMSRFInfoList& items) {
    // An empty answer is how a cancel reads, so no tags are written without items.
    if (items.empty()) return {};
    QString text = AppendTag({}, QStringLiteral("ZLXMID"), ItemNumbers(items));
    text = AppendTag(text, QStringLiteral("BWMC00"), items.front().bodySite);
    return AppendTag(text, QStringLiteral("BQZY00"), items.front().purpose);
}

QString TreatmentAndChargeText(const std::vector<PickedEntry>& entries,
                               const std::function<QStringList(const QString& treatmentItem)>& chargeItemsOf) {
    QStringList treatments;
    QStringList charges;
    for (const PickedEntry& entry : entries) {
        // Entries without a number are skipped and add nothing to either part.
        if (entry.number.isEmpty()) continue;
        if (entry.chargeItem) {
            charges << entry.number;
        } else {
            treatments << entry.number;
            charges << chargeItemsOf(entry.number);
        }
    }
    // A treatment entry whose callback returns nothing adds no charge number, so treatment entries
    // alone can still answer empty. Example: treatment 5 billed by 7 and 8, then charge 9, gives
    // "5|7,8,9".
    if (charges.isEmpty()) return {};
    // Example: a single charge entry 9 gives "0|9".
    const QString treatmentPart = treatments.isEmpty() ? QStringLiteral("0") : treatments.join(QLatin1Char(','));
    return treatmentPart + QLatin1Char('|') + charges.join(QLatin1Char(','));
}
