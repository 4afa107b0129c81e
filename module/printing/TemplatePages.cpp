/*
 * Turns a loaded template and its sheets into a page document. BuildTemplatePages sizes the page
 * and splits each sheet's grid rows into pages of RowsPerGridPage rows. It lets the callback set
 * each page's print values, then has one SheetPainter draw that page. SheetPainter adds the grid
 * first, then labels, field boxes, dates and lines, and reads boxes against the master row and
 * then the page's first grid row. Its own VariableContext copy carries the page number, page count
 * and print values, and each draw overwrites them before any text is evaluated.
 */
#include "module/printing/TemplatePages.h"

#include "module/printing/FieldExpression.h"
#include "module/printing/TemplateLoading.h"
#include "platform/ui/BgrColor.h"

#include <algorithm>
#include <optional>

namespace {

using platform::db::ResultRows;
using platform::print::OnPaper;
using platform::print::OnScreen;
using platform::print::Page;
using platform::print::TextStyle;

// Fallbacks when the grid stores no positive heading height, or when no row height can be derived
// from the box.
constexpr int kDefaultHeadingHeight = 24;
constexpr int kDefaultRowHeight = 22;

// Colours are stored as BGR integers. Anything outside 0..0xFFFFFF, such as -1, counts as no
// colour, so callers fall back to black or the line colour, or skip the fill.
std::optional<QColor> storedColor(int bgr) {
    if (bgr < 0 || bgr > 0xFFFFFF) return std::nullopt;
    return platform::ui::colorFromBgr(bgr);
}

// Bit mask of where an item appears; with both flags false the item is added but targets nothing.
unsigned targets(bool onScreen, bool onPaper) { return (onScreen ? OnScreen : 0u) | (onPaper ? OnPaper : 0u); }

// The designer's alignment order: 0 left, 1 right, 2 centre.
Qt::Alignment horizontal(int code) {
    switch (code) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// The designer's layout order: 0 top, 1 centre, 2 bottom.
Qt::Alignment vertical(int code) {
    switch (code) {
    case 1: return Qt::AlignVCenter;
    case 2: return Qt::AlignBottom;
    default: return Qt::AlignTop;
    }
}

// A size of 0 or less gives 9 points. The style string's first character '1' means bold and its
// second '1' means italic, so "01" gives italic only and "" gives neither. A missing colour gives
// black.
TextStyle textStyle(const TemplateFont& font, Qt::Alignment alignment) {
    TextStyle style;
    style.fontName = font.name.trimmed();
    style.pointSize = font.size > 0 ? font.size : 9;
    style.bold = font.style.startsWith(QLatin1Char('1'));
    style.italic = font.style.size() > 1 && font.style[1] == QLatin1Char('1');
    style.color = storedColor(font.color).value_or(Qt::black);
    style.alignment = alignment;
    return style;
}

// Reads eight characters as yyyyMMdd, else the first ten as yyyy-MM-dd, so a timestamp with a time
// part still parses. Text that is neither comes back untouched (not trimmed).
QString dateText(const QString& value, const QString& format) {
    const QString text = value.trimmed();
    QDate date;
    if (text.size() == 8) date = QDate::fromString(text, QStringLiteral("yyyyMMdd"));
    if (!date.isValid() && text.size() >= 10) date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? date.toString(format) : value;
}

// A grid cell's text in the column's data type: "1" a number with F_ColDataName
// decimals, "2" a date in the Qt format F_ColDataName (default yyyy-MM-dd).
QString columnText(const TxxGridCol& column, const QString& value) {
    // With dataName "2", the value " 3.14159" gives "3.14". Decimals are capped at 10. A value
    // that is not a number, or a dataName that is not a whole number of 0 or more, leaves the text
    // as it was.
    if (column.dataType == QLatin1String("1")) {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        bool hasDecimals = false;
        const int decimals = column.dataName.toInt(&hasDecimals);
        if (ok && hasDecimals && decimals >= 0) return QString::number(number, 'f', std::min(decimals, 10));
        return value;
    }
    if (column.dataType == QLatin1String("2"))
        return dateText(value, column.dataName.isEmpty() ? QStringLiteral("yyyy-MM-dd") : column.dataName);
    return value;
}

// Empty when there are no rows or columns, when the row is out of range (including the -1 used for
// no master row or no grid row), or when the column is absent. Callers use the empty result to
// fall through to the next source.
std::optional<QString> rowColumn(const ResultRows* rows, int row, const QString& name) {
    if (rows == nullptr || !rows->columns || row < 0 || row >= rows->rowCount) return std::nullopt;
    const int index = rows->columns->indexOf(name.toStdString());
    if (index < 0) return std::nullopt;
    return rows->at(row, index).asQString();
}

// Holds a reference to the definition, which must outlive the painter. Each draw rebuilds page_
// and updates the copied variables, so one painter serves every page in turn.
class SheetPainter {
public:
    SheetPainter(const TemplateDefinition& definition, const VariableContext& variables)
        : t_(definition), variables_(variables) {}

    // Page number, page count and print values are set before anything is drawn, so XT_PAGE,
    // XT_TOTALPAGE and DY_n read this page's values.
    Page draw(const TemplateSheet& sheet, const TemplatePageInfo& info, int firstRow, int rowsPerPage) {
        page_ = Page();
        variables_.pageNumber = info.pageInSheet;
        variables_.totalPages = info.pagesInSheet;
        variables_.printValues = info.printValues;
        const ResultRows* details = sheet.details.columns ? &sheet.details : nullptr;
        // When firstRow lies past the last grid row, firstDetail is -1 and boxes see only the
        // master row.
        const int firstDetail = details && firstRow < details->rowCount ? firstRow : -1;
        // Boxes read the master row, then the page's first grid row.
        FieldSource boxes = source([&sheet, details, firstDetail](const QString& name) {
            if (auto value = rowColumn(sheet.master.get(), sheet.masterRow, name)) return value;
            return rowColumn(details, firstDetail, name);
        });
        // The grid goes in first, ahead of labels, edits, dates and lines, in the page's item
        // order.
        drawGrid(details, firstRow, rowsPerPage);
        drawLabels(boxes);
        drawEdits(boxes);
        drawDates(boxes);
        drawLines();
        // page_ is moved out; the next draw starts again from an empty Page.
        return std::move(page_);
    }

private:
    // Adds the template-variable and print-value lookups to a column lookup. The lambdas capture
    // this, so a FieldSource must not outlive the painter. Print values are numbered 1 to 5; any
    // other number gives an empty string.
    template <class Lookup>
    FieldSource source(Lookup lookup) const {
        FieldSource s;
        s.column = lookup;
        s.variable = [this](const QString& name) { return TemplateVariableValue(name, variables_); };
        s.printValue = [this](int n) {
            return n >= 1 && n <= 5 ? variables_.printValues[static_cast<std::size_t>(n - 1)] : QString();
        };
        return s;
    }

    // Dispersal applies only to single-line labels, and clipping only to multi-line ones.
    void drawLabels(const FieldSource& boxes) {
        for (const TxxLabel& l : t_.labels) {
            TextStyle style = textStyle(l.font, horizontal(l.hAlign) | vertical(l.vAlign));
            style.wrap = l.multiLine;
            style.disperse = l.disperse && !l.multiLine;
            style.clip = l.multiLine;
            // A blank field shows the caption alone. Otherwise the caption is a prefix to the
            // evaluated field, for example caption "Name: " followed by the value.
            const QString text = l.field.trimmed().isEmpty() ? l.caption
                                                             : l.caption + EvaluateFieldExpression(l.field, boxes);
            page_.addText(l.box, text, style, targets(l.visual, l.print));
        }
    }

    void drawEdits(const FieldSource& boxes) {
        for (const TxxEdit& e : t_.edits) {
            TextStyle style = textStyle(e.font, horizontal(e.hAlign) | vertical(e.vAlign));
            style.disperse = e.disperse;
            page_.addText(e.box, EvaluateFieldExpression(e.field, boxes), style, targets(e.visual, e.print));
        }
    }

    void drawDates(const FieldSource& boxes) {
        const QString format = QStringLiteral("yyyy年MM月dd日");
        for (const TxxDate& d : t_.dates) {
            // With no field, today's date from variables_.now is shown. A field value dateText
            // cannot parse is shown as it came.
            const QString value = d.field.trimmed().isEmpty() ? variables_.now.date().toString(format)
                                                              : dateText(EvaluateFieldExpression(d.field, boxes), format);
            page_.addText(d.box, value, textStyle(d.font, Qt::AlignLeft | Qt::AlignVCenter), targets(d.visual, d.print));
        }
    }

    void drawLines() {
        for (const TxxLine& l : t_.lines) {
            const QPointF from(l.left, l.top);
            // Direction "1" runs down from (left, top) by length; any other value runs right. The
            // width is at least 1 even when the stored thickness is 0 or negative.
            const QPointF to = l.direction == QLatin1String("1") ? QPointF(l.left, l.top + l.length)
                                                                 : QPointF(l.left + l.length, l.top);
            page_.addLine(from, to, storedColor(l.color).value_or(Qt::black), std::max(1, l.thickness),
                          targets(l.visual, l.print));
        }
    }

    // firstColumn and lastColumn are inclusive indexes into the visible columns; rowSpan counts
    // heading rows downward from row.
    struct HeadingCell {
        int firstColumn;
        int lastColumn;
        int row;
        int rowSpan;
        QString text;
    };

    // Heading cells row by row: group lines shared by neighbouring columns
    // merge; a column's last caption line reaches down to the last heading row.
    static std::vector<HeadingCell> headingCells(const std::vector<QStringList>& captions, int headingRows) {
        std::vector<HeadingCell> cells;
        const auto depth = [&](std::size_t c) { return std::min<int>(int(captions[c].size()), headingRows); };
        // Example with captions "A|x", "A|y", "B" and 2 heading rows. Row 0 gives A over columns
        // 0..1 with span 1, and B over column 2 with span 2 (its last line). Row 1 gives x over
        // column 0 and y over column 1; column 2 is skipped because B already reaches down.
        for (int row = 0; row < headingRows; ++row) {
            for (std::size_t c = 0; c < captions.size(); ++c) {
                // A column with fewer caption lines than this row was already covered by its leaf
                // cell spanning down.
                if (row >= depth(c)) continue;
                const bool leaf = row == depth(c) - 1;
                std::size_t last = c;
                // Only a non-leaf line merges, and only with neighbours that also have a non-leaf
                // line at this row and identical lines up to it. A leaf always stays in its own
                // column.
                if (!leaf)
                    while (last + 1 < captions.size() && row < depth(last + 1) - 1 &&
                           captions[last + 1].mid(0, row + 1) == captions[c].mid(0, row + 1))
                        ++last;
                cells.push_back({int(c), int(last), row, leaf ? headingRows - row : 1, captions[c][row]});
                // Jumps past the merged columns; the loop's ++c moves to the first unmerged one.
                c = last;
            }
        }
        return cells;
    }

    void drawGrid(const ResultRows* details, int firstRow, int rowsPerPage) {
        const TxxGrid* grid = t_.dataGrid();
        if (grid == nullptr) return;
        std::vector<const TxxGridCol*> columns;
        std::vector<double> lefts;
        double x = grid->box.left();
        // Columns neither visual nor printed take no width. Negative widths count as 0. lefts ends
        // with one more entry than columns, the grid's right edge.
        for (const TxxGridCol& c : grid->columns) {
            if (!c.visual && !c.print) continue;
            columns.push_back(&c);
            lefts.push_back(x);
            x += std::max(0, c.width);
        }
        lefts.push_back(x);
        const double left = grid->box.left();
        const double right = x;
        const int headingRows = std::max(0, grid->fixRows);
        const double headingHeight = grid->fixHeight > 0 ? grid->fixHeight : kDefaultHeadingHeight;
        double rowHeight = grid->detailHeight;
        // Without a stored row height, the room below the headings is shared evenly. A 500-high
        // box with 2 heading rows of 24 leaves 452, which gives 22.6 per row at 20 rows per page.
        if (rowHeight <= 0) {
            const double room = grid->box.height() - headingRows * headingHeight;
            rowHeight = room > 0 ? room / rowsPerPage : kDefaultRowHeight;
        }
        const double top = grid->box.top();
        const double bodyTop = top + headingRows * headingHeight;
        // Rows left from firstRow, clamped to 0..rowsPerPage. With 45 rows, the page starting at
        // row 40 draws 5.
        const int dataRows = details ? std::clamp(details->rowCount - firstRow, 0, rowsPerPage) : 0;
        // With F_FillAll the rules run to the page's last row even when fewer data rows remain.
        const int ruledRows = grid->fillAll ? rowsPerPage : dataRows;
        const double bottom = bodyTop + ruledRows * rowHeight;
        const QColor lineColor = storedColor(grid->lineColor).value_or(Qt::black);
        // Every grid item shows on screen by the grid's F_Visual alone; the print flags decide
        // only the paper target.
        const bool screen = grid->visual;
        const unsigned vLines = targets(screen, grid->printVLine);
        const unsigned hLines = targets(screen, grid->printHLine);

        // Colours first, then texts, then the rules over them.
        if (const auto fill = storedColor(grid->fixColor); fill && headingRows > 0)
            page_.addFill({left, top, right - left, bodyTop - top}, *fill,
                          targets(screen, grid->printColor && grid->printHeader));
        if (const auto fill = storedColor(grid->detailColor); fill && dataRows > 0)
            page_.addFill({left, bodyTop, right - left, dataRows * rowHeight}, *fill,
                          targets(screen, grid->printColor && grid->printDetail));

        std::vector<QStringList> captions;
        for (const TxxGridCol* c : columns) captions.push_back(c->caption.split(QLatin1Char('|')));
        TextStyle headingStyle = textStyle(grid->headingFont, Qt::AlignCenter);
        headingStyle.wrap = true;
        // A merged cell goes on paper when any of its columns prints. On screen it follows the
        // first column's F_Visual. The text is inset by the grid's interval on both sides.
        for (const HeadingCell& cell : headingCells(captions, headingRows)) {
            const QRectF box(lefts[std::size_t(cell.firstColumn)], top + cell.row * headingHeight,
                             lefts[std::size_t(cell.lastColumn) + 1] - lefts[std::size_t(cell.firstColumn)],
                             cell.rowSpan * headingHeight);
            bool printed = false;
            for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) printed = printed || columns[std::size_t(c)]->print;
            page_.addText(box.adjusted(grid->interval, 0, -grid->interval, 0), cell.text, headingStyle,
                          targets(screen && columns[std::size_t(cell.firstColumn)]->visual, grid->printHeader && printed));
            // Each cell adds only its bottom and right rules. The grid's top and left edges are
            // added once at the end.
            page_.addLine(box.bottomLeft(), box.bottomRight(), lineColor, 1, hLines);
            page_.addLine(box.topRight(), box.bottomRight(), lineColor, 1, vLines);
        }

        for (int r = 0; r < dataRows; ++r) {
            const int row = firstRow + r;
            // Grid cell expressions read only their own row, not the master row.
            const FieldSource cells = source([details, row](const QString& name) { return rowColumn(details, row, name); });
            const double y = bodyTop + r * rowHeight;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                TextStyle style = textStyle(grid->rowFont, horizontal(columns[c]->align) | Qt::AlignVCenter);
                style.wrap = true;
                const QRectF box(lefts[c] + grid->interval, y, lefts[c + 1] - lefts[c] - 2 * grid->interval, rowHeight);
                page_.addText(box, columnText(*columns[c], EvaluateFieldExpression(columns[c]->field, cells)), style,
                              targets(screen && columns[c]->visual, grid->printDetail && columns[c]->print));
            }
        }
        // One rule under each ruled row. The body's top edge comes from the heading cells'
        // bottoms, or from the top line when there are no heading rows.
        for (int r = 1; r <= ruledRows; ++r)
            page_.addLine({left, bodyTop + r * rowHeight}, {right, bodyTop + r * rowHeight}, lineColor, 1, hLines);
        // Vertical rules through the body start at lefts[1]; the left edge is added once below.
        if (ruledRows > 0)
            for (std::size_t c = 1; c < lefts.size(); ++c)
                page_.addLine({lefts[c], bodyTop}, {lefts[c], bottom}, lineColor, 1, vLines);
        page_.addLine({left, top}, {right, top}, lineColor, 1, hLines);
        page_.addLine({left, top}, {left, bottom}, lineColor, 1, vLines);
        // Any nonzero style adds the frame on both targets. A missing border colour falls back to
        // the rule colour.
        if (grid->borderStyle != 0)
            page_.addFrame({left, top, right - left, bottom - top},
                           storedColor(grid->borderColor).value_or(lineColor), 1, targets(screen, true));
    }

    const TemplateDefinition& t_;
    // A copy, so that setting the page counters never touches the caller's context.
    VariableContext variables_;
    Page page_;
};

}  // namespace

QSizeF TemplatePageSize(const TemplateHeader& header) {
    // A stored size is used only when both sides are positive; otherwise A4 portrait, turned to
    // landscape for orientation "1".
    if (header.width > 0 && header.height > 0) return QSizeF(header.width, header.height);
    const QSizeF a4 = platform::print::kA4Portrait;
    return header.orientation.trimmed() == QLatin1String("1") ? a4.transposed() : a4;
}

platform::print::PageDocument BuildTemplatePages(const TemplateDefinition& definition,
                                                 const std::vector<TemplateSheet>& sheets,
                                                 const VariableContext& variables,
                                                 const TemplatePageCallback& callback) {
    platform::print::PageDocument document;
    document.title = definition.header.name;
    document.pageSize = TemplatePageSize(definition.header);
    // Invalid stored colours leave the document's own defaults in place.
    if (const auto paper = storedColor(definition.header.color)) document.screenPaper = *paper;
    if (const auto border = storedColor(definition.header.borderColor)) document.screenBorder = *border;

    const TxxGrid* grid = definition.dataGrid();
    const int rowsPerPage = RowsPerGridPage(grid);
    SheetPainter painter(definition, variables);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const TemplateSheet& sheet = sheets[s];
        // Rows count only when the template has a data grid and the sheet's details have columns.
        const int rows = grid && sheet.details.columns ? sheet.details.rowCount : 0;
        // Rounds up, with at least one page: 45 rows at 20 per page gives 3 pages, and 0 rows
        // gives 1.
        const int pages = std::max(1, (rows + rowsPerPage - 1) / rowsPerPage);
        for (int p = 0; p < pages; ++p) {
            TemplatePageInfo info;
            info.sheet = &sheet;
            info.sheetIndex = int(s);
            info.pageInSheet = p + 1;
            info.pagesInSheet = pages;
            // The callback may fill info.printValues; draw copies them into the variables before
            // evaluating any text.
            if (callback) callback(info);
            document.pages.push_back(painter.draw(sheet, info, p * rowsPerPage, rowsPerPage));
        }
    }
    return document;
}
