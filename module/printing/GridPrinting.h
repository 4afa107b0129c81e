#pragma once

#include <QString>

namespace platform::ui {
class DataGrid;
}

// Prints any list the user sees: the grid's visible columns as shown
// (captions, widths, order) and its shown rows (filter applied), under title
// with the filter and the server's date and time, page numbers at the foot,
// in the print preview, from which it is printed or exported.
void PrintDataGrid(const platform::ui::DataGrid& grid, const QString& title);
