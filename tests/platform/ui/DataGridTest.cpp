/*
 * Tests DataGrid, a table view bound to a CachedDataSet. Each test starts from an in-memory SQLite
 * table of three items, A, B and C, opened through the data set and shown under four columns. The
 * code column is read-only and the unit column has a two-entry pick list. Edits through the grid's
 * model land in the data set. Row numbers the grid reports stay data set rows even when filtering
 * or sorting changes what is shown, and shownRow maps a displayed position back to one. Further
 * tests cover layout kept over a refresh, column objects found by name, bands, keyboard activation
 * and fixed pick lists.
 */
#include "WidgetApplication.h"

#include "platform/db/CachedDataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridColumns.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace platform::ui {
namespace {

using platform::db::Value;
using platform::db::ValueType;

class DataGridTest : public ::testing::Test {
protected:
    // The data set is built on *db, which works because db is declared before set. The rows are
    // committed before the data set opens its select.
    DataGridTest() : db(platform::db::Database::openSqlite(":memory:")), set(*db) {
        db->execute("create table ITEM (CODE varchar2(10), NAME varchar2(20), QTY number(5), KIND varchar2(4))");
        db->execute("insert into ITEM values ('A', '甲', 1, '片')");
        db->execute("insert into ITEM values ('B', '乙', 2, '支')");
        db->execute("insert into ITEM values ('C', '丙', 3, '瓶')");
        db->commit();
        set.setSelectSql("select CODE, NAME, QTY, KIND from ITEM order by CODE");
        set.open();
        // withName gives each column an object name that findChild can look up later.
        grid.setColumns({Column("CODE", "编码", 60).asReadOnly().withName("colCode"),
                         Column("NAME", "名称", 120).withName("colName"), Column("QTY", "数量", 50).withName("colQty"),
                         Column("KIND", "单位", 40).withPickList({"片", "支"}).withName("colKind")});
        grid.setDataSet(&set);
    }

    // cell addresses the model by shown position, which differs from the data set row once a
    // filter or sort is active.
    QModelIndex cell(int shownRow, int column) { return grid.model()->index(shownRow, column); }
    bool edit(int shownRow, int column, const QString& text) {
        return grid.model()->setData(cell(shownRow, column), text, Qt::EditRole);
    }
    QStringList shownCodes() {
        QStringList codes;
        // shownRow turns each displayed position into a data set row before the code is read, so
        // the list follows screen order.
        for (int i = 0; i < grid.shownRowCount(); ++i) codes << grid.value(grid.shownRow(i), "CODE").asQString();
        return codes;
    }

    // As the first member, this is initialised before db, set and grid.
    const bool applicationReady = (EnsureWidgetApplication(), true);  // before any widget
    std::unique_ptr<platform::db::Database> db;
    platform::db::CachedDataSet set;
    DataGrid grid;
};

TEST_F(DataGridTest, ShowsTheRowsUnderTheCaptionsWithTheFirstRowCurrent) {
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));
    EXPECT_EQ(cell(1, 1).data().toString(), QStringLiteral("乙"));
    EXPECT_EQ(cell(2, 2).data().toString(), QStringLiteral("3"));
    EXPECT_EQ(grid.currentRow(), 0);
    // Field lookup ignores case, so qty finds column 2; an unknown field gives -1.
    EXPECT_EQ(grid.columnOfField("qty"), 2);
    EXPECT_EQ(grid.columnOfField("MISSING"), -1);
}

TEST_F(DataGridTest, EditsReachTheDataSetKeepingNumbersAndStoringEmptyAsNull) {
    ASSERT_TRUE(edit(0, 2, "7"));
    ASSERT_TRUE(edit(1, 1, ""));
    // Text that reads as a number is stored as a 64-bit integer, and an empty text is stored as
    // NULL.
    EXPECT_EQ(set.value(0, "QTY"), Value(std::int64_t{7}));
    EXPECT_TRUE(set.value(1, "NAME").isNull());
    EXPECT_EQ(set.rowState(0), platform::db::RowState::Modified);
    // Text that is no number stays text: the database refuses it when the edits are applied.
    ASSERT_TRUE(edit(2, 2, "x"));
    EXPECT_EQ(set.value(2, "QTY").type(), ValueType::Text);
}

TEST_F(DataGridTest, ReadOnlyColumnsAndAReadOnlyGridRefuseEditing) {
    EXPECT_FALSE(grid.model()->flags(cell(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(grid.model()->flags(cell(0, 1)).testFlag(Qt::ItemIsEditable));
    // A read-only grid overrides the editable flag of every column, and clearing it restores the
    // per-column setting.
    grid.setReadOnly(true);
    EXPECT_FALSE(grid.model()->flags(cell(0, 1)).testFlag(Qt::ItemIsEditable));
    grid.setReadOnly(false);
    EXPECT_TRUE(grid.model()->flags(cell(0, 1)).testFlag(Qt::ItemIsEditable));
}

TEST_F(DataGridTest, PickListColumnsEditWithACombo) {
    grid.show();
    grid.setCurrentIndex(cell(2, 3));
    // Row 2 holds 瓶, a unit that is not in the pick list.
    grid.edit(cell(2, 3));
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    // "瓶" is not in the list but is what the row holds: it must survive the edit.
    EXPECT_EQ(combo->currentText(), QStringLiteral("瓶"));
    combo->setCurrentIndex(1);
    // Calling setModelData directly commits the combo's choice, as the delegate would when editing
    // ends.
    grid.itemDelegateForColumn(3)->setModelData(combo, grid.model(), cell(2, 3));
    EXPECT_EQ(set.value(2, "KIND").asQString(), QStringLiteral("支"));
}

TEST_F(DataGridTest, RecordFilterHidesRowsWhileRowNumbersStayThoseOfTheDataSet) {
    QSignalSpy changed(&grid, &DataGrid::currentRowChanged);
    // The predicate receives data set row numbers. The filter text is stored alongside it and
    // cleared together with it.
    grid.setRecordFilter([](const platform::db::CachedDataSet& data, int row) {
        return data.value(row, "QTY").asInt() != 1;
    });
    grid.setFilterText(QStringLiteral("(QTY<>1)"));
    EXPECT_EQ(shownCodes(), (QStringList{"B", "C"}));
    // Row 0 (A) is hidden, so the current row moves to data set row 1. currentRowChanged is
    // emitted exactly once, with that number.
    EXPECT_EQ(grid.currentRow(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);

    grid.setCurrentRow(0);  // hidden: refused
    EXPECT_EQ(grid.currentRow(), 1);
    grid.setCurrentRow(2);
    EXPECT_EQ(grid.currentRow(), 2);
    // Data set row 2 sits at shown position 1, and that view row shows C.
    EXPECT_EQ(cell(grid.currentIndex().row(), 0).data().toString(), QStringLiteral("C"));

    grid.clearRecordFilter();
    EXPECT_FALSE(grid.hasRecordFilter());
    EXPECT_TRUE(grid.filterText().isEmpty());
    EXPECT_EQ(shownCodes(), (QStringList{"A", "B", "C"}));
    // Clearing the filter keeps the current record at row 2.
    EXPECT_EQ(grid.currentRow(), 2);
}

TEST_F(DataGridTest, RefreshRereadsTheDataSetAndKeepsCurrentRowAndColumnLayout) {
    grid.setCurrentRow(1);
    grid.setColumnVisible(1, false);
    grid.setColumnSize(1, 90);
    // Moving column 2 to the front gives the screen order 2, 0, 1, 3, which the refresh must keep.
    grid.moveColumn(2, 0);
    db->execute("insert into ITEM values ('D', '丁', 4, '支')");
    // The data set is reopened first. refresh then rereads it, keeping current row 1, hidden
    // column 1 with its width, and the moved order.
    set.open();
    grid.refresh();
    EXPECT_EQ(grid.shownRowCount(), 4);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_FALSE(grid.isColumnVisible(1));
    EXPECT_EQ(grid.columnSize(1), 90);
    EXPECT_EQ(grid.columnsInScreenOrder(), (QList<int>{2, 0, 1, 3}));

    // With the data set closed, the grid shows no rows and reports -1 as current.
    set.close();
    grid.refresh();
    EXPECT_EQ(grid.shownRowCount(), 0);
    EXPECT_EQ(grid.currentRow(), -1);
}

TEST_F(DataGridTest, TitlesSortTheRowsKeepingTheCurrentRecordAndTheOrderOfEqualValues) {
    grid.setSortableByTitles(true);
    EXPECT_EQ(shownCodes(), (QStringList{"A", "B", "C"}));  // enabling alone keeps the statement's order
    grid.setCurrentRow(1);

    // Names in GBK order: 丙 (bing), 甲 (jia), 乙 (yi).
    grid.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(shownCodes(), (QStringList{"C", "A", "B"}));
    // Sorting keeps the current record B. Its data set row stays 1 while its shown position
    // becomes 2.
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(shownCodes(), (QStringList{"B", "A", "C"}));

    // Equal quantities keep the name order: C before B.
    grid.sortByColumn(1, Qt::AscendingOrder);
    ASSERT_TRUE(edit(1, 2, "2"));  // A
    ASSERT_TRUE(edit(2, 2, "1"));  // B
    ASSERT_TRUE(edit(0, 2, "1"));  // C
    grid.sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(shownCodes(), (QStringList{"C", "B", "A"}));

    // NULL first, numbers by value (10 after 9), and the order kept over a reread.
    db->execute("update ITEM set QTY = 10 where CODE = 'A'");
    db->execute("update ITEM set QTY = 9 where CODE = 'B'");
    db->execute("update ITEM set QTY = null where CODE = 'C'");
    db->commit();
    set.open();
    grid.refresh();
    EXPECT_EQ(shownCodes(), (QStringList{"C", "B", "A"}));
}

TEST_F(DataGridTest, ColumnsKeepTheirWidthWhileHiddenAndReportThemselvesInTheirDefinition) {
    grid.setColumnWidth(1, 150);  // as the user drags it
    grid.setColumnVisible(1, false);
    // columnDef reports the width set before hiding, not a zero width.
    const GridColumnDef def = grid.columnDef(1);
    EXPECT_EQ(def.width, 150);
    EXPECT_FALSE(def.visible);
    EXPECT_EQ(def.name, QStringLiteral("colName"));
    EXPECT_EQ(grid.columnDef(3).pickList, (QStringList{"片", "支"}));
    grid.setColumnVisible(1, true);
    EXPECT_EQ(grid.columnWidth(1), 150);
}

TEST_F(DataGridTest, ColumnObjectsAreFoundByNameAndGovernTheirColumn) {
    auto* column = grid.findChild<GridColumn*>(QStringLiteral("colQty"));
    ASSERT_NE(column, nullptr);
    column->setVisible(false);
    EXPECT_FALSE(grid.isColumnVisible(2));
    GridColumnDef code;
    code.field = "CODE";
    // Replacing the columns drops the old column objects, so colQty is no longer found. A
    // definition with only a field is visible.
    grid.setColumns({code});
    EXPECT_EQ(grid.findChild<GridColumn*>(QStringLiteral("colQty")), nullptr);
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_TRUE(grid.isColumnVisible(0));
}

TEST_F(DataGridTest, BandPositionsCountWithinTheBandInScreenOrder) {
    grid.setBands({{"基本", -1, true}, {"数量", -1, true}});
    grid.setColumnBand(0, 0);
    grid.setColumnBand(1, 1);
    grid.setColumnBand(2, 0);
    grid.setColumnBand(3, 1);
    // Screen order is now 2, 0, 1, 3. In band 0, column 2 comes before 0, giving positions 0 and
    // 1. In band 1, column 1 comes before 3, so 3 is at position 1.
    grid.moveColumn(2, 0);
    EXPECT_EQ(grid.columnBandPosition(2), 0);
    EXPECT_EQ(grid.columnBandPosition(0), 1);
    EXPECT_EQ(grid.columnBandPosition(3), 1);
}

TEST_F(DataGridTest, EnterAndDoubleClickActivateARow) {
    QSignalSpy activated(&grid, &DataGrid::rowActivated);
    grid.show();
    grid.setCurrentRow(2);
    // Return on the current row activates it with its data set row number. A double-click
    // activates the row of the clicked cell.
    QTest::keyClick(&grid, Qt::Key_Return);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
    emit grid.doubleClicked(cell(1, 0));
    ASSERT_EQ(activated.count(), 2);
    EXPECT_EQ(activated.at(1).at(0).toInt(), 1);
}

TEST_F(DataGridTest, AFixedPickListTakesOnlyItsTextsPickedByTheirKeys) {
    GridColumnDef kind = grid.columnDef(3);
    kind.pickOnly = true;
    kind.pickKeys = {"p1", "z2"};
    QList<GridColumnDef> columns;
    for (int c = 0; c < 3; ++c) columns << grid.columnDef(c);
    // Only the unit column changes, gaining pickOnly and one key per pick text. The first three
    // definitions are copied as they are.
    grid.setColumns(columns << kind);
    grid.show();

    struct Case {
        char key;
        const char* kept;
    };
    // A typed character picks the text whose key contains it. z or 2 picks 支 (key z2), and 1 picks
    // 片 (key p1). q matches no key, so 支 stays.
    const Case cases[] = {{'z', "支"}, {'1', "片"}, {'2', "支"}, {'q', "支"}};
    grid.setCurrentIndex(cell(0, 3));
    for (const Case& c : cases) {
        QTest::keyClick(&grid, c.key);
        EXPECT_EQ(set.value(0, "KIND").asQString(), QString::fromUtf8(c.kept)) << c.key;
        EXPECT_EQ(grid.findChild<QComboBox*>(), nullptr) << c.key;  // no editor with free text
    }

    // The editor offers the texts alone; a value outside them is left as it was.
    grid.setCurrentIndex(cell(2, 3));
    grid.edit(cell(2, 3));
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    grid.itemDelegateForColumn(3)->setModelData(combo, grid.model(), cell(2, 3));
    EXPECT_EQ(set.value(2, "KIND").asQString(), QStringLiteral("瓶"));
    // The keys survive into the column definition the grid reports back.
    EXPECT_EQ(grid.columnDef(3).pickKeys, (QStringList{"p1", "z2"}));
}

TEST_F(DataGridTest, EnterCanMoveThroughTheEditableCellsAndAppendARowPastTheLast) {
    // Return now steps right through the editable cells and wraps to the next row, skipping the
    // read-only code column.
    grid.setEnterMovesToNextCell(true);
    grid.show();
    grid.setCurrentIndex(cell(2, 1));
    const int expected[][2] = {{2, 2}, {2, 3}, {3, 1}};  // the code column is read-only
    for (const auto& [row, column] : expected) {
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_EQ(grid.currentIndex().row(), row);
        EXPECT_EQ(grid.currentIndex().column(), column);
    }
    // Stepping past the last editable cell of the last row appended a fourth row to the data set.
    EXPECT_EQ(set.rowCount(), 4);

    QSignalSpy activated(&grid, &DataGrid::rowActivated);
    // A read-only grid goes back to activating the current row on Return.
    grid.setReadOnly(true);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);
}

}  // namespace
}  // namespace platform::ui
