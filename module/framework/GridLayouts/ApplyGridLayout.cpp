/*
 * Applies a stored grid layout (visibility, width, position, and band for banded grids) to a
 * DataGrid, and decides which stored kind a grid counts as. Stored columns are matched by field
 * name; unmatched ones are dropped. Placed columns are inserted into the remaining columns at
 * their stored positions, and the grid is then rearranged. For banded grids the merge happens
 * within each band, after which only the bands holding visible columns are shown.
 */
#include "module/framework/GridLayouts/ApplyGridLayout.h"

#include "module/framework/FormPreparation.h"
#include "platform/ui/DataGrid.h"

#include <QWidget>

#include <algorithm>
#include <map>

using platform::ui::DataGrid;

namespace {

struct Placement {
    int column;
    int position;
};

// Inserts the placed columns into the others at their positions, lowest
// position first, so each lands where it was stored.
QList<int> mergeOrder(QList<int> others, std::vector<Placement> placed) {
    // Stable sort keeps stored order among equal positions.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placement& a, const Placement& b) { return a.position < b.position; });
    // Positions are clamped into range, so a stored position past the end appends. Example: others
    // [A,B,C], X at 1 and Y at 0: Y goes in first, giving [Y,A,B,C], then X, giving [Y,X,A,B,C].
    for (const Placement& p : placed) others.insert(std::clamp(p.position, 0, static_cast<int>(others.size())), p.column);
    return others;
}

void arrange(DataGrid& grid, const QList<int>& order) {
    // Columns are moved one by one to positions 0, 1, 2 and so on in the merged order.
    for (int position = 0; position < order.size(); ++position) grid.moveColumn(order[position], position);
}

}  // namespace

StoredGridKind StoredKindOf(const DataGrid& grid) {
    const QString kind = grid.gridKind();
    if (kind == QStringLiteral("DBGridEh")) return StoredGridKind::DataGridEh;
    if (kind == QStringLiteral("cxBanded")) return StoredGridKind::BandedTableView;
    if (kind == QStringLiteral("DBGrid")) return StoredGridKind::None;
    // Any kind not named here, blank included, counts as a plain table view.
    return StoredGridKind::TableView;
}

QString FormComponentName(const QWidget& form) {
    if (!form.objectName().isEmpty()) return form.objectName();
    const QString className = ClassNameOf(form);
    // "TFormA" gives "FormA"; a class name without a leading "T" stays whole.
    return className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
}

void ApplyLayoutToGrid(const TgtBGSZMasterItem& layout, DataGrid& grid) {
    const bool banded = StoredKindOf(grid) == StoredGridKind::BandedTableView;
    // Repaints are held back during the many column moves and resumed at the end.
    grid.setUpdatesEnabled(false);
    std::vector<Placement> placed;
    for (const TgtBGSZDetailItem& stored : layout.Columns) {
        const int column = grid.columnOfField(stored.CLFDNM);
        if (column < 0) continue;
        // Only "1" shows a column; any other stored value hides it.
        grid.setColumnVisible(column, stored.SFXS00 == QStringLiteral("1"));
        grid.setColumnSize(column, stored.CLWDTH);
        if (banded) grid.setColumnBand(column, stored.BDINDX);
        // A banded grid's stored position is taken within the band (BDCLDX); other grids use the
        // overall position (CLINDX).
        placed.push_back({column, banded ? stored.BDCLDX : stored.CLINDX});
    }
    const QList<int> screen = grid.columnsInScreenOrder();
    const auto isPlaced = [&placed](int column) {
        return std::any_of(placed.begin(), placed.end(), [column](const Placement& p) { return p.column == column; });
    };
    if (!banded) {
        QList<int> others;
        for (int column : screen)
            if (!isPlaced(column)) others.append(column);
        arrange(grid, mergeOrder(others, placed));
    } else {
        // Columns stay grouped by band, bands in their order; the stored
        // position counts within the band.
        std::map<int, std::pair<QList<int>, std::vector<Placement>>> bands;
        for (int column : screen)
            if (!isPlaced(column)) bands[grid.columnBand(column)].first.append(column);
        for (const Placement& p : placed) bands[grid.columnBand(p.column)].second.push_back(p);
        QList<int> order;
        for (auto& [band, members] : bands) order += mergeOrder(members.first, members.second);
        arrange(grid, order);
        ShowBandsOfVisibleColumns(grid);
    }
    grid.setUpdatesEnabled(true);
}

void ShowBandsOfVisibleColumns(DataGrid& grid) {
    // All bands start hidden; only those reached from a visible column are shown again.
    for (int band = 0; band < grid.bandCount(); ++band) grid.setBandVisible(band, false);
    for (int column = 0; column < grid.columnCount(); ++column) {
        if (!grid.isColumnVisible(column)) continue;
        // A shown band needs every band above it shown too, the first band
        // (index 0) included, or its columns would not appear.
        int steps = grid.bandCount();
        for (int band = grid.columnBand(column); band >= 0 && band < grid.bandCount() && steps-- > 0;
             band = grid.band(band).parentBand)
            grid.setBandVisible(band, true);
    }
}
