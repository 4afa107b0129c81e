/*
 * UI tests of the anaesthesia arrangement form TfrmSS_Mzap, opened in the panel through action
 * ACT_SS_MZAP. The fixture seeds departments, an anaesthetist, a method, an analgesia type, two
 * inpatients and one scheduled surgery without anaesthesia. The tests act as a user would: they
 * trigger toolbar actions, type into search fields, and answer message boxes through the dialogs
 * helper. Then they check the stored rows and the form's mode, buttons and list. The form moves
 * between Browse, Arrange and NewRecord, and a successful save returns it to Browse with the
 * arranged list shown.
 */
#include "../SchemaModuleFixture.h"
#include "ListFieldInput.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/surgery/Mzap/UnitSS_Mzap.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// The theatre department 301 (the login department), the anaesthesia
// department 901 with anaesthetist 周麻醉, general anaesthesia, the
// analgesia method 镇痛泵, surgery 101 of inpatient Z001 scheduled for today
// without anaesthesia, and inpatient Z009 without a surgery.
class MzapForm : public SchemaModuleFixture {
protected:
    MzapForm() {
        // 301 carries the SSKSBZ flag and 901 the MZKSBZ flag. The form's department box lists 901
        // and not the login department 301.
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ) values (301, '手术室', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, MZKSBZ) values (901, '麻醉科', '0', '1')");
        // PYSM00 'ZMZ' is the code the staff search finds when "zmz" is typed; method 'QM' is
        // found the same way by "qm".
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (4001, '周麻醉', 'ZMZ', 901, '1')");
        exec("insert into BM_MZZD00 (MZBH00, MZMC00, PYSM00, YXBZ00) values ('M1', '全麻', 'QM', '1')");
        exec("insert into BM_JJZTZD (ZTBH00, ZTMC00, YXBZ00) values ('T1', '镇痛泵', '1')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, RYCWH0, BRZT00)"
             " values (8001, 5001, '王小明', 'Z001', 301, '12', '2')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5009, '赵六', '女', '19700301')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, RYCWH0, BRZT00)"
             " values (8009, 5009, '赵六', 'Z009', 301, '31', '2')");
        // Surgery 101 has state '2' and no MZAPBZ, which makes it the one row of the unarranged
        // list, shown as 记录数:1.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, SSZT00, SQRQ00, SSQSRQ, SSKS00)"
             " values (101, '1', 'Z001', 8001, 5001, '王小明', '2', '20261212', '20261213', 301)");
        db->commit();
    }

    // The panel is shown first because a Qt widget counts as visible only when its ancestors are
    // shown. EXPECT is used because a gtest ASSERT cannot sit in a function returning a value, so
    // callers assert the result is not null.
    TfrmSS_Mzap* openForm() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_MZAP")));
        auto* form = panel->findChild<TfrmSS_Mzap*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // The anaesthetist, the method and an analgesia row of 周麻醉 with 镇痛泵.
    static void fillAnaesthesia(TfrmSS_Mzap& form) {
        AddToListField(form.edtMZYSXM, form.edtStaffSearch, 'z', QStringLiteral("zmz"));
        AddToListField(form.edtMZMC00, form.edtMethodSearch, 'q', QStringLiteral("qm"));
        platform::ui::DataGrid* grid = form.grdAnalgesia;
        // The analgesia grid offers exactly one empty row to fill.
        ASSERT_EQ(grid->shownRowCount(), 1);
        grid->setFocus();
        // The current cell must be the doctor-name column before the key press, so that the key
        // opens edtDoctorSearch, which lives inside the grid.
        grid->setCurrentIndex(grid->model()->index(0, grid->columnOfField(QStringLiteral("YSXM00"))));
        QTest::keyClick(grid, 'z');
        TInputEditBDE* doctor = grid->findChild<TInputEditBDE*>(QStringLiteral("edtDoctorSearch"));
        ASSERT_NE(doctor, nullptr);
        ASSERT_NE(doctor->Popup(), nullptr);
        doctor->Popup()->edtInput->setText(QStringLiteral("zmz"));
        doctor->Popup()->ChooseCurrent();
        // The analgesia type is set by its name; the save stores its code T1, as the first test
        // checks.
        grid->setValue(0, QStringLiteral("ZTMC00"), platform::db::Value(QStringLiteral("镇痛泵")));
    }
};

TEST_F(MzapForm, ArrangeAnaesthesiaForAScheduledSurgeryThenSeeItUnderArranged) {
    TfrmSS_Mzap* form = openForm();
    ASSERT_NE(form, nullptr);
    // The default range ends on the fixture's day and starts seven days earlier.
    EXPECT_EQ(form->dtpFrom->date(), QDate(2026, 12, 6));
    EXPECT_EQ(form->dtpTo->date(), QDate(2026, 12, 13));
    EXPECT_TRUE(form->TBtnNew->isVisible());  // SS_MZKSDL is "Y"
    EXPECT_FALSE(form->pnlPatient->isVisibleTo(form));
    EXPECT_FALSE(form->edtMZYSXM->isEnabled());
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("记录数:1"));

    // Arrange disables the list, so the current row cannot change while its anaesthesia is being
    // edited.
    form->TBtnArrange->trigger();
    ASSERT_EQ(form->Mode(), TfrmSS_Mzap::Arrange);
    EXPECT_FALSE(form->grdList->isEnabled());
    // The login department is no anaesthesia department: the first one.
    EXPECT_EQ(form->cmbMZKS00->currentText(), QStringLiteral("麻醉科"));
    fillAnaesthesia(*form);
    EXPECT_EQ(form->edtMZYSXM->text(), QStringLiteral("周麻醉"));

    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("麻醉安排成功！")});
    // Saving keeps state '2', sets MZAPBZ to 'Y', and stores both the codes and the names of the
    // anaesthetist, method and department.
    EXPECT_EQ(text("select SSZT00||'/'||MZAPBZ||'/'||MZYS00||'/'||MZYSXM||'/'||MZBH00||'/'||MZMC00||'/'||MZKS00"
                   " from SS_YW0000 where SSDH00=101"),
              "2/Y/4001/周麻醉/M1/全麻/901");
    // The analgesia doctor brought the login department.
    EXPECT_EQ(text("select YS0000||'/'||ZTBH00||'/'||KSBH00 from SS_JJZT00 where SSDH00=101"), "4001/T1/301");

    EXPECT_EQ(form->Mode(), TfrmSS_Mzap::Browse);
    // After a save the form switches to the arranged list, and the Arrange button now reads as
    // modify.
    EXPECT_TRUE(form->TBtnArranged->isChecked());
    EXPECT_EQ(form->TBtnArrange->text(), QStringLiteral("修改(&E)"));
    ASSERT_EQ(form->grdList->shownRowCount(), 1);
    EXPECT_EQ(form->grdList->value(form->grdList->currentRow(), QStringLiteral("SSDH00")).asInt(), 101);
    EXPECT_EQ(form->edtMZMC00->text(), QStringLiteral("全麻"));
    EXPECT_EQ(form->grdAnalgesia->shownRowCount(), 1);

    form->TBtnArranged->trigger();  // back to the unarranged: none left
    EXPECT_EQ(form->TBtnArrange->text(), QStringLiteral("安排(&E)"));
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("记录数:0"));
}

TEST_F(MzapForm, ANewAnaesthesiaOnlyRecordForAPatientFoundByNumber) {
    TfrmSS_Mzap* form = openForm();
    ASSERT_NE(form, nullptr);
    // The click is queued before the trigger, so New's confirmation question is answered Yes.
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->TBtnNew->trigger();
    ASSERT_EQ(form->Mode(), TfrmSS_Mzap::NewRecord);
    EXPECT_TRUE(form->pnlPatient->isVisibleTo(form));
    EXPECT_TRUE(form->TBtnReadCard->isEnabled());
    // The number label reads 住院号, the inpatient number.
    EXPECT_EQ(form->lblNumber->text(), QStringLiteral("住院号"));
    EXPECT_EQ(form->cmbMZKS00->currentText(), QStringLiteral("麻醉科"));
    fillAnaesthesia(*form);

    // Nobody looked up yet: refused, nothing written.
    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("未找到病人，请输入住院号或挂号号后回车查找病人!"));
    EXPECT_EQ(form->Mode(), TfrmSS_Mzap::NewRecord);

    // Typing the number and pressing Return looks the patient up and fills the name, bed and
    // current department.
    form->edtZYHGHH->setFocus();
    QTest::keyClicks(form->edtZYHGHH, QStringLiteral("Z009"));
    QTest::keyClick(form->edtZYHGHH, Qt::Key_Return);
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("赵六"));
    EXPECT_EQ(form->edtCWH000->text(), QStringLiteral("31"));
    EXPECT_EQ(form->edtKSMC00->text(), QStringLiteral("手术室"));

    // Clears the earlier refusal so only the success message is compared.
    dialogs.clear();
    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("麻醉新增成功！")});
    // The new record is an inpatient one, takes the login department 301 as SQKS00, and is
    // arranged, but SSZT00 stays null.
    EXPECT_EQ(text("select MZZYBZ||'/'||SQKS00||'/'||SSQSRQ||'/'||MZAPBZ||'/'||MZYS00||'/'||nvl(SSZT00,'none')"
                   " from SS_YW0000 where ZYHGHH='Z009'"),
              "1/301/20261213/Y/4001/none");
    EXPECT_EQ(text("select count(*) from SS_JJZT00 a, SS_YW0000 b where a.SSDH00=b.SSDH00 and b.ZYHGHH='Z009'"), "1");
    // No state: no list shows it, and surgery 101 is not arranged.
    EXPECT_EQ(form->Mode(), TfrmSS_Mzap::Browse);
    EXPECT_TRUE(form->TBtnArranged->isChecked());
    EXPECT_EQ(form->lblCount->text(), QStringLiteral("记录数:0"));
}

TEST_F(MzapForm, ThePrintEntriesSayTheyAreNotAvailableYet) {
    TfrmSS_Mzap* form = openForm();
    ASSERT_NE(form, nullptr);
    // Both print entries only show the not-available message and do nothing else.
    for (QAction* entry : {form->miNotice, form->miConsent}) {
        dialogs.clear();
        entry->trigger();
        EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("此功能尚在建设中，暂不可用")})
            << entry->text().toStdString();
    }
}

}  // namespace
