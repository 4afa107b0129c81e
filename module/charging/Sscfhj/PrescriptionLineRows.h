#pragma once

#include "module/charging/Sscfhj/PrescriptionDrugs.h"
#include "module/charging/Sscfhj/PrescriptionSaving.h"

#include <QList>
#include <QString>

namespace platform::db {
class CachedDataSet;
class Query;
}  // namespace platform::db

// The rows of the line editor (the columns of VW_SS_MZCFMX / VW_SS_YZYPSQ)
// as prescription lines and back. Without widgets.

// The name a line shows: "(备)" after an own-supplied drug, "(补)" after a
// supplementary entry.
QString ShownDrugName(const QString& name, bool ownSupplied, bool supplementary);
// The drug's name without what ShownDrugName added.
QString PlainDrugName(const QString& shown);

// The line of row; the usage code is looked up by name among usages. The
// stock and the narcotic flag are the caller's (they depend on the pharmacy).
PrescriptionLine LineOfRow(const platform::db::CachedDataSet& lines, int row, const QList<Choice>& usages);

// Writes the chosen drug into row: number, name, specification, units and
// price; a new row is preset as neither self-paid, own-supplied nor
// supplementary.
void FillRowWithDrug(platform::db::CachedDataSet& lines, int row, const PrescriptionDrug& drug);

// Shows the flags in the names of every row again (after they were loaded
// or a flag was changed).
void MarkDrugNames(platform::db::CachedDataSet& lines);

// The rows of a copied prescription (from, open on its lines): its lines as
// new ones (no line or order number, nothing to return), appended to into.
void CopyRowsAsNew(platform::db::Query& from, platform::db::CachedDataSet& into);
