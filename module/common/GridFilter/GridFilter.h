#pragma once

#include "module/common/GridFilter/FilterLine.h"

class QWidget;
namespace platform::ui {
class DataGrid;
}

// The data filter of a grid, as the forms offer it from their tool bars.

// Opens "数据过滤设置" for grid on form (whose component name, with the
// grid's, keys the filter templates). A grid without a data set has nothing
// to filter: nothing is shown.
void ShowGridFilter(QWidget& form, platform::ui::DataGrid& grid);

// Switches the grid's filter off: every record shows again, the filter text
// and the remembered lines are cleared.
void ClearGridFilter(platform::ui::DataGrid& grid);

// Shows only the records the lines accept (GridRecordFilter) and sets the
// grid's filter text to their condition text. No lines: ClearGridFilter.
void ApplyGridFilter(platform::ui::DataGrid& grid, const FilterLines& lines);

// The lines of the grid's present filter; empty when it has none.
FilterLines GridFilterLines(const platform::ui::DataGrid& grid);
