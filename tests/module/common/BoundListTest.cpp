/*
 * Checks BoundList, which opens a query into a DataGrid and is keyed on KEY000. It locates rows by
 * key and keeps the current record across a refresh. It falls back to the first row when that
 * record is gone, and reports no current row for an empty result. A signal spy shows that none of
 * these moves emit currentRowChanged.
 */
#include "CommonSessionFixture.h"

#include "module/common/Lists/BoundList.h"
#include "module/framework/UnitBaseDLLForm.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumns.h"

#include <QSignalSpy>

namespace {

class BoundListTest : public CommonSessionFixture {
protected:
    // form, grid and list are declared in that order, so the grid exists, parented to the form's
    // container, before list binds to it.
    BoundListTest() : grid(new platform::ui::DataGrid(form.pnlBaseFormContainer)), list(form, *grid, "KEY000") {
        db->execute("create table T_LIST (KEY000 number(5), NAME00 varchar2(10))");
        for (const char* row : {"(10, '甲')", "(20, '乙')", "(30, '丙')"})
            db->execute(std::string("insert into T_LIST values ") + row);
        db->commit();
        grid->setColumns({platform::ui::Column("NAME00", "名称", 80)});
        list.open(QStringLiteral("select * from T_LIST order by KEY000"));
    }

    qint64 currentKey() const { return list.currentKey().asInt(); }

    TBaseDLLForm form;
    platform::ui::DataGrid* grid;
    BoundList list;
};

TEST_F(BoundListTest, ARefreshKeepsTheRecordTheUserWasOnAndMovesQuietly) {
    EXPECT_EQ(currentKey(), 10);
    QSignalSpy moves(grid, &platform::ui::DataGrid::currentRowChanged);
    ASSERT_TRUE(list.locate(Value(20)));
    EXPECT_EQ(list.current("NAME00").asQString(), QStringLiteral("乙"));

    // Another workstation adds a record before it: the user stays on 20.
    db->execute("insert into T_LIST values (5, '丁')");
    db->commit();
    list.refresh();
    EXPECT_EQ(currentKey(), 20);
    // Row 2, because key 5 now sorts first: 5, 10, 20.
    EXPECT_EQ(list.currentRow(), 2);

    // The record is gone: the first row.
    db->execute("delete from T_LIST where KEY000=20");
    db->commit();
    list.refresh();
    // Key 5 is the first row once 20 is deleted.
    EXPECT_EQ(currentKey(), 5);

    // A locate that fails keeps the current row where it was.
    EXPECT_FALSE(list.locate(Value(99)));
    EXPECT_EQ(currentKey(), 5);
    list.locateLast();
    EXPECT_EQ(currentKey(), 30);
    EXPECT_EQ(moves.count(), 0);  // the form loads the current row itself
}

TEST_F(BoundListTest, AnEmptyResultLeavesNoCurrentRow) {
    list.open(QStringLiteral("select * from T_LIST where KEY000 < 0"));
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.current("NAME00").isNull());
}

}  // namespace
