#pragma once

#include "module/framework/GridLayouts/GridLayoutItems.h"

#include <QString>

#include <vector>

namespace platform::db {
class Database;
}

// The valid layouts of (module file, operator, system) with their columns
// in band, band position, position order. Database errors pass to the caller.
std::vector<TgtBGSZMasterItem> ReadStoredLayouts(platform::db::Database& db, const QString& moduleFile,
                                                 int operatorId, const QString& systemCode);

// Inserts, updates or deletes the layout as its state says, columns
// included, and commits; on any error rolls back and rethrows. operatorId
// is recorded as the one who changed it.
void WriteStoredLayout(platform::db::Database& db, const TgtBGSZMasterItem& layout, int operatorId);
