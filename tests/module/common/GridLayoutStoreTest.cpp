/*
 * Checks TgtBGSZManager's capture, reset and lookup of grid layouts. With save on, CaptureLayout
 * writes one XT_BGSZJY row and one XT_BGSZMX row per column and shows a success message. A repeat
 * capture rewrites the same rows. ResetLayout asks first, then deletes both. Without save, the
 * layout is kept only in the manager's memory.
 */
#include "GridLayoutFixture.h"

namespace {

using GridLayoutStore = GridLayoutFixture;

const QString kSaved = QStringLiteral("表格设置保存成功");

TEST_F(GridLayoutStore, CaptureInsertsThenUpdatesThenResetDeletes) {
    auto form = openForm();
    platform::ui::DataGrid& grid = *form->grdList;
    // Hides NAME, widens it to 130 and moves QTY to the front. The stored rows then list QTY at
    // index 0 and NAME hidden at 2 with width 130.
    grid.setColumnVisible(1, false);
    grid.setColumnSize(1, 130);
    grid.moveColumn(2, 0);
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    ASSERT_TRUE(layouts().CaptureLayout(*form, grid, true));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{kSaved});
    EXPECT_EQ(text("select CTNAME||'/'||GDNAME||'/'||GDTYPE||'/'||YGBH00||'/'||BMBH00||'/'||MKNBMC||'/'||XTDM00"
                   " from XT_BGSZJY"),
              "frmLayoutTest/grdList/2/1001/-1/ACT_SS_TEST/E");
    EXPECT_EQ(text("select WM_CONCAT(CLFDNM||':'||SFXS00||':'||CLINDX||':'||CLWDTH) from"
                   " (select * from XT_BGSZMX order by CLINDX)"),
              "QTY:1:0:50,CODE:1:1:60,NAME:0:2:130,PRICE:1:3:70");
    EXPECT_FALSE(db->inTransaction());

    // Captured again: the same layout and column rows, rewritten.
    const std::string ids = text("select WM_CONCAT(MXID00) from (select MXID00 from XT_BGSZMX order by MXID00)");
    grid.setColumnVisible(1, true);
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    ASSERT_TRUE(layouts().CaptureLayout(*form, grid, true));
    EXPECT_EQ(text("select count(*) from XT_BGSZJY"), "1");
    EXPECT_EQ(text("select XGR000||'/'||XGRQSJ from XT_BGSZJY"), "1001/2026121309:30:00");
    EXPECT_EQ(text("select WM_CONCAT(MXID00) from (select MXID00 from XT_BGSZMX order by MXID00)"), ids);
    EXPECT_EQ(text("select SFXS00 from XT_BGSZMX where CLFDNM = 'NAME'"), "1");

    dialogs.clear();
    // 是 confirms the reset and 确定 closes the success message.
    dialogs.clickButton(QStringLiteral("是(&Y)")).clickButton(QStringLiteral("确定(&Q)"));
    ASSERT_TRUE(layouts().ResetLayout(*form, grid));
    EXPECT_EQ(dialogs.shownTexts(),
              (QStringList{QStringLiteral("确定要删除当前表格设置的记忆信息，还原回表格的初始设置吗？\n"
                                          "（包括表格列的顺序、是否可见、宽度等信息）"),
                           QStringLiteral("还原初始设置成功，需要重新打开表格对应窗体模块才生效")}));
    // The two counts are concatenated, so "00" means both tables are empty.
    EXPECT_EQ(text("select count(*) from XT_BGSZJY") + text("select count(*) from XT_BGSZMX"), "00");
    EXPECT_FALSE(layouts().HasLayout(*form, grid));
}

TEST_F(GridLayoutStore, AFailedStoreWritesNothingShowsTheErrorAndCanBeRetried) {
    auto form = openForm();
    QString detail;
    // The error dialog's detail text is captured before the callback rejects the dialog.
    dialogs.then([&detail](QDialog& dialog) {
        detail = detailOf(dialog);
        dialog.reject();
    });
    // The sequence numbers and the layout row pass; the second column row fails.
    db->failStatementAfter(9, "ORA-12899: value too large for column");
    EXPECT_FALSE(layouts().CaptureLayout(*form, *form->grdList, true));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("保存模板出错")});
    EXPECT_EQ(detail, QStringLiteral("错误信息ORA-12899: value too large for column"));
    EXPECT_EQ(text("select count(*) from XT_BGSZJY") + text("select count(*) from XT_BGSZMX"), "00");
    EXPECT_FALSE(db->inTransaction());

    dialogs.clear();
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    EXPECT_TRUE(layouts().CaptureLayout(*form, *form->grdList, true));
    // The retry writes one layout row and four column rows, shown as "1" and "4" side by side.
    EXPECT_EQ(text("select count(*) from XT_BGSZJY") + text("select count(*) from XT_BGSZMX"), "14");
}

TEST_F(GridLayoutStore, ResetNeedsALayoutAndTheOperatorsYes) {
    auto form = openForm();
    // With no stored layout, reset returns false without asking anything.
    EXPECT_FALSE(layouts().ResetLayout(*form, *form->grdList));
    EXPECT_TRUE(dialogs.shown().empty());

    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    ASSERT_TRUE(layouts().CaptureLayout(*form, *form->grdList, true));
    dialogs.clear();
    // Answering 否 keeps both the stored row and the in-memory layout.
    dialogs.clickButton(QStringLiteral("否(&N)"));
    EXPECT_FALSE(layouts().ResetLayout(*form, *form->grdList));
    EXPECT_EQ(text("select count(*) from XT_BGSZJY"), "1");
    EXPECT_TRUE(layouts().HasLayout(*form, *form->grdList));
}

TEST_F(GridLayoutStore, CapturingWithoutSaveKeepsTheLayoutForTheSessionOnly) {
    auto form = openForm();
    form->grdBands->moveColumn(3, 0);
    ASSERT_TRUE(layouts().CaptureLayout(*form, *form->grdBands, false));
    EXPECT_EQ(text("select count(*) from XT_BGSZJY"), "0");
    // FindLayout matches the uppercase form name to frmLayoutTest.
    const TgtBGSZMasterItem* layout = layouts().FindLayout(QStringLiteral("FRMLAYOUTTEST"), QStringLiteral("grdBands"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GDTYPE, 3);
    // PRICE, moved to the front, is first on screen and first in its band.
    const TgtBGSZDetailItem* price = layout->FindColumn(QStringLiteral("price"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->BDINDX, 1);
    EXPECT_EQ(price->BDCLDX, 0);
    EXPECT_EQ(price->CLINDX, 0);
}

}  // namespace
