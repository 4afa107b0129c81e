/*
 * Drives the column chooser through ShowColumnChooser. Each test queues a dialogs.then callback
 * that inspects and operates the TfrmColumnChooser while it is shown, plus button answers for any
 * message boxes it raises. Afterwards the test checks the grid's columns and the layout tables.
 */
#include "GridLayoutFixture.h"

#include "module/framework/GridLayouts/UnitColumnChooser.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using GridLayoutChooser = GridLayoutFixture;

// Valid only because the first dialog the callbacks receive is the chooser itself.
TfrmColumnChooser& chooser(QDialog& dialog) { return static_cast<TfrmColumnChooser&>(dialog); }

// Sets an item's check state directly, in place of a click. Rows follow the chooser's list order.
void setChecked(TfrmColumnChooser& dialog, int row, bool checked) {
    dialog.lstColumns->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// NAME is hidden before the chooser opens, so its item starts unchecked. Each caption reads
// "caption--【band】". With no form passed, saving is not offered, reset is disabled and no layout
// row is written.
TEST_F(GridLayoutChooser, ListsTheColumnsWithTheirBandsAndAppliesTheChoice) {
    auto form = openForm();
    form->grdBands->setColumnVisible(1, false);
    QStringList captions;
    bool saveOffered = true;
    bool resetEnabled = true;
    dialogs.then([&](QDialog& dialog) {
        TfrmColumnChooser& d = chooser(dialog);
        for (int i = 0; i < d.lstColumns->count(); ++i)
            captions << d.lstColumns->item(i)->text() + (d.lstColumns->item(i)->checkState() == Qt::Checked ? "+" : "-");
        saveOffered = d.chkSave->isVisibleTo(&dialog);
        resetEnabled = d.btnReset->isEnabled();
        setChecked(d, 1, true);
        setChecked(d, 0, false);
        d.btnOK->click();
    });
    ShowColumnChooser(*form->grdBands, nullptr);
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("选择列"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("编码--【基本】+"), QStringLiteral("名称--【基本】-"),
                                     QStringLiteral("数量--【费用】+"), QStringLiteral("单价--【费用】+")}));
    EXPECT_FALSE(saveOffered);
    EXPECT_FALSE(resetEnabled);
    EXPECT_FALSE(form->grdBands->isColumnVisible(0));
    EXPECT_TRUE(form->grdBands->isColumnVisible(1));
    EXPECT_EQ(text("select count(*) from XT_BGSZJY"), "0");
}

TEST_F(GridLayoutChooser, NothingCheckedAsksFirst) {
    struct Case {
        const char* answer;
        bool applied;
    };
    // Each answer gets a fresh form. 确定 applies the empty choice and hides every column, including
    // column 2; 取消 leaves the chooser open, so the callback cancels it.
    for (const Case& c : {Case{"确定(&Q)", true}, Case{"取消(&C)", false}}) {
        SCOPED_TRACE(c.answer);
        auto form = openForm();
        dialogs.clear();
        dialogs
            .then([&](QDialog& dialog) {
                TfrmColumnChooser& d = chooser(dialog);
                d.chkAll->click();  // all were checked: unchecks every one
                d.btnOK->click();
                if (dialog.result() == -1) d.btnCancel->click();  // the question kept it open
            })
            .clickButton(QString::fromUtf8(c.answer));
        ShowColumnChooser(*form->grdList, form.get());
        // The first dialog shown is the chooser and the second is the warning.
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("您未选择一个列，继续吗？"));
        EXPECT_EQ(dialogs.shown().at(1).title, QStringLiteral("警告"));
        EXPECT_EQ(form->grdList->isColumnVisible(2), !c.applied);
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(';').toStdString();
    }
}

// Unchecks PRICE (row 3) and ticks save. 确定 answers the message shown after saving. The stored
// layout has GDTYPE 1 for grdEh, and PRICE's row is stored as hidden.
TEST_F(GridLayoutChooser, SaveStoresTheChoiceAndResetOffersToRemoveIt) {
    auto form = openForm();
    dialogs
        .then([](QDialog& dialog) {
            TfrmColumnChooser& d = chooser(dialog);
            setChecked(d, 3, false);
            d.chkSave->setChecked(true);
            d.btnOK->click();
        })
        .clickButton(QStringLiteral("确定(&Q)"));
    ShowColumnChooser(*form->grdEh, form.get());
    EXPECT_EQ(text("select GDTYPE from XT_BGSZJY"), "1");
    EXPECT_EQ(text("select SFXS00 from XT_BGSZMX where CLFDNM = 'PRICE'"), "0");

    dialogs.clear();
    // Reset asks first; 是 confirms it and 确定 closes the success message. The layout rows are
    // deleted, and the unchecked CODE is never applied.
    dialogs
        .then([](QDialog& dialog) {
            TfrmColumnChooser& d = chooser(dialog);
            setChecked(d, 0, false);  // not applied: resetting closes the dialog
            d.btnReset->click();
        })
        .clickButton(QStringLiteral("是(&Y)"))
        .clickButton(QStringLiteral("确定(&Q)"));
    ShowColumnChooser(*form->grdEh, form.get());
    EXPECT_EQ(text("select count(*) from XT_BGSZJY"), "0");
    EXPECT_TRUE(form->grdEh->isColumnVisible(0));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(';').toStdString();
}

// Escape rejects the dialog, so the unchecked first column stays visible.
TEST_F(GridLayoutChooser, EscapeCancels) {
    auto form = openForm();
    dialogs.then([](QDialog& dialog) {
        TfrmColumnChooser& d = chooser(dialog);
        setChecked(d, 0, false);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ShowColumnChooser(*form->grdList, form.get());
    EXPECT_EQ(dialogs.shown().at(0).result, QDialog::Rejected);
    EXPECT_TRUE(form->grdList->isColumnVisible(0));
}

}  // namespace
