/*
 * Saves and restores the columns of DataGrids to the XT_ZDYLXS table, keyed by operator,
 * department, login system, form name and grid name. SaveEhColumns replaces a grid's rows with one
 * row per column in screen order and commits. LoadEhColumns first reads which grids of the form
 * have rows stored, then reloads each matching child grid's order, width and visibility, reporting
 * a failure per grid and going on with the rest.
 */
#include "module/framework/GridLayouts/EhColumnStore.h"

#include "module/framework/GridLayouts/ApplyGridLayout.h"
#include "module/framework/MessageDialogs.h"
#include "module/framework/ModuleGuard.h"
#include "module/framework/ModuleState.h"
#include "module/framework/QueryFunctions.h"
#include "module/framework/UnitDLLDM.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QWidget>

#include <algorithm>
#include <exception>

using platform::db::Params;
using platform::db::Value;
using platform::ui::DataGrid;

namespace {

Params gridKey(const QString& loginSystemName, const QString& formName) {
    // Operator and department come from the current session; every statement binds this same key.
    return {{"YGBH00", Session().OperatorId},
            {"BMBH00", Session().DepartmentId},
            {"DLXTMC", Value(loginSystemName)},
            {"CTMC00", Value(formName)}};
}

const char* const kGridCondition = " where YGBH00=:YGBH00 and BMBH00=:BMBH00 and DLXTMC=:DLXTMC and CTMC00=:CTMC00";

void loadGrid(DataGrid& grid, platform::db::Query& rows) {
    const int frozen = grid.frozenColumnCount();
    // Frozen columns are released while columns move and restored afterwards.
    grid.setFrozenColumnCount(0);
    for (; !rows.eof(); rows.next()) {
        const int column = grid.columnOfField(rows.asString("FLDNME"));
        if (column < 0) continue;
        // Rows arrive ordered by LS0000, so each column moved to its stored position keeps the
        // ones placed before it in place.
        grid.moveColumn(column, static_cast<int>(rows.asInt("LS0000")));
        grid.setColumnSize(column, static_cast<int>(rows.asInt("WIDTH00")));
        // Only "N" hides; any other stored value shows the column.
        grid.setColumnVisible(column, rows.asString("SFXS00") != QStringLiteral("N"));
    }
    int visible = 0;
    for (int column = 0; column < grid.columnCount(); ++column) visible += grid.isColumnVisible(column) ? 1 : 0;
    // If fewer columns are visible than were frozen, freezing is turned off. Example: 3 frozen
    // with 2 visible gives 0.
    grid.setFrozenColumnCount(visible < frozen ? 0 : frozen);
}

}  // namespace

bool SaveEhColumns(const DataGrid& grid, const QString& loginSystemName, const QString& formName) {
    Params key = gridKey(loginSystemName, formName);
    key.emplace_back("DBGRIN", Value(grid.objectName()));
    try {
        // All stored rows of this grid are deleted first, so columns no longer in the grid leave
        // no stale rows.
        ExecSqlOrRollback(QStringLiteral("delete from XT_ZDYLXS") + QLatin1String(kGridCondition) +
                              QStringLiteral(" and DBGRIN=:DBGRIN"),
                          false, key);
        int position = 0;
        for (int column : grid.columnsInScreenOrder()) {
            Params row = key;
            // Positions are numbered 0, 1, 2 and so on in screen order, which loadGrid reads back
            // in LS0000 order.
            row.emplace_back("LS0000", position++);
            row.emplace_back("SFXS00", Value(grid.isColumnVisible(column) ? "Y" : "N"));
            row.emplace_back("FLDNME", Value(grid.columnDef(column).field));
            row.emplace_back("CPTNNE", Value(grid.columnCaption(column)));
            row.emplace_back("WIDTH00", grid.columnSize(column));
            ExecSqlOrRollback(QStringLiteral("insert into XT_ZDYLXS(YGBH00,BMBH00,DLXTMC,CTMC00,DBGRIN,LS0000,SFXS00,"
                                             "FLDNME,CPTNNE,WIDTH00) values(:YGBH00,:BMBH00,:DLXTMC,:CTMC00,:DBGRIN,"
                                             ":LS0000,:SFXS00,:FLDNME,:CPTNNE,:WIDTH00)"),
                              false, row);
        }
        ExecSqlOrRollback(QStringLiteral("Commit"), false);
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}

void LoadEhColumns(const QString& loginSystemName, QWidget& form) {
    const QString formName = FormComponentName(form);
    const Params key = gridKey(loginSystemName, formName);
    QStringList gridNames;
    try {
        platform::db::Query names(DLLDM().DBHis());
        names.setSql(std::string("select distinct DBGRIN from XT_ZDYLXS") + kGridCondition);
        for (const auto& [name, value] : key) names.setParam(name, value);
        for (names.open(); !names.eof(); names.next()) gridNames << names.asString("DBGRIN");
    } catch (const std::exception&) {
        // If the list of stored grids cannot be read, every grid keeps its design and no message
        // is shown.
        return;  // nothing stored can be read: every grid keeps its design
    }
    for (DataGrid* grid : form.findChildren<DataGrid*>()) {
        // Grid names match with case ignored; the stored spelling is what the row query binds.
        const auto stored = std::find_if(gridNames.cbegin(), gridNames.cend(), [grid](const QString& name) {
            return name.compare(grid->objectName(), Qt::CaseInsensitive) == 0;
        });
        if (stored == gridNames.cend()) continue;
        try {
            platform::db::Query rows(DLLDM().DBHis());
            rows.setSql(std::string("select * from XT_ZDYLXS") + kGridCondition + " and DBGRIN=:DBGRIN order by LS0000");
            for (const auto& [name, value] : key) rows.setParam(name, value);
            rows.setParam("DBGRIN", Value(*stored));
            rows.open();
            loadGrid(*grid, rows);
        } catch (const std::exception& error) {
            ShowInfoDetail(QStringLiteral("导入表格列设置发生错误，请点【选项】重新设置(表：") + grid->toolTip() +
                               QStringLiteral("_") + grid->objectName() + QStringLiteral(")"),
                           QString::fromUtf8(error.what()));
        }
    }
}
