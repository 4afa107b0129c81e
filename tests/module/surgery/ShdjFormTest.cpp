/*
 * Drives the surgery registration form TfrmSs_Shdj_Edit, opened through the ACT_SS_SHDJ action,
 * and checks the tables and dialog texts it leaves behind. On opening, the form lists the
 * scheduled surgery waiting for registration. Register mode fills and saves it, and New mode
 * creates a registration for an inpatient found by admission number. Delete removes an item or the
 * whole surgery depending on where the focus was. Two system parameters add default grades and a
 * proposed end time. The fixture seeds departments, staff with search codes, dictionaries, a
 * theatre and one surgery scheduled for the server's day.
 */
#include "../SchemaModuleFixture.h"
#include "ListFieldInput.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/surgery/Shdj/UnitSs_Shdj_Edit.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// The theatre department 301 with theatre "1号间" (table 0101), the
// anaesthesia department 901, a ward, a surgeon, a nurse, the dictionaries
// of the registration panel, and inpatient Z001 (admitted 2026-12-10) whose
// surgery 1 was scheduled for today with one item. The server's clock
// stands at 2026-12-13 09:30.
class ShdjForm : public SchemaModuleFixture {
protected:
    ShdjForm() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ) values (301, '手术室', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, MZKSBZ) values (901, '麻醉科', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (102, '普外一病区', '9')");
        // PYSM00 'LYS' and 'ZHS' are what the staff searches typed as "lys" and "zhs" in
        // fillRegistration match.
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (2002, '李医生', 'LYS', 301, '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (3003, '张护士', 'ZHS', 301, '2')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (2, '中')");
        exec("insert into BM_SSLX00 (SSLXBH, SSLXMC) values (1, '择期手术')");
        exec("insert into BM_QKDJ00 (QKDJBH, QKDJMC) values (1, 'Ⅱ')");
        exec("insert into BM_YHDJ00 (YHDJBH, YHDJMC) values (1, '甲')");
        exec("insert into BM_MZMY00 (MZMYBH, MZMYMC) values (1, '满意')");
        exec("insert into BM_SSSL00 (SSSLBH, SSSLMC) values (1, '顺利')");
        exec("insert into SS_SST000 (FJH000, SSTBH0, KSBH00, ZT0000) values ('1号间', '0101', 301, '0')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, RZKS00, RYBQ00, DQKS00, DQBQ00, BRZT00, RYRQ00,"
             " RYSJ00) values (8001, 5001, '王小明', 'Z001', 301, 102, 301, 102, '2', '20261210', '09:00:00')");
        // State '2' with the server's day as the scheduled date puts surgery 1 in the waiting list
        // on opening.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, XB0000, SSZT00, SQRQ00, SQKS00,"
             " SQBQ00, SQZDMC, SSQSRQ, SSQSSJ, SSJH00, SSTBH0, SSTC00, SSDJMC, SSKS00) values (1, '1', 'Z001', 8001,"
             " 5001, '王小明', '男', '2', '20261212', 301, 102, '急性阑尾炎', '20261213', '08:00:00', '1号间', '0101',"
             " '1', '中', 301)");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (11, 1, 0, 9001,"
             " '阑尾切除术', '中')");
        db->commit();
    }

    TfrmSs_Shdj_Edit* openForm() {
        // The panel is shown before the action runs; callers still check the returned pointer,
        // because the helpers only record failures.
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SHDJ")));
        auto* form = panel->findChild<TfrmSs_Shdj_Edit*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    static void pick(QComboBox* box, const QString& text) {
        // An ASSERT in a void helper returns only from the helper, so a missing entry is reported
        // and the test goes on with the box unchanged.
        ASSERT_GE(box->findText(text), 0) << text.toStdString();
        box->setCurrentIndex(box->findText(text));
    }

    // Times, type, team, anaesthesia department and fluids: what the
    // theatre records after the operation of surgery 1.
    static void fillRegistration(TfrmSs_Shdj_Edit& form) {
        form.edtStart->setText(QStringLiteral("2026-12-13 07:40"));
        form.edtEnd->setText(QStringLiteral("2026-12-13 09:10"));
        pick(form.cmbSSLXMC, QStringLiteral("择期手术"));
        AddToListField(form.edtSSYSXM, form.edtStaffSearch, 'l', QStringLiteral("lys"));
        AddToListField(form.edtTSHSXM, form.edtStaffSearch, 'z', QStringLiteral("zhs"));
        pick(form.cmbMZKS00, QStringLiteral("麻醉科"));
        pick(form.cmbMZMYMC, QStringLiteral("满意"));
        pick(form.cmbSSSLMC, QStringLiteral("顺利"));
        form.edtSXL000->setText(QStringLiteral("200"));
        form.edtZRL000->setText(QStringLiteral("800"));
        form.edtCXL000->setText(QStringLiteral("150"));
        form.edtZCL000->setText(QStringLiteral("400"));
    }
};

TEST_F(ShdjForm, RegisterAScheduledSurgeryThenFindItAmongTheRegistered) {
    TfrmSs_Shdj_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->lvPatients->count(), 1);
    EXPECT_EQ(form->lvPatients->item(0)->text(), QStringLiteral("住(普外一病区)Z001 王小明"));
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("王小明"));
    EXPECT_EQ(form->edtBQMC00->text(), QStringLiteral("普外一病区"));
    EXPECT_EQ(form->edtSQZDMC->text(), QStringLiteral("急性阑尾炎"));
    EXPECT_EQ(form->edtStart->text(), QStringLiteral("2026-12-13 08:00"));
    EXPECT_EQ(form->edtSSJH00->text(), QStringLiteral("1号间"));
    // Registration fields stay disabled until Register is chosen, and Register mode then locks New
    // and the patient list.
    EXPECT_FALSE(form->pnlRegistration->isEnabled());

    form->TBtnRegister->trigger();
    ASSERT_EQ(form->Mode(), TfrmSs_Shdj_Edit::Register);
    EXPECT_FALSE(form->TBtnNew->isEnabled());
    EXPECT_FALSE(form->lvPatients->isEnabled());
    fillRegistration(*form);
    form->grdItems->setValue(0, QStringLiteral("QKDJMC"), platform::db::Value(QStringLiteral("Ⅱ")));
    form->grdItems->setValue(0, QStringLiteral("YHDJMC"), platform::db::Value(QStringLiteral("甲")));

    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术登记成功！")});
    EXPECT_EQ(text("select SSZT00||'/'||SSQSRQ||'/'||SSQSSJ||'/'||SSJSRQ||'/'||SSJSSJ||'/'||SSJH00||'/'||SSTBH0"
                   " from SS_YW0000 where SSDH00=1"),
              "4/20261213/07:40:00/20261213/09:10:00/1号间/0101");
    EXPECT_EQ(text("select SSLXMC||'/'||SSYS00||'/'||TSHS00||'/'||MZKS00||'/'||MZMYMC||'/'||SSSLMC"
                   " from SS_YW0000 where SSDH00=1"),
              "择期手术/2002/3003/901/满意/顺利");
    EXPECT_EQ(text("select SXL000||'/'||ZRL000||'/'||CXL000||'/'||ZCL000 from SS_YW0000 where SSDH00=1"),
              "200/800/150/400");
    EXPECT_EQ(text("select QKDJMC||'/'||YHDJMC from SS_YWMX00 where ID0000=11"), "Ⅱ/甲");
    EXPECT_EQ(form->Mode(), TfrmSs_Shdj_Edit::Browse);
    // Saving moves the surgery to state '4', so it leaves the waiting list and appears only under
    // the registered view, with the "(已登记)" suffix.
    EXPECT_EQ(form->lvPatients->count(), 0);  // registered: no longer waiting

    form->TBtnRegistered->trigger();
    ASSERT_EQ(form->lvPatients->count(), 1);
    EXPECT_EQ(form->lvPatients->item(0)->text(), QStringLiteral("住(普外一病区)Z001 王小明(已登记)"));
    EXPECT_EQ(form->edtEnd->text(), QStringLiteral("2026-12-13 09:10"));
    EXPECT_EQ(form->edtSSYSXM->text(), QStringLiteral("李医生"));
}

TEST_F(ShdjForm, NewRegistrationOfAnInpatientFoundByNumber) {
    TfrmSs_Shdj_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    form->TBtnNew->trigger();
    ASSERT_EQ(form->Mode(), TfrmSs_Shdj_Edit::New);
    EXPECT_TRUE(form->cmbMZZYBZ->isEnabled());
    EXPECT_EQ(form->grdItems->shownRowCount(), 1);

    form->edtNumber->setText(QStringLiteral("Z404"));
    // The Enter handler is called directly. An unknown number only shows a dialog, which is
    // cleared so the later check sees just the success message.
    form->edtNumberEnter();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("该住院号病人不存在！")});
    dialogs.clear();

    form->edtNumber->setText(QStringLiteral("Z001"));
    form->edtNumberEnter();
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("王小明"));
    EXPECT_EQ(form->edtBRID00->text(), QStringLiteral("5001"));
    // With no schedule for this patient, the start is proposed for the next day at 08:00.
    EXPECT_EQ(form->edtStart->text(), QStringLiteral("2026-12-14 08:00"));  // the day after the server's date

    fillRegistration(*form);
    // The partial name opens the theatre popup, and ChooseCurrent takes its current entry, the
    // fixture's only theatre.
    form->edtSSJH00->OpenSearch(QStringLiteral("1号"));
    ASSERT_NE(form->edtSSJH00->Popup(), nullptr);
    form->edtSSJH00->Popup()->ChooseCurrent();
    form->edtSSTC00->setText(QStringLiteral("2"));
    pick(form->cmbSSKS00, QStringLiteral("手术室"));
    pick(form->cmbSSDJMC, QStringLiteral("中"));
    const auto cell = [&](const char* field, const QString& value) {
        form->grdItems->setValue(0, QString::fromLatin1(field), platform::db::Value(value));
    };
    cell("SFZSMC", QStringLiteral("主"));
    cell("SSMC00", QStringLiteral("清创缝合术"));
    cell("SSDJMC", QStringLiteral("中"));

    // Draws one value from the sequence so the new surgery does not get number 1, which the
    // fixture already holds; the checks then select SSDH00<>1.
    scalar("select SQ_SS_YW0000_SSDH00.NextVal from DUAL");  // number 1 is the fixture's surgery
    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术登记成功！")});
    EXPECT_EQ(text("select MZZYBZ||'/'||ZYHGHH||'/'||ZYGHID||'/'||BRID00||'/'||XM0000||'/'||SSZT00||'/'||SQKS00||'/'"
                   "||SSJH00||'/'||SSTBH0||'/'||SSTC00 from SS_YW0000 where SSDH00<>1"),
              "1/Z001/8001/5001/王小明/4/301/1号间/0101/2");
    // The item marked "主" is stored with SFZSS0 0.
    EXPECT_EQ(text("select count(*) from SS_YWMX00 m, SS_YW0000 s where m.SSDH00=s.SSDH00 and s.SSDH00<>1"
                   " and m.SSXMJC='清创缝合术' and m.SFZSS0=0"),
              "1");
    EXPECT_EQ(form->Mode(), TfrmSs_Shdj_Edit::Browse);
}

// Delete takes the item when the item grid had the focus last, the whole
// surgery otherwise, each after its own question.
TEST_F(ShdjForm, DeleteTakesTheItemAfterTheGridHadTheFocusElseTheSurgery) {
    exec("update SS_YW0000 set SQR000=1001 where SSDH00=1");
    exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (12, 1, 1, 9002,"
         " '肠粘连松解术', '小')");
    db->commit();
    TfrmSs_Shdj_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->grdItems->shownRowCount(), 2);

    // The window is activated first so that the setFocus calls take effect and the form can tell
    // which widget had the focus last.
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    form->grdItems->setFocus();
    form->grdItems->setCurrentRow(1);
    // The Yes answer is queued before the trigger because the question is modal.
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->TBtnDelete->trigger();
    // With the grid focused, one item goes and the surgery stays: the item count falls from 2 to
    // 1.
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("真的要删除该手术吗?"));
    EXPECT_EQ(text("select count(*) from SS_YWMX00 where SSDH00=1"), "1");
    EXPECT_EQ(text("select count(*) from SS_YW0000 where SSDH00=1"), "1");
    dialogs.clear();

    // With the patient list focused, a different question is asked and the whole surgery is
    // deleted, emptying the list.
    form->lvPatients->setFocus();
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->TBtnDelete->trigger();
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("删除后该记录将不存在,确定要删除吗？"));
    EXPECT_EQ(text("select count(*) from SS_YW0000 where SSDH00=1"), "0");
    EXPECT_EQ(form->lvPatients->count(), 0);
}

// SS_SSQKYHDJSFWK "Y": Enter on a new row's first cell writes the default
// grades; SS_SHDJMRSSSC "Y,60": the typed start proposes the end.
TEST_F(ShdjForm, WithTheSettingsARowTakesTheDefaultGradesAndTheStartProposesTheEnd) {
    // Both parameters are added before the form opens.
    host.addSystemParameter(QStringLiteral("SS_SSQKYHDJSFWK"), QStringLiteral("Y"));
    host.addSystemParameter(QStringLiteral("SS_SHDJMRSSSC"), QStringLiteral("Y,60"));
    TfrmSs_Shdj_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    form->TBtnNew->trigger();
    form->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));

    form->grdItems->setFocus();
    form->grdItems->setCurrentIndex(form->grdItems->model()->index(0, 0));
    // Return on the first cell of the new row fills the grades 中, Ⅰ and 甲; Ⅰ is not in the
    // fixture's BM_QKDJ00, which holds only Ⅱ.
    QTest::keyClick(form->grdItems, Qt::Key_Return);
    const auto cell = [&](const char* field) {
        return form->grdItems->value(0, QString::fromLatin1(field)).asQString();
    };
    EXPECT_EQ(cell("SSDJMC") + cell("QKDJMC") + cell("YHDJMC"), QStringLiteral("中Ⅰ甲"));

    form->edtStart->setFocus();
    form->edtStart->selectAll();
    // The digits fill the masked start as 09:30, and the end is proposed 60 minutes later at
    // 10:30, the number given after "Y," in SS_SHDJMRSSSC.
    QTest::keyClicks(form->edtStart, QStringLiteral("202612130930"));
    EXPECT_EQ(form->edtEnd->text(), QStringLiteral("2026-12-13 10:30"));
}

}  // namespace
