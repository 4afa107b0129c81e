/*
 * Prints a data grid in the print preview, under a title with the server's time. Also adds a print
 * action to each grid of a form, so that its context menu offers this printing.
 */
#include "module/printing/GridPrinting.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/framework/ModuleGuard.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "platform/print/GridPrintLayout.h"
#include "platform/ui/DataGrid.h"

#include <QAction>

void PrintDataGrid(const platform::ui::DataGrid& grid, const QString& title) {
    PrintDataGrid(grid, title, {}, {});
}

void PrintDataGrid(const platform::ui::DataGrid& grid, const QString& title, const QString& leftLine,
                   const QString& rightLine) {
    platform::print::GridPrintOptions options;
    options.title = title;
    options.printedAt = ServerDateTime(QStringLiteral("yyyy-MM-dd HH24:MI"));
    options.leftLine = leftLine;
    options.rightLine = rightLine;
    // The grid is captured by reference, so the preview must not outlive it; the options are
    // copied, and the layout is built only when the preview calls the lambda.
    ShowPrintPreview([&grid, options] { return platform::print::layoutDataGrid(grid, options); });
}

void OfferGridPrinting(QWidget& form) {
    const QString name = QStringLiteral("actPrintGrid");
    for (platform::ui::DataGrid* grid : form.findChildren<platform::ui::DataGrid*>()) {
        // The named action marks a grid already handled, so repeating this step on the same form
        // adds no second entry.
        if (grid->findChild<QAction*>(name, Qt::FindDirectChildrenOnly)) continue;
        auto* print = new QAction(QStringLiteral("打印列表(&P)"), grid);
        print->setObjectName(name);
        grid->addAction(print);
        // With ActionsContextMenu, the grid's menu shows only its QActions and replaces any other
        // context menu.
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The form is captured by reference and its caption is read at each click, so the title is
        // the caption current at that moment.
        QObject::connect(print, &QAction::triggered, grid,
                         Guarded([grid, &form] { PrintDataGrid(*grid, form.windowTitle()); }));
    }
}
