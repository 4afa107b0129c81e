#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What the item selection dialogs answer their callers, without widgets.

// A chosen item as the dialog keeps it.
struct TgtZLXMSRFInfo {
    QString name;
    QString price;
    QString number;    // ZLXMID of a treatment item, SFXMID of a charge item
    QString bodySite;  // BWMC00
    QString purpose;   // BQZY00
};
using TgtZLXMSRFInfoList = std::vector<TgtZLXMSRFInfo>;

// The comma list of the items' numbers, in order.
QString ItemNumbers(const TgtZLXMSRFInfoList& items);

// The treatment items' answer: the tag ZLXMID with the numbers, then BWMC00
// and BQZY00 of the first item. Empty without items (cancel).
QString TreatmentItemsText(const TgtZLXMSRFInfoList& items);

// An entry the materials dialog confirms: the focused item first, then every
// ticked material.
struct PickedEntry {
    QString number;
    bool chargeItem = false;  // kind '1'; kind '0' is a treatment item
};

// "treatment numbers|charge numbers", the treatment part "0" when there is
// none. A treatment item adds the charge items it is billed by
// (chargeItemsOf). Empty when no charge item results.
QString TreatmentAndChargeText(const std::vector<PickedEntry>& entries,
                               const std::function<QStringList(const QString& treatmentItem)>& chargeItemsOf);
