#pragma once

#include "module/surgery/SurgeryItems/SurgeryItems.h"

#include <QString>

#include <vector>

class TInputEditBDE;
namespace platform::db {
class CachedDataSet;
}
namespace platform::ui {
class DataGrid;
}

// The item grids of the surgery forms: a grade column (SSDJMC) that picks
// from the grade dictionary and a name column (SSMC00) filled by the surgery
// search.

// Gives the grid's SSDJMC column the names of bm_ssdj00, in grade order.
void FillGradePickList(platform::ui::DataGrid& grid);

// Gives the grid's column of field the first column of the rows of sql
// (form-written, no user values), in the order read.
void FillPickList(platform::ui::DataGrid& grid, const QString& field, const QString& sql);

// Writes the surgery chosen in search into row: name, grade and code.
void FillItemRowFromSearch(platform::ui::DataGrid& grid, int row, const TInputEditBDE& search);

// The item of a row of an item grid's data (SFZSMC shows the main flag,
// SSMC00 the name); quantity 1.
SurgeryItem ItemOfRow(const platform::db::CachedDataSet& items, int row);

// Deletes from the grid's data the rows no item of kept comes from
// (SurgeryItem::gridRow): the rows a save's checks dropped leave the grid
// too, as the user is told.
void KeepOnlyRows(platform::ui::DataGrid& grid, platform::db::CachedDataSet& items,
                  const std::vector<SurgeryItem>& kept);
