#pragma once

#include "platform/db/Database.h"

#include <QString>

// The item selection dialogs as the pricing forms open them. treePrefix
// narrows the categories (empty: all). extraCondition is SQL the calling
// form writes itself, appended with "and" to the item list's statement: it
// must never contain text a user typed; its values are bound parameters
// named in extraParams (e.g. "a.SFBZDJ=:SFBZDJ" with {"SFBZDJ", level}).
// Each answers an empty text when the user cancels.

// Items of mode "1" (charge items) or "0" (treatment items): the comma list
// of their numbers.
QString SelectChargeItems(const QString& mode, const QString& treePrefix, const QString& extraCondition,
                          const platform::db::Params& extraParams = {});

// Treatment items: <ZLXMID>numbers</ZLXMID> followed by the body site
// <BWMC00> and order purpose <BQZY00> of the first one.
QString SelectTreatmentItems(const QString& treePrefix, const QString& extraCondition,
                             const platform::db::Params& extraParams = {});

// A treatment item with materials (mode "0") or a charge item ("1"):
// "treatment numbers|charge numbers", the treatment part "0" when none.
QString SelectTreatmentItemsWithMaterials(const QString& mode, const QString& treePrefix, const QString& extraCondition,
                                          const platform::db::Params& extraParams = {});
