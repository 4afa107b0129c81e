/*
 * Looks up a column of a stored layout by its field name, ignoring case, so callers can change
 * that column in place.
 */
#include "module/framework/GridLayouts/GridLayoutItems.h"

#include <algorithm>

// Gives the first match or null; the pointer holds only until Columns next grows.
TgtBGSZDetailItem* TgtBGSZMasterItem::FindColumn(const QString& field) {
    const auto it = std::find_if(Columns.begin(), Columns.end(), [&field](const TgtBGSZDetailItem& column) {
        return column.CLFDNM.compare(field, Qt::CaseInsensitive) == 0;
    });
    return it != Columns.end() ? &*it : nullptr;
}

const TgtBGSZDetailItem* TgtBGSZMasterItem::FindColumn(const QString& field) const {
    return const_cast<TgtBGSZMasterItem*>(this)->FindColumn(field);
}
