/*
 * Turns what a DataGrid shows into a PageDocument. It collects the visible columns in screen order
 * and chooses portrait or landscape A4 from their total width, shrinking them in proportion if
 * even landscape is too narrow. It then emits one Page per block of rows with title, info lines,
 * heading, cell texts, grid lines and footer. Cell texts are the model's display data for rows 0
 * to shownRowCount - 1.
 */
#include "platform/print/GridPrintLayout.h"

#include "platform/ui/DataGrid.h"

#include <algorithm>
#include <cmath>

namespace platform::print {

namespace {

// Page units are 1/96 inch, so 38 units is about 10.05 mm.
constexpr double kMargin = 38;        // about 10 mm
constexpr double kTitleHeight = 34;
constexpr double kInfoHeight = 20;
constexpr double kHeadingHeight = 26;
constexpr double kRowHeight = 22;
constexpr double kFooterHeight = 24;
constexpr double kCellPadding = 3;
const QColor kLineColor(96, 96, 96);
const QColor kHeadingFill(232, 232, 232);

// column is the model column that the cell texts are read from.
struct PrintedColumn {
    int column;
    QString caption;
    double width;
};

std::vector<PrintedColumn> printedColumns(const platform::ui::DataGrid& grid) {
    std::vector<PrintedColumn> columns;
    for (const int column : grid.columnsInScreenOrder())
        if (grid.isColumnVisible(column))
            columns.push_back({column, grid.columnCaption(column), double(std::max(8, grid.columnSize(column)))});
    return columns;
}

double totalWidth(const std::vector<PrintedColumn>& columns) {
    double total = 0;
    for (const auto& c : columns) total += c.width;
    return total;
}

}  // namespace

PageDocument layoutDataGrid(const platform::ui::DataGrid& grid, const GridPrintOptions& options) {
    PageDocument document;
    document.title = options.title;
    std::vector<PrintedColumn> columns = printedColumns(grid);

    const double portraitRoom = kA4Portrait.width() - 2 * kMargin;
    // Portrait room is 794 - 76 = 718 units. A total of 720 already turns the page to landscape,
    // which has 1123 - 76 = 1047 units of room.
    const bool landscape = totalWidth(columns) > portraitRoom;
    document.pageSize = landscape ? kA4Portrait.transposed() : kA4Portrait;
    const double room = document.pageSize.width() - 2 * kMargin;
    // Columns totalling 1200 units in a 1047-unit room are each multiplied by 1047/1200, about
    // 0.87, so that together they fill the room exactly.
    if (const double total = totalWidth(columns); total > room)
        for (auto& c : columns) c.width = c.width * room / total;

    const QString filter = grid.filterText().trimmed();
    // An explicit option line wins. Otherwise the left line shows the filter and the right line
    // the print time, and each is left out when empty.
    const QString leftLine =
        !options.leftLine.isEmpty() ? options.leftLine : filter.isEmpty() ? QString() : QStringLiteral("筛选：") + filter;
    const QString rightLine = !options.rightLine.isEmpty() ? options.rightLine
                              : options.printedAt.isEmpty() ? QString()
                                                            : QStringLiteral("打印时间：") + options.printedAt;
    // The heading starts at 38 + 34 + 20 = 92 units and the body at 118.
    const double headingTop = kMargin + kTitleHeight + kInfoHeight;
    const double bodyTop = headingTop + kHeadingHeight;
    const double footerTop = document.pageSize.height() - kMargin - kFooterHeight;
    // In portrait footerTop is 1123 - 38 - 24 = 1061, and (1061 - 118) / 22 = 42.9 gives 42 rows a
    // page. In landscape (732 - 118) / 22 gives 27.
    const int rowsPerPage = std::max(1, int(std::floor((footerTop - bodyTop) / kRowHeight)));
    const int rowCount = grid.shownRowCount();
    // Ceiling division: 85 rows at 42 a page give 3 pages. Zero rows still give one page carrying
    // the heading alone.
    const int pageCount = std::max(1, (rowCount + rowsPerPage - 1) / rowsPerPage);
    const double left = kMargin;
    // right comes from the narrowed columns, so the grid lines end at the last column's edge
    // rather than the page's.
    const double right = left + totalWidth(columns);
    const QAbstractItemModel* model = grid.model();

    for (int pageIndex = 0; pageIndex < pageCount; ++pageIndex) {
        Page page;
        const double width = document.pageSize.width() - 2 * kMargin;
        page.addText({kMargin, kMargin, width, kTitleHeight}, options.title,
                     TextStyle::Of(14, true, Qt::AlignHCenter | Qt::AlignVCenter));
        if (!leftLine.isEmpty())
            page.addText({kMargin, kMargin + kTitleHeight, width * 0.65, kInfoHeight}, leftLine,
                         TextStyle::Of(9, false, Qt::AlignLeft | Qt::AlignVCenter));
        if (!rightLine.isEmpty())
            page.addText({kMargin + width * 0.65, kMargin + kTitleHeight, width * 0.35, kInfoHeight}, rightLine,
                         TextStyle::Of(9, false, Qt::AlignRight | Qt::AlignVCenter));

        const int firstRow = pageIndex * rowsPerPage;
        // On the last page this is the remainder, for example 85 - 84 = 1.
        const int rows = std::min(rowsPerPage, rowCount - firstRow);
        // bottom is where the vertical lines stop. It is the heading's lower edge when a page has
        // no rows.
        const double bottom = bodyTop + std::max(0, rows) * kRowHeight;
        page.addFill({left, headingTop, right - left, kHeadingHeight}, kHeadingFill);
        double x = left;
        for (const auto& c : columns) {
            page.addText({x + kCellPadding, headingTop, c.width - 2 * kCellPadding, kHeadingHeight}, c.caption,
                         TextStyle::Of(9, true, Qt::AlignCenter));
            for (int r = 0; r < rows; ++r) {
                // addText drops empty strings, so an empty cell adds no item.
                const QString text = model->data(model->index(firstRow + r, c.column)).toString();
                TextStyle cell = TextStyle::Of(9, false, Qt::AlignLeft | Qt::AlignVCenter);
                page.addText({x + kCellPadding, bodyTop + r * kRowHeight, c.width - 2 * kCellPadding, kRowHeight},
                             text, cell);
            }
            x += c.width;
            // Each column draws its own right border. The first column's left border is drawn
            // once, after the loop.
            page.addLine({x, headingTop}, {x, bottom}, kLineColor, 0.75);
        }
        page.addLine({left, headingTop}, {left, bottom}, kLineColor, 0.75);
        // Draws rows + 2 horizontal lines: r = 0 at the heading's top, r = 1 at the body's top,
        // and r = rows + 1 under the last row.
        for (int r = 0; r <= rows + 1; ++r) {
            const double y = r == 0 ? headingTop : bodyTop + (r - 1) * kRowHeight;
            page.addLine({left, y}, {right, y}, kLineColor, 0.75);
        }
        page.addText({kMargin, footerTop, width, kFooterHeight},
                     QStringLiteral("第%1页 共%2页").arg(pageIndex + 1).arg(pageCount),
                     TextStyle::Of(9, false, Qt::AlignHCenter | Qt::AlignVCenter));
        document.pages.push_back(std::move(page));
    }
    return document;
}

}  // namespace platform::print
