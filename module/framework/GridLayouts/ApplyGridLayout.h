#pragma once

#include "module/framework/GridLayouts/GridLayoutItems.h"

#include <QString>

class QWidget;
namespace platform::ui {
class DataGrid;
}

// The kind a grid is stored as, from its "gridKind"; None for grids whose
// layouts are not kept (plain data grids).
StoredGridKind StoredKindOf(const platform::ui::DataGrid& grid);

// The component name layouts know a form or frame by: its object name, or
// when it has none its class name without the leading "T".
QString FormComponentName(const QWidget& form);

// Gives the grid the stored visibility, width and position of every stored
// column whose field it still shows; other stored columns are ignored.
// Banded grids take band and position within the band, then the band rule.
void ApplyLayoutToGrid(const TgtBGSZMasterItem& layout, platform::ui::DataGrid& grid);

// Shows exactly the bands that hold a visible column, and the bands above them.
void ShowBandsOfVisibleColumns(platform::ui::DataGrid& grid);
