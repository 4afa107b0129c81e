/*
 * Checks SaveEhColumns and LoadEhColumns. These keep grdEh's column order, widths and visibility
 * in XT_ZDYLXS for operator 1001 and department 301, and restore them onto a new form. The tests
 * also check that read failures are reported in a dialog and that a failed save keeps the old
 * rows.
 */
#include "GridLayoutFixture.h"

#include "module/framework/GridLayouts/EhColumnStore.h"

namespace {

using GridLayoutEhColumns = GridLayoutFixture;

const QString kSystem = QStringLiteral("手麻系统");

TEST_F(GridLayoutEhColumns, SavedColumnsComeBackOnAFreshFormSkippingFieldsTheGridLacks) {
    auto form = openForm();
    platform::ui::DataGrid& saved = *form->grdEh;
    // Moves PRICE to the front. The size and visibility calls use design indexes, so CODE gets
    // width 33 and NAME is hidden. The stored rows show PRICE:0, CODE:1:33, NAME:2:N and QTY:3.
    saved.moveColumn(3, 0);
    saved.setColumnSize(0, 33);
    saved.setColumnVisible(1, false);
    ASSERT_TRUE(SaveEhColumns(saved, kSystem, QStringLiteral("frmLayoutTest")));
    ASSERT_TRUE(SaveEhColumns(saved, kSystem, QStringLiteral("frmLayoutTest")));  // replaces, not adds
    EXPECT_EQ(text("select WM_CONCAT(FLDNME||':'||LS0000||':'||SFXS00||':'||WIDTH00) from"
                   " (select * from XT_ZDYLXS where YGBH00 = 1001 and BMBH00 = 301 order by LS0000)"),
              "PRICE:0:Y:70,CODE:1:Y:33,NAME:2:N:120,QTY:3:Y:50");
    // Renames QTY's row, so loading meets a field the grid lacks. QTY then keeps its design place
    // at the end.
    exec("update XT_ZDYLXS set FLDNME = 'GONE' where FLDNME = 'QTY'");

    auto fresh = openForm();
    // With three columns left visible, the frozen count of 2 set here survives loading.
    fresh->grdEh->setFrozenColumnCount(2);
    LoadEhColumns(kSystem, *fresh);
    const platform::ui::DataGrid& loaded = *fresh->grdEh;
    EXPECT_EQ(fields(loaded), (QStringList{"PRICE", "CODE", "NAME", "QTY"}));
    EXPECT_EQ(loaded.columnSize(0), 33);
    EXPECT_FALSE(loaded.isColumnVisible(1));
    EXPECT_TRUE(loaded.isColumnVisible(2));
    EXPECT_EQ(loaded.frozenColumnCount(), 2);
    // Only grdEh is restored; grdList keeps its design order.
    EXPECT_EQ(fields(*fresh->grdList), (QStringList{"CODE", "NAME", "QTY", "PRICE"}));
    EXPECT_TRUE(dialogs.shown().empty());
}

// With one visible column left, a frozen count of 2 cannot hold, and loading resets it to 0.
TEST_F(GridLayoutEhColumns, FrozenColumnsAreDroppedWhenFewerColumnsStayVisible) {
    auto form = openForm();
    for (int c = 1; c < 4; ++c) form->grdEh->setColumnVisible(c, false);
    ASSERT_TRUE(SaveEhColumns(*form->grdEh, kSystem, QStringLiteral("frmLayoutTest")));
    auto fresh = openForm();
    fresh->grdEh->setFrozenColumnCount(2);
    LoadEhColumns(kSystem, *fresh);
    EXPECT_EQ(fresh->grdEh->frozenColumnCount(), 0);
}

// The message names the grid as its tooltip, an underscore and its object name.
TEST_F(GridLayoutEhColumns, AFailureToReadAGridIsReportedByItsHintAndName) {
    auto form = openForm();
    ASSERT_TRUE(SaveEhColumns(*form->grdEh, kSystem, QStringLiteral("frmLayoutTest")));
    form->grdEh->setToolTip(QStringLiteral("手术列表"));
    db->failStatementAfter(2, "ORA-00904: invalid identifier");
    LoadEhColumns(kSystem, *form);
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("导入表格列设置发生错误，请点【选项】重新设置(表：手术列表_grdEh)")});
}

// The failed save returns false. The four rows from the first save are kept and no transaction is
// left open.
TEST_F(GridLayoutEhColumns, AFailedSaveKeepsTheStoredColumns) {
    auto form = openForm();
    ASSERT_TRUE(SaveEhColumns(*form->grdEh, kSystem, QStringLiteral("frmLayoutTest")));
    db->failStatementAfter(3, "ORA-12899: value too large for column");
    EXPECT_FALSE(SaveEhColumns(*form->grdEh, kSystem, QStringLiteral("frmLayoutTest")));
    EXPECT_EQ(text("select count(*) from XT_ZDYLXS"), "4");
    EXPECT_FALSE(db->inTransaction());
}

}  // namespace
