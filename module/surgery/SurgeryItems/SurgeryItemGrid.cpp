/*
 * Fills and reads the surgery item grids. Pick lists are set by rebuilding the grid's column
 * definitions, and a search choice is written into a row's name, grade and code cells. ItemOfRow
 * and KeepOnlyRows link the cached data set to SurgeryItem values through the row index kept in
 * gridRow.
 */
#include "module/surgery/SurgeryItems/SurgeryItemGrid.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/QueryFunctions.h"
#include "platform/db/CachedDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <set>

using platform::db::Value;

void FillGradePickList(platform::ui::DataGrid& grid) {
    FillPickList(grid, QStringLiteral("SSDJMC"), QStringLiteral("select ssdjmc from bm_ssdj00 order by ssdjbh"));
}

void FillPickList(platform::ui::DataGrid& grid, const QString& field, const QString& sql) {
    QStringList texts;
    for (auto rows = OpenNewQuery(sql); !rows->eof(); rows->next()) texts << rows->field(0).asQString();
    QList<platform::ui::GridColumnDef> columns;
    for (int column = 0; column < grid.columnCount(); ++column) columns << grid.columnDef(column);
    // The column definitions are collected, one pick list is changed, and the whole list is set
    // back. The field must be one of the grid's columns for columnOfField to give a usable index.
    columns[grid.columnOfField(field)].pickList = texts;
    grid.setColumns(columns);
}

void FillItemRowFromSearch(platform::ui::DataGrid& grid, int row, const TInputEditBDE& search) {
    grid.setValue(row, QStringLiteral("SSMC00"), Value(search.ChosenValue(QStringLiteral("ssmc00"))));
    grid.setValue(row, QStringLiteral("SSDJMC"), Value(search.ChosenValue(QStringLiteral("ssdjmc"))));
    // The code is converted from the chosen text, and a choice that is not a number gives 0.
    grid.setValue(row, QStringLiteral("SSBH00"), Value(search.ChosenValue(QStringLiteral("ssbh00")).toLongLong()));
}

SurgeryItem ItemOfRow(const platform::db::CachedDataSet& items, int row) {
    SurgeryItem item;
    // The quantity is not read from the row, so it stays at the default of 1.
    item.itemId = items.value(row, "ID0000").asInt();
    item.orderNumber = items.value(row, "YJDJH0").asInt();
    item.mainFlag = MainFlagOf(items.value(row, "SFZSMC").asQString());
    item.surgeryCode = items.value(row, "SSBH00").asInt();
    item.grade = items.value(row, "SSDJMC").asQString();
    item.name = items.value(row, "SSMC00").asQString();
    item.gridRow = row;
    return item;
}

void KeepOnlyRows(platform::ui::DataGrid& grid, platform::db::CachedDataSet& items,
                  const std::vector<SurgeryItem>& kept) {
    std::set<int> rows;
    for (const SurgeryItem& item : kept) rows.insert(item.gridRow);
    // Rows are deleted from the last one down, so the indices still to be visited, and the gridRow
    // values taken before any deletion, keep pointing at the same rows.
    for (int row = items.rowCount() - 1; row >= 0; --row)
        if (!rows.count(row)) items.deleteRow(row);
    grid.refresh();
}
