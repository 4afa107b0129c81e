/*
 * Tests the surgery audit form, built on the application form's fixture, which supplies the
 * people, the patient and the helpers such as choose. The constructor adds one application with
 * SSZT00 '6' and one main item, and openAudit opens the form by its action name. The tests cover a
 * correction saved under default settings, the approve step that SS_SFYFSZT turns on, and Delete,
 * which removes an item or the whole surgery depending on which grid has the focus.
 */
#include "SssqEditFormFixture.h"

#include "module/framework/ModuleState.h"
#include "module/surgery/Sssh/UnitSS_Sssh.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

namespace {

// The people, patient and surgeries of the application form's tests, and
// one application of patient Z001 awaiting audit (surgery 1, applied
// yesterday) with one main item.
class SsshForm : public SssqEditForm {
protected:
    SsshForm() {
        // JZBZ00 'N' is expected to show as 择期 in cmbJZBZ00. SQRQ00 is one day before the
        // fixture's clock.
        exec("insert into SS_YW0000 (SSDH00, SSZT00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, SQYS00, SQKS00, SSKS00,"
             " SQRQ00, SSQSRQ, SQZDMC, SQBQSM, BZ0000, JZBZ00, YYBZ00)"
             " values (1, '6', '1', 'Z001', 8001, 5001, '王小明', 2001, 101, 301, '20261212', '20261212', '急性阑尾炎',"
             " '右下腹痛', '备皮', 'N', 'N')");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSDJMC, SSXMJC) values (11, 1, 0, 9001, '二级', "
             "'阑尾切除术')");
        db->commit();
    }

    TfrmSS_Sssh* openAudit() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSSH")));
        auto* form = panel->findChild<TfrmSS_Sssh*>();
        EXPECT_NE(form, nullptr);
        return form;
    }
};

TEST_F(SsshForm, InDefaultSettingsASelectedSurgeryIsLoadedCorrectedAndSaved) {
    TfrmSS_Sssh* form = openAudit();
    ASSERT_NE(form, nullptr);
    // The default range ends today and starts nine days earlier.
    EXPECT_EQ(form->dtpFrom->date(), QDate(2026, 12, 4));
    EXPECT_EQ(form->dtpTo->date(), QDate(2026, 12, 13));
    EXPECT_FALSE(form->TBtnApprove->isVisible());  // SS_SFYFSZT is "N"
    EXPECT_FALSE(form->pnlInfection->isVisibleTo(form));
    ASSERT_EQ(form->grdList->shownRowCount(), 1);
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("王小明"));
    EXPECT_EQ(form->edtCWH000->text(), QStringLiteral("12"));
    EXPECT_EQ(form->edtSQYS00->text(), QStringLiteral("张医生"));
    EXPECT_EQ(form->memSQBQSM->toPlainText(), QStringLiteral("右下腹痛"));
    EXPECT_EQ(form->cmbJZBZ00->currentText(), QStringLiteral("择期"));
    EXPECT_EQ(form->grdItems->shownRowCount(), 1);  // once, whatever the dictionary holds
    EXPECT_TRUE(form->TBtnModify->isEnabled());
    EXPECT_FALSE(form->cmbGRQK00->isEnabled());
    // The status bar reads 浏览 while browsing and 修改 after Modify.
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("浏览"));

    form->TBtnModify->trigger();
    EXPECT_EQ(form->StatusBar1->currentMessage(), QStringLiteral("修改"));
    EXPECT_FALSE(form->TBtnDelete->isEnabled());
    EXPECT_TRUE(form->cmbGRQK00->isEnabled());
    // The lookup code lys picks staff 2002, which is expected in SQYS00 after the save.
    choose(form->edtSQYS00, QStringLiteral("lys"));
    form->edtBZ0000->setText(QStringLiteral("备皮，禁食水"));
    // Index 0 of cmbJZBZ00 is expected to be saved as JZBZ00 'Y'.
    form->cmbJZBZ00->setCurrentIndex(0);
    // A second item through the in-cell search, Enter appending its row.
    for (int i = 0; i < 3; ++i) QTest::keyClick(form->grdItems, Qt::Key_Return);
    ASSERT_EQ(form->grdItems->shownRowCount(), 2);
    platform::ui::DataGrid* grid = form->grdItems;
    const int row = grid->currentRow();
    // Focuses the new row's SSMC00 cell. Typing 'c' there opens the in-cell search, whose input is
    // then replaced by the full code before its current row is taken.
    grid->setCurrentIndex(grid->model()->index(row, grid->columnOfField(QStringLiteral("SSMC00"))));
    QTest::keyClick(grid, 'c');
    ASSERT_NE(form->edtSSMCSearch->Popup(), nullptr);
    form->edtSSMCSearch->Popup()->edtInput->setText(QStringLiteral("cnlsjs"));
    form->edtSSMCSearch->Popup()->ChooseCurrent();
    // The main/secondary cell is set directly. 副 is expected to be stored as SFZSS0 1.
    grid->setValue(row, QStringLiteral("SFZSMC"), platform::db::Value(QStringLiteral("副")));

    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("项目修改成功！")});
    // A correction keeps SSZT00 at '6'. Only approval moves it on.
    EXPECT_EQ(text("select SQYS00||'/'||BZ0000||'/'||JZBZ00||'/'||SSZT00 from SS_YW0000 where SSDH00=1"),
              "2002/备皮，禁食水/Y/6");
    // Ordering by SFZSS0 fixes WM_CONCAT's order. The new item's grade 一级 comes from the lookup,
    // since the test never sets it.
    EXPECT_EQ(text("select WM_CONCAT(SFZSS0||':'||SSXMJC||':'||SSDJMC) from (select * from SS_YWMX00 order by SFZSS0)"),
              "0:阑尾切除术:二级,1:肠粘连松解术:一级");
    EXPECT_EQ(form->Mode(), TfrmSS_Sssh::Browse);
    // After the save the list still has surgery 1 current.
    EXPECT_EQ(form->grdList->value(form->grdList->currentRow(), QStringLiteral("SSDH00")).asInt(), 1);
}

TEST_F(SsshForm, WithTheAuditStepOnApprovalMovesTheSurgeryOnAndNamesWhyItCannotTwice) {
    host.addSystemParameter(QStringLiteral("SS_SFYFSZT"), QStringLiteral("Y"));
    TfrmSS_Sssh* form = openAudit();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->TBtnApprove->isVisible());
    form->TBtnApprove->trigger();
    // Approval is refused while SSYS00 is empty, and SSZT00 stays '6'.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术医生不能为空")});
    EXPECT_EQ(text("select SSZT00 from SS_YW0000"), "6");

    exec("update SS_YW0000 set SSYS00='2002', SSYSXM='李医生'");
    db->commit();
    // Refresh is needed so the form reads the surgeon written behind its back.
    form->TBtnRefresh->trigger();
    form->TBtnApprove->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("审核成功！"));
    // Approval sets SSZT00 to '0' and SHRY00 to the session's operator.
    EXPECT_EQ(text("select SSZT00||'/'||SHRY00 from SS_YW0000"), "0/" + std::to_string(Session().OperatorId));
    form->TBtnApprove->trigger();
    // A second approval is refused with a message naming the current state.
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("该手术当前状态为“已申请”，未审核！"));
}

TEST_F(SsshForm, DeleteTakesTheItemWhenTheItemGridHadTheFocusAndTheSurgeryOtherwise) {
    exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSDJMC, SSXMJC) values (12, 1, 1, 9002, '一级', "
         "'肠粘连松解术')");
    db->commit();
    TfrmSS_Sssh* form = openAudit();
    ASSERT_NE(form, nullptr);
    // The window is activated and awaited first, otherwise setFocus may not give the grid real
    // focus, and Delete's choice depends on which grid has it.
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    form->grdItems->setFocus();
    form->grdItems->setCurrentRow(1);
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->TBtnDelete->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("真的要删除该手术吗?"));
    // With the item grid focused, one of the two items goes and the surgery stays.
    EXPECT_EQ(text("select count(*) from SS_YWMX00"), "1");

    form->grdList->setFocus();
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->TBtnDelete->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("删除后该记录将不存在,确定要删除吗？"));
    // The two counts are concatenated, so "00" means both tables are empty.
    EXPECT_EQ(text("select count(*) from SS_YW0000") + text("select count(*) from SS_YWMX00"), "00");
    EXPECT_EQ(form->grdList->shownRowCount(), 0);
}

}  // namespace
