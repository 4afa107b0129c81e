#pragma once

#include <QString>

class QWidget;
namespace platform::ui {
class DataGrid;
}

// The older per-department column store of data grids (XT_ZDYLXS), kept per
// operator, department, login system, form and grid.

// Replaces the stored columns of the grid with its present ones, in screen
// order, and commits. On failure the error has been shown, nothing is
// written, and the answer is false.
bool SaveEhColumns(const platform::ui::DataGrid& grid, const QString& loginSystemName, const QString& formName);

// Gives every grid of the form that has stored columns their order, width
// and visibility; stored fields the grid no longer has are skipped. A grid
// whose columns cannot be read is reported and left as it was.
void LoadEhColumns(const QString& loginSystemName, QWidget& form);
