/*
 * Checks how stored grid layouts are applied. Each test inserts layout and column rows through the
 * fixture, loads the layouts for operator 1001, opens a new form and reads the grids' screen
 * order, visibility, widths and bands.
 */
#include "GridLayoutFixture.h"

namespace {

using GridLayoutApply = GridLayoutFixture;

TEST_F(GridLayoutApply, StoredColumnsTakeVisibilityWidthAndPositionWhenTheFormIsCreated) {
    // Kind 2 is the value CaptureLayout writes for grdList.
    storeLayout(1, "GRDLIST", 2);
    // The lowercase field name still matches QTY.
    storeColumn(1, "qty", "1", 0, 80);
    storeColumn(1, "GONE", "1", 1, 99);  // a field the grid no longer has
    storeColumn(1, "CODE", "1", 2, 40);
    storeColumn(1, "NAME", "0", 3, 200);
    // Stored for operator 1002, so LoadLayouts(1001) skips it and CODE stays visible.
    storeLayout(2, "GRDLIST", 2, 1002);  // another operator's
    storeColumn(2, "CODE", "0", 0, 10);
    layouts().LoadLayouts(1001);

    auto form = openForm();
    const platform::ui::DataGrid& grid = *form->grdList;
    // QTY, CODE and NAME take their stored places 0, 2 and 3. The GONE row is skipped, and PRICE,
    // which has no row, ends up at 1.
    EXPECT_EQ(fields(grid), (QStringList{"QTY", "PRICE", "CODE", "NAME"}));
    EXPECT_FALSE(grid.isColumnVisible(1));
    // Column indexes here are design indexes: 0 is CODE and 1 is NAME.
    EXPECT_EQ(grid.columnSize(1), 200);
    EXPECT_EQ(grid.columnSize(0), 40);
    EXPECT_TRUE(grid.isColumnVisible(0));
    // Grids without a layout keep their design.
    EXPECT_EQ(fields(*form->grdEh), (QStringList{"CODE", "NAME", "QTY", "PRICE"}));
}

// CODE and NAME go to band 0, QTY to band 1 and PRICE to band 2. Only PRICE is visible, so band 1
// (费用) has nothing to show and is hidden.
TEST_F(GridLayoutApply, BandedViewsTakeBandsAndShowOnlyBandsWithVisibleColumnsAndTheirParents) {
    storeLayout(1, "grdBands", 3);
    storeColumn(1, "CODE", "0", 0, 60, 0, 0);
    storeColumn(1, "NAME", "0", 1, 60, 0, 1);
    storeColumn(1, "PRICE", "1", 2, 60, 2, 0);
    storeColumn(1, "QTY", "0", 3, 60, 1, 0);
    layouts().LoadLayouts(1001);

    auto form = openForm();
    const platform::ui::DataGrid& grid = *form->grdBands;
    EXPECT_EQ(grid.columnBand(3), 2);
    // 明细 holds the one visible column; its parent 基本 (band 0) must show with it.
    EXPECT_TRUE(grid.isBandVisible(2));
    EXPECT_TRUE(grid.isBandVisible(0));
    EXPECT_FALSE(grid.isBandVisible(1));
    EXPECT_EQ(fields(grid), (QStringList{"CODE", "NAME", "QTY", "PRICE"}));
}

// The uppercase grid name still matches grdBands. NAME's band position 0 puts it before CODE. QTY
// has no row and stays last.
TEST_F(GridLayoutApply, PositionsWithinABandFollowTheStoredBandPosition) {
    storeLayout(1, "GRDBANDS", 3);
    storeColumn(1, "NAME", "1", 0, 60, 0, 0);
    storeColumn(1, "CODE", "1", 1, 60, 0, 1);
    storeColumn(1, "PRICE", "1", 2, 60, 1, 0);
    layouts().LoadLayouts(1001);

    auto form = openForm();
    EXPECT_EQ(fields(*form->grdBands), (QStringList{"NAME", "CODE", "PRICE", "QTY"}));
}

// The read fails silently. No layouts are kept, no dialog appears, and the form opens with its
// design settings.
TEST_F(GridLayoutApply, AFailingReadLeavesNoLayoutsAndFormsStillOpen) {
    storeLayout(1, "GRDLIST", 2);
    storeColumn(1, "CODE", "0", 0, 60);
    db->failStatementAfter(1, "ORA-00942: table or view does not exist");
    layouts().LoadLayouts(1001);
    EXPECT_TRUE(layouts().Layouts().empty());
    auto form = openForm();
    EXPECT_TRUE(form->grdList->isColumnVisible(0));
    EXPECT_TRUE(dialogs.shown().empty());
}

}  // namespace
