#pragma once

class TInputEditBDE;
namespace platform::ui {
class DataGrid;
}

// The item grids of the surgery forms: a grade column (SSDJMC) that picks
// from the grade dictionary and a name column (SSMC00) filled by the surgery
// search.

// Gives the grid's SSDJMC column the names of bm_ssdj00, in grade order.
void FillGradePickList(platform::ui::DataGrid& grid);

// Writes the surgery chosen in search into row: name, grade and code.
void FillItemRowFromSearch(platform::ui::DataGrid& grid, int row, const TInputEditBDE& search);
