/*
 * Ties the filter dialog, the record filter and the grid together. ShowGridFilter runs the dialog
 * with a template store scoped to this module, form, grid, department and operator.
 * ApplyGridFilter installs a GridRecordFilter and its condition text on the grid, and
 * ClearGridFilter removes both. The lines last applied live in a child object of the grid, found
 * by object name, so the next dialog can start from them.
 */
#include "module/common/GridFilter/GridFilter.h"

#include "module/common/GridFilter/FilterConditionText.h"
#include "module/common/GridFilter/FilterTemplateStore.h"
#include "module/common/GridFilter/GridRecordFilter.h"
#include "module/common/GridFilter/UnitGridFilter.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalSeam.h"

#include <QObject>

#include <memory>

namespace {

// Keeps the lines of a grid's filter with the grid, so the dialog opens
// with them again.
class GridFilterMemory : public QObject {
public:
    // As a child of the grid it is destroyed with it; the object name is what memoryOf looks for.
    explicit GridFilterMemory(QObject* grid) : QObject(grid) { setObjectName(QStringLiteral("gridFilterMemory")); }
    FilterLines lines;
};

GridFilterMemory* memoryOf(const platform::ui::DataGrid& grid) {
    return grid.findChild<GridFilterMemory*>(QStringLiteral("gridFilterMemory"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void ShowGridFilter(QWidget& form, platform::ui::DataGrid& grid) {
    if (grid.dataSet() == nullptr) return;
    const SessionContext& session = Session();
    // Templates are keyed by the form's and the grid's object names, so renaming either component
    // means its stored templates are no longer found.
    FilterTemplateStore store(DLLDM().DBHis(),
                              {ModuleFileName(), form.objectName(), grid.objectName(), session.DepartmentId,
                               session.OperatorId});
    TfrmGridFilter dialog(grid, store);
    dialog.InitializeForm();
    platform::ui::execModal(dialog);
}

void ClearGridFilter(platform::ui::DataGrid& grid) {
    grid.clearRecordFilter();
    grid.setFilterText({});
    delete memoryOf(grid);
}

void ApplyGridFilter(platform::ui::DataGrid& grid, const FilterLines& lines) {
    if (lines.isEmpty() || grid.dataSet() == nullptr) {
        ClearGridFilter(grid);
        return;
    }
    // Shared so that every copy of the record-filter callback uses one filter, built once against
    // the data set present now.
    auto filter = std::make_shared<const GridRecordFilter>(lines, *grid.dataSet());
    grid.setRecordFilter([filter](const platform::db::CachedDataSet& dataSet, int row) {
        return filter->accepts(dataSet, row);
    });
    grid.setFilterText(FilterConditionText(lines));
    GridFilterMemory* memory = memoryOf(grid);
    if (memory == nullptr) memory = new GridFilterMemory(&grid);
    memory->lines = lines;
}

FilterLines GridFilterLines(const platform::ui::DataGrid& grid) {
    // A form may have switched the record filter off by itself.
    const GridFilterMemory* memory = memoryOf(grid);
    return memory != nullptr && grid.hasRecordFilter() ? memory->lines : FilterLines{};
}
