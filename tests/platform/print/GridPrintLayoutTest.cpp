/*
 * Tests laying out a data grid as printable pages. The fixture fills 70 items with `QTY` 1 to 70,
 * ordered by `QTY`, and shows three columns. The tests check that the printout follows the
 * screen's hidden and moved columns and its record filter. They also cover the title and header
 * lines, replacement lines, pagination with page footers, and the switch to a turned page or
 * narrowed columns for wide grids.
 */
#include "../ui/WidgetApplication.h"

#include "platform/db/CachedDataSet.h"
#include "platform/db/Database.h"
#include "platform/print/GridPrintLayout.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumns.h"

#include <gtest/gtest.h>

#include <memory>

namespace platform::print {
namespace {

class GridPrintLayoutTest : public ::testing::Test {
protected:
    GridPrintLayoutTest() : db(platform::db::Database::openSqlite(":memory:")), set(*db) {
        db->execute("create table ITEM (CODE varchar2(10), NAME varchar2(20), QTY number(5))");
        // Item `i` gets code `C<i>`, name `物品<i>` and quantity `i`.
        for (int i = 1; i <= 70; ++i)
            db->execute("insert into ITEM values (:c, :n, :q)",
                        {{"C", platform::db::Value("C" + std::to_string(i))},
                         {"N", platform::db::Value("物品" + std::to_string(i))}, {"Q", platform::db::Value(i)}});
        set.setSelectSql("select CODE, NAME, QTY from ITEM order by QTY");
        set.open();
        grid.setColumns({platform::ui::Column("CODE", "编码", 60).asReadOnly(), platform::ui::Column("NAME", "名称", 120),
                         platform::ui::Column("QTY", "数量", 50)});
        grid.setDataSet(&set);
    }

    // Members are built in declaration order, `db`, `set`, `applicationReady`, then `grid`; this
    // puts the application before the grid widget and the database before the data set that uses
    // it.
    std::unique_ptr<platform::db::Database> db;
    platform::db::CachedDataSet set;
    const bool applicationReady = (EnsureWidgetApplication(), true);  // before any widget
    platform::ui::DataGrid grid;
};

TEST_F(GridPrintLayoutTest, PrintsTheVisibleColumnsInScreenOrderWithTheShownRows) {
    // Hiding column 0 drops `CODE`, and moving `QTY` to the front makes `数量` the first header. The
    // even-quantity filter keeps 2, 4, …, 70, which is 35 rows.
    grid.setColumnVisible(0, false);
    grid.moveColumn(2, 0);
    grid.setRecordFilter([](const platform::db::CachedDataSet& data, int row) { return data.value(row, "QTY").asInt() % 2 == 0; });
    grid.setFilterText(QStringLiteral("数量为双数"));

    const PageDocument document = layoutDataGrid(grid, {QStringLiteral("物品清单"), QStringLiteral("2026-12-13 09:30")});
    ASSERT_EQ(document.pageCount(), 1);  // 35 rows
    EXPECT_EQ(document.pageSize, kA4Portrait);
    const QStringList texts = document.pages[0].texts();
    // The first texts are the title, the filter line, the print-time line, the first column
    // header, and then the first shown quantity, 2.
    EXPECT_EQ(texts.mid(0, 5), (QStringList{QStringLiteral("物品清单"), QStringLiteral("筛选：数量为双数"),
                                            QStringLiteral("打印时间：2026-12-13 09:30"), QStringLiteral("数量"),
                                            QStringLiteral("2")}));
    EXPECT_TRUE(texts.contains(QStringLiteral("名称")));
    EXPECT_TRUE(texts.contains(QStringLiteral("物品70")));
    EXPECT_FALSE(texts.contains(QStringLiteral("编码")));
    // `物品1` has an odd quantity, so it is filtered out.
    EXPECT_FALSE(texts.contains(QStringLiteral("物品1")));
    // The footer is the last text on the page.
    EXPECT_EQ(texts.last(), QStringLiteral("第1页 共1页"));
}

TEST_F(GridPrintLayoutTest, LinesWordedByTheFormStandInPlaceOfTheFilterAndThePrintTime) {
    grid.setFilterText(QStringLiteral("数量为双数"));
    // `leftLine` and `rightLine` take the places of the filter and print-time lines, so the filter
    // text set above does not appear.
    GridPrintOptions options{QStringLiteral("术后登记"), QStringLiteral("2026-12-13 09:30")};
    options.leftLine = QStringLiteral("查询日期:20261207 至 20261213");
    options.rightLine = QStringLiteral("制表日期:20261213");
    const QStringList texts = layoutDataGrid(grid, options).pages[0].texts();
    EXPECT_EQ(texts.mid(0, 3), (QStringList{QStringLiteral("术后登记"), QStringLiteral("查询日期:20261207 至 20261213"),
                                            QStringLiteral("制表日期:20261213")}));
}

TEST_F(GridPrintLayoutTest, LongListsRunOverPagesAndWideOnesTurnThePaper) {
    // All 70 unfiltered rows are more than one page holds. The last page's footer repeats the page
    // count as both page number and total, and every page repeats the `名称` header once.
    PageDocument document = layoutDataGrid(grid, {QStringLiteral("物品清单"), {}});
    ASSERT_GT(document.pageCount(), 1);
    EXPECT_EQ(document.pages.back().texts().last(),
              QStringLiteral("第%1页 共%1页").arg(document.pageCount()));
    EXPECT_TRUE(document.pages.back().texts().contains(QStringLiteral("物品70")));
    for (const Page& page : document.pages) EXPECT_EQ(page.texts().count(QStringLiteral("名称")), 1);

    // Widening `NAME` to 900 makes the layout turn the page to landscape. At 3000 the columns no
    // longer fit even then, so they are narrowed.
    grid.setColumnSize(1, 900);
    document = layoutDataGrid(grid, {QStringLiteral("物品清单"), {}});
    EXPECT_EQ(document.pageSize, kA4Portrait.transposed());
    grid.setColumnSize(1, 3000);
    document = layoutDataGrid(grid, {QStringLiteral("物品清单"), {}});
    // Narrowed to fit: the last column's right edge stays on the paper.
    double right = 0;
    // The rightmost end of any line item stands for the last column's right edge.
    for (const auto& item : document.pages[0].items)
        if (const auto* line = std::get_if<LineItem>(&item)) right = std::max(right, line->to.x());
    EXPECT_LE(right, document.pageSize.width());
}

}  // namespace
}  // namespace platform::print
