// The charge sheet dialog: items found by the search are entered once each
// with a count; a bad count is refused without losing the sheet.

#include "../../common/ItemSelectionFixture.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/charging/FeeDialogs/UnitChargeSheet.h"
#include "module/common/ItemSelection/ItemBrowser.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Fixture for AskChargeSheet. byLevel and level are the extra filter and its parameters that both
// tests pass unchanged to every call.
class ChargeSheet : public ItemSelectionFixture {
protected:
    // The filter is an SQL condition with a :SFBZDJ placeholder, and level binds that placeholder
    // to "1".
    const QString byLevel = QStringLiteral("a.SFBZDJ=:SFBZDJ");
    const Params level = {{"SFBZDJ", Value("1")}};

    // Finds the item by its pinyin code and double-clicks it.
    static void add(TfrmChargeSheet& form, const QString& pinyin) {
        // Typing a pinyin code filters the item grid. The assert requires exactly one match, so
        // that activating row 0 enters the intended item. Because this helper returns void, a
        // failed ASSERT only leaves the helper, not the test.
        form.browser->edtSearch->setText(pinyin);
        ASSERT_EQ(form.browser->grdItems->model()->rowCount(), 1) << pinyin.toStdString();
        form.browser->grdItems->setCurrentRow(0);
        // Emitting rowActivated for row 0 has the effect of a double-click on the selected item.
        emit form.browser->grdItems->rowActivated(0);
    }
    static void setCount(TfrmChargeSheet& form, int row, const QString& count) {
        form.grdSheet->item(row, TfrmChargeSheet::CountColumn)->setText(count);
    }
};

// Trace of the steps: dnq is added and then removed, lwq and dnq are added, and a second lwq is
// ignored. That leaves lwq in row 0 and dnq in row 1. The count -1 in row 1 is refused and names
// dnq's item. After the count " 0.5 " is entered, the sheet answers "5001=3,5002=0.5" in row
// order.
TEST_F(ChargeSheet, ItemsAndCountsComeBackAsPairsAfterABadCountWasCorrected) {
    dialogs
        .then([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmChargeSheet&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("增加收费单"));
            add(form, QStringLiteral("dnq"));
            form.btnRemove->click();
            add(form, QStringLiteral("lwq"));
            add(form, QStringLiteral("dnq"));
            add(form, QStringLiteral("lwq"));  // already there: not twice
            ASSERT_EQ(form.grdSheet->rowCount(), 2);
            setCount(form, 0, QStringLiteral("3"));
            setCount(form, 1, QStringLiteral("-1"));
            // The refusal keeps both lines and moves the current row to the line whose count was
            // bad.
            form.btnOK->click();  // refused, still open with both lines
            ASSERT_EQ(form.grdSheet->rowCount(), 2);
            EXPECT_EQ(form.grdSheet->currentRow(), 1);
            setCount(form, 1, QStringLiteral(" 0.5 "));
            form.btnOK->click();
        })
        .closeWith(QDialog::Accepted);
    // mid(1) skips the first recorded entry, so only the messages raised while the sheet was open
    // are compared.
    EXPECT_EQ(AskChargeSheet(QStringLiteral("9"), byLevel, level, nullptr), QStringLiteral("5001=3,5002=0.5"));
    EXPECT_EQ(dialogs.shownTexts().mid(1), QStringList{QStringLiteral("“胆囊切除术费”的数量必须是大于0的数字！")});
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

// Pressing OK with no lines shows a message and leaves the sheet open. Cancel then closes it even
// though a line had been added.
TEST_F(ChargeSheet, AnEmptySheetIsRefusedAndCancelAnswersNothing) {
    dialogs
        .then([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmChargeSheet&>(dialog);
            form.btnOK->click();
            add(form, QStringLiteral("lwq"));
            form.btnCancel->click();
        })
        .closeWith(QDialog::Accepted);
    // Cancel is answered with a null QString, which is distinct from any list of pairs.
    EXPECT_EQ(AskChargeSheet(QStringLiteral("9"), byLevel, level, nullptr), QString());
    EXPECT_EQ(dialogs.shownTexts().mid(1), QStringList{QStringLiteral("请最少选择一个项目")});
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

}  // namespace
