#include "module/printing/GridPrinting.h"

#include "module/framework/DatabaseShortcuts.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"
#include "platform/print/GridPrintLayout.h"

void PrintDataGrid(const platform::ui::DataGrid& grid, const QString& title) {
    platform::print::GridPrintOptions options;
    options.title = title;
    options.printedAt = ServerDateTime(QStringLiteral("yyyy-MM-dd HH24:MI"));
    ShowPrintPreview([&grid, options] { return platform::print::layoutDataGrid(grid, options); });
}
