#pragma once

#include "platform/print/PageDocument.h"

#include <QString>

namespace platform::ui {
class DataGrid;
}

namespace platform::print {

struct GridPrintOptions {
    QString title;      // printed centred above the list on every page
    QString printedAt;  // "打印时间：" + this, on every page; empty: left out
    // The two lines under the title in place of the grid's filter and
    // printedAt, where a form words them itself; empty: those.
    QString leftLine, rightLine;
};

// Lays out what a data grid shows as pages: its visible columns in their
// screen order with their captions and widths, its shown rows (the record
// filter applied) with the texts the grid shows, the filter text under the
// title, and "第n页 共m页" at the foot of each page. Pages are A4, turned to
// landscape when the columns are wider than a portrait page; columns wider
// than a landscape page are narrowed in proportion so that every column
// prints. The heading repeats on every page; an empty list gives one page.
PageDocument layoutDataGrid(const platform::ui::DataGrid& grid, const GridPrintOptions& options);

}  // namespace platform::print
