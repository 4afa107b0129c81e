/*
 * Drives the surgery fee pricing form end to end. It opens the form through its action, picks
 * treatment items in the item dialog and prices them, then charges the order, requests a refund of
 * one line and confirms it. The stay's cost total is checked after each money step. Dialogs are
 * answered ahead of time: dialogs.then scripts the next dialog, clickButton queues the answer to
 * the next question, and shownTexts records the messages shown. A second test opens the form under
 * two actions to see which one shows the custom surgery button.
 */
#include "FeePricingFixture.h"

#include "module/charging/Ssfyhj/UnitSS_Ssfyhj.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/ItemSelection/ItemBrowser.h"
#include "module/common/ItemSelection/ItemSelectionDialog.h"
#include "module/common/Lists/BoundList.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Surgery 1 of inpatient 王小明 is planned for today (the clock stands at
// 2026-12-13) and priced by the theatre 301, where the login is; its
// treatment items 9001 and 9002 are listed under the surgery category of the
// item dialog. 李医生 (L01) orders.
class FeePricingForm : public FeePricingFixture {
protected:
    FeePricingForm() {
        exec("update BM_BMBM00 set BMXZ00='0' where BMBH00=101");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, XKH000, BMBH00, RYLB00) values (2001, '李医生', 'L01', 101, '1')");
        // Item 901 is the category row with code '5'. The update gives 9001 and 9002 codes
        // prefixed by 5 and LBBH00 '5', which puts both under it in the item dialog.
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMBH, ZLXMJC, SFYXSQ, QYRQ00, LBBZ00) values (901, '5', '手术项目', 'Y',"
             " '20200101', '0')");
        exec("update BM_ZLZD00 set ZLXMBH='5'||ZLXMID, LBBH00='5', LBBZ00='1', QYRQ00='20200101' where ZLXMID in"
             " (9001, 9002)");
        // The planned day matches the clock so the surgery is listed. SQKS00 101 is what the form
        // shows as the requesting department.
        exec("update SS_YW0000 set YYSSRQ='20261213', SQKS00=101 where SSDH00=1");
        db->commit();
        // Surgeries are listed without an order of their own yet.
        host.addSystemParameter(QStringLiteral("SS_SSYJDDY"), QStringLiteral("Y"));
    }

    // The action name chooses the form variant. The EXPECTs report a failure but still return, so
    // callers must ASSERT on a null form.
    TfrmSS_SSFYHJ* openForm(const char* action = "ACT_SS_SSFYHJ") {
        panel->show();
        EXPECT_TRUE(show(QString::fromLatin1(action)));
        auto* form = panel->findChild<TfrmSS_SSFYHJ*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Picks the listed treatment items, in list order, in the item dialog.
    void pickBothItems() {
        // Scripts the next dialog: with multiple selection on, it activates each of the two shown
        // rows and then presses OK.
        dialogs.then([](QDialog& dialog) {
            auto& chooser = dynamic_cast<TfrmcommonZLXMSRF&>(dialog);
            chooser.chkMultiple->setChecked(true);
            platform::ui::DataGrid& items = *chooser.browser->grdItems;
            ASSERT_EQ(items.shownRowCount(), 2);
            for (int row = 0; row < 2; ++row) {
                items.setCurrentRow(items.shownRow(row));
                emit items.rowActivated(items.shownRow(row));
            }
            chooser.btnOK->click();
        });
    }

    // Two decimals with a fixed format, so 210.5 compares as "210.50".
    std::string costs() { return text("select to_char(FYZE00, 'FM9990.00') from ZY_BRXXB0 where ZYID00=8001"); }
};

TEST_F(FeePricingForm, PricesTwoTreatmentItemsChargesThemAndRefundsOne) {
    TfrmSS_SSFYHJ* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->Surgeries().rowCount(), 1);
    EXPECT_EQ(form->CurrentSurgery().surgeryNumber, 1);
    EXPECT_EQ(form->cmbRequestingDepartment->currentText(), QStringLiteral("普外科"));

    form->edtDoctor->setText(QStringLiteral("李医生/L01"));
    pickBothItems();
    form->btnTreatment->click();
    ASSERT_EQ(form->Orders().rowCount(), 1) << dialogs.shownTexts().join(' ').toStdString();
    // 210.5 is 100 plus 2 × 30 from item 9001, plus 50.5 from item 9002, spread over three lines.
    EXPECT_EQ(form->Orders().current("ZJE000").asQString(), QStringLiteral("210.5"));
    EXPECT_EQ(form->Lines().rowCount(), 3);
    // A single order row, carrying the first item 9001 with doctor 2001 and department 101 from
    // the doctor field.
    EXPECT_EQ(text("select KDYS00||'/'||KDKSBH||'/'||ZLXMID from YJ_YW0000"), "2001/101/9001");

    // Queues Yes for the confirmation that charging asks.
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnCharge->click();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("执行成功！"));
    EXPECT_EQ(form->Orders().current("XMZT00").asQString(), QStringLiteral("3"));
    EXPECT_EQ(costs(), "210.50");

    // 麻醉费 (50.50) goes back alone: one of its one.
    platform::db::CachedDataSet& lines = form->Lines().data();
    // Finds the line of charge item 2 by value, since the order of lines in the grid is not fixed
    // by the test.
    int anaesthesia = -1;
    for (int row = 0; row < lines.rowCount(); ++row)
        if (lines.value(row, "SFXMID").asInt() == 2) anaesthesia = row;
    ASSERT_GE(anaesthesia, 0);
    // BCCXSL is the quantity to return on this line; 1 out of a count of 1 returns the whole line.
    lines.setValue(anaesthesia, "BCCXSL", platform::db::Value(1));
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnLineRefund->click();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("退费申请成功！"));
    // The refund request writes a reversal row with CXDJH0 set and TFSQ00 '1'. The list is moved
    // onto that row before confirming.
    ASSERT_TRUE(form->Orders().locate(
        platform::db::Value(scalar("select YJDJH0 from YJ_YW0000 where CXDJH0 is not null and TFSQ00 = '1'").asInt())));
    EXPECT_EQ(form->Orders().current("ZT0000").asQString(), QStringLiteral("申请退费"));
    form->grdOrders->selectRow(form->grdOrders->currentIndex().row());
    form->btnConfirmRefund->click();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("退费确认成功！"));
    // 210.50 minus 50.50 gives 160.00 once the refund is confirmed.
    EXPECT_EQ(costs(), "160.00");
    // Any dialog recorded as a problem fails the test even when every step passed.
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

// Only anaesthesia fees make custom surgeries by hand.
TEST_F(FeePricingForm, TheCustomSurgeryButtonIsOfAnaesthesiaFeesOnly) {
    // Both actions open the same form class; only the anaesthesia fee action is expected to show
    // the button.
    const std::pair<const char*, bool> cases[] = {{"ACT_SS_SSFYHJ", false}, {"ACT_SS_MZFYHJ", true}};
    for (const auto& [action, shown] : cases) {
        TfrmSS_SSFYHJ* form = openForm(action);
        ASSERT_NE(form, nullptr) << action;
        EXPECT_EQ(!form->pnlPatient->btnCustomSurgery->isHidden(), shown) << action;
        form->close();
        // Deleted so that findChild in the next openForm cannot return this form.
        delete form;
    }
}

}  // namespace
