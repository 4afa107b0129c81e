/*
 * Tests the surgery workbench form: scheduling, adjusting and registering the seeded waiting
 * surgery 1, a refused schedule, sending the schedule event to a loopback SOAP service, the
 * combined surgery and anaesthesia mode, the refresh timer and the patient overview menu. The
 * fixture seeds departments, staff with card numbers, dictionaries, a theatre table and the
 * surgery with one item. Tests that need a system parameter add it through host before openForm.
 * Staff are typed as "name/card", and the saved rows expect the staff number, so "李医生/1002" is
 * stored as 2002.
 */
#include "../SchemaModuleFixture.h"
#include "../common/WebViewerProbe.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/LoopbackSoapServer.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

namespace {

// The login department 301 runs theatre "手术间01"; 901 is the anaesthesia
// department. Surgeon 李医生 (card 1002), nurse 张护士 (card 3003),
// anaesthetist 赵麻醉 (card 4004). Inpatient 王小明's surgery 1 waits, planned
// for today 08:00 and ordered; the clock stands at 2026-12-13 09:30.
class SsxxwhForm : public SchemaModuleFixture {
protected:
    SsxxwhForm() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ, FLAG00, CZBZ00) values (301, '手术室', '0', '1', "
             "'1', '0')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, MZKSBZ, FLAG00, CZBZ00) values (901, '麻醉科', '0', '1', "
             "'1', '0')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (102, '普外一病区', '9')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, XKH000, BMBH00, RYLB00) values (2002, '李医生', 'LYS', "
             "'1002', 301, '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, XKH000, BMBH00, RYLB00) values (3003, '张护士', 'ZHS', "
             "'3003', 301, '2')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, XKH000, BMBH00, RYLB00) values (4004, '赵麻醉', 'ZMZ', "
             "'4004', 901, '1')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC, SFYX00) values (2, '中', '1')");
        exec("insert into BM_MZZD00 (MZBH00, MZMC00, YSSFBT) values ('01', '全身麻醉', '1')");
        // Each entry gives dictionary name, code, display name and order; the form's combos are
        // picked by these display names.
        const char* dictionary[] = {"('手术间', '01', '手术间01', 1)", "('切口等级', '2', 'Ⅱ', 1)",
                                    "('手术进行状态', '1', '入室', 1)", "('手术分类', '1', '二级手术', 1)"};
        for (const char* entry : dictionary)
            exec(std::string("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000, XSXH00) values ") + entry);
        // The theatre table 01-1 in room 手术间01 of department 301.
        exec("insert into SS_SST000 (FJH000, SSTBH0, KSBH00, ZT0000) values ('手术间01', '01-1', 301, '0')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, XB0000, SSZT00, MZAPBZ, SQRQ00,"
             " SQSJ00, YYSSRQ, YYSSSJ, SQKS00, SQBQ00, SQZDMC, SSKS00) values (1, '1', 'Z001', 8001, 5001, '王小明',"
             " '男', '0', 'N', '20261212', '10:00:00', '20261213', '08:00:00', 301, 102, '急性阑尾炎', 301)");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (11, 1, 0, 9001,"
             " '阑尾切除术', '中')");
        exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (1, 701, '0')");
        db->commit();
    }

    TFrmSS_SSXXWH* openForm() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSXXWH")));
        auto* form = panel->findChild<TFrmSS_SSXXWH*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // The text is asserted present first, so a missing entry fails naming it instead of setting
    // index -1.
    static void pick(QComboBox* box, const QString& text) {
        ASSERT_GE(box->findText(text), 0) << text.toStdString();
        box->setCurrentIndex(box->findText(text));
    }

    // Reads the foreground colour of row 0, column 0; an invalid colour means the row has none
    // set.
    static QColor rowColour(TFrmSS_SSXXWH& form) {
        const auto* model = form.grdList->model();
        return model->index(0, 0).data(Qt::ForegroundRole).value<QColor>();
    }
};

// Walks surgery 1 from SSZT00 0 to 2 by scheduling, adjusts its table number, then registers it to
// 4; the scheduled start date and time are expected to be the planned 20261213 08:00:00.
TEST_F(SsxxwhForm, ScheduleAdjustAndRegisterFromTheWorkbench) {
    TFrmSS_SSXXWH* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->List().rowCount(), 1);
    EXPECT_EQ(form->CurrentSurgery(), 1);
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("王小明"));
    EXPECT_EQ(form->dtpYYSSRQ->date(), QDate(2026, 12, 13));
    EXPECT_TRUE(form->btnSchedule->isEnabled());
    // Registering is disabled while the surgery only waits.
    EXPECT_FALSE(form->btnRegister->isEnabled());

    pick(form->cmbSSJH00, QStringLiteral("手术间01"));
    form->edtSSTC00->setText(QStringLiteral("1"));
    pick(form->cmbJZBZMC, QStringLiteral("择期"));
    form->edtSSYSX1->setText(QStringLiteral("李医生/1002"));
    form->edtTSHSX[0]->setText(QStringLiteral("张护士/3003"));
    form->btnSchedule->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术安排成功！")});
    EXPECT_EQ(text("select SSZT00||'/'||SSJH00||'/'||SSTC00||'/'||SSYS00||'/'||TSHS00||'/'||SSQSRQ||'/'||SSQSSJ"
                   " from SS_YW0000 where SSDH00=1"),
              "2/手术间01/1/2002/3003/20261213/08:00:00");
    EXPECT_EQ(form->List().rowCount(), 0);  // no longer waiting: an empty list, an empty panel
    EXPECT_EQ(form->edtXM0000->text(), QString());
    EXPECT_EQ(form->edtSSYSX1->text(), QString());
    EXPECT_FALSE(form->btnSchedule->isEnabled());

    // Checking the scheduled option is expected to reload the list without Refresh, showing the
    // row with no colour.
    form->rbScheduled->setChecked(true);
    ASSERT_EQ(form->List().rowCount(), 1);
    EXPECT_FALSE(rowColour(*form).isValid());
    EXPECT_TRUE(form->btnAdjust->isEnabled());
    form->edtSSTC00->setText(QStringLiteral("2"));
    form->btnAdjust->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("手术安排调整成功！"));
    EXPECT_EQ(text("select SSZT00||'/'||SSTC00 from SS_YW0000 where SSDH00=1"), "2/2");

    // Registering sets end date and time, grade and incision grade; 9:10 is stored as 09:10:00 and
    // the registered row then shows blue.
    form->edtSSJSRQ->setText(QStringLiteral("2026-12-13"));
    form->tmeSSJSSJ->setTime(QTime(9, 10));
    pick(form->cmbSSDJMC, QStringLiteral("中"));
    pick(form->cmbQKDJ00, QStringLiteral("Ⅱ"));
    form->btnRegister->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("手术登记成功！"));
    EXPECT_EQ(text("select SSZT00||'/'||SSJSRQ||'/'||SSJSSJ||'/'||SSDJMC from SS_YW0000 where SSDH00=1"),
              "4/20261213/09:10:00/中");
    ASSERT_EQ(form->List().rowCount(), 1);
    EXPECT_EQ(rowColour(*form), QColor(Qt::blue));
    EXPECT_FALSE(form->btnRegister->isEnabled());
}

// Scheduling without a surgeon must show the refusal, leave SSZT00 at 0 and move focus to the
// surgeon field.
TEST_F(SsxxwhForm, ARefusedScheduleChangesNothingAndSaysWhy) {
    TFrmSS_SSXXWH* form = openForm();
    ASSERT_NE(form, nullptr);
    pick(form->cmbSSJH00, QStringLiteral("手术间01"));
    form->edtSSTC00->setText(QStringLiteral("1"));
    pick(form->cmbJZBZMC, QStringLiteral("择期"));
    form->btnSchedule->trigger();  // no surgeon
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("未指定手术医生，不能保存")});
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=1"), "0");
    EXPECT_EQ(form->focusWidget(), form->edtSSYSX1);
}

TEST_F(SsxxwhForm, SchedulingSendsTheSurgeryEventToTheBus) {
    test_support::LoopbackSoapServer bus;
    // The loopback service replies with an acknowledgement whose MSA segment is AA.
    bus.answerResult(QStringLiteral("MSH|^~\\&|OAMS||HIS||20261213093001||ACK|1|P|2.5\rMSA|AA|1"));
    // The parameter value is the service URL, a bar and department 301.
    host.addSystemParameter(QStringLiteral("SS_ESBFWDZKS"), bus.url().toString() + QStringLiteral("|301"));
    TFrmSS_SSXXWH* form = openForm();
    ASSERT_NE(form, nullptr);
    pick(form->cmbSSJH00, QStringLiteral("手术间01"));
    form->edtSSTC00->setText(QStringLiteral("1"));
    pick(form->cmbJZBZMC, QStringLiteral("择期"));
    form->edtSSYSX1->setText(QStringLiteral("李医生/1002"));
    form->btnSchedule->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术安排成功！")});
    // Exactly one request is expected, a YJ_DFSSQD row with XMZT00 2 and FSBZ00 1, and a notice
    // naming surgery 1.
    EXPECT_EQ(bus.requests.size(), 1u);
    EXPECT_EQ(text("select XMZT00||'/'||FSBZ00 from YJ_DFSSQD"), "2/1");
    EXPECT_EQ(form->lblNotice->text(), QStringLiteral("手术单[1]的申请单已发送"));
}

// Mode "2": one page, surgery and anaesthesia saved together or not at all.
TEST_F(SsxxwhForm, TheCombinedModeSchedulesSurgeryAndAnaesthesiaAsOne) {
    // With value "2" the combined button replaces the schedule button and the anaesthesia method
    // combos are shown.
    host.addSystemParameter(QStringLiteral("SS_SSMZAPSFYXHBCZ"), QStringLiteral("2"));
    TFrmSS_SSXXWH* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->btnScheduleBoth->isVisible());
    EXPECT_FALSE(form->btnSchedule->isVisible());
    EXPECT_TRUE(form->cmbMZFF[0]->isVisibleTo(form));

    pick(form->cmbSSJH00, QStringLiteral("手术间01"));
    form->edtSSTC00->setText(QStringLiteral("1"));
    pick(form->cmbJZBZMC, QStringLiteral("择期"));
    form->edtSSYSX1->setText(QStringLiteral("李医生/1002"));
    form->btnScheduleBoth->trigger();  // no anaesthesia method yet
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("未指定麻醉方法，不能保存")});
    // The refusal writes nothing: SSZT00 stays 0 and MZAPBZ stays N.
    EXPECT_EQ(text("select SSZT00||'/'||MZAPBZ from SS_YW0000 where SSDH00=1"), "0/N");

    pick(form->cmbMZFF[0], QStringLiteral("全身麻醉"));
    form->edtMZYSX[0]->setText(QStringLiteral("赵麻醉/4004"));
    // Both parts save together: SSZT00 2, MZAPBZ Y, method 01 全身麻醉 and anaesthetist 4004.
    form->btnScheduleBoth->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("手术、麻醉安排成功！"));
    EXPECT_EQ(text("select SSZT00||'/'||MZAPBZ||'/'||MZBH00||'/'||MZMC00||'/'||MZYS00 from SS_YW0000 where SSDH00=1"),
              "2/Y/01/全身麻醉/4004");
}

// Another session changes SHZD00 while the field holds typed text; the timer refresh must keep the
// typed text, and only an explicit refresh loads the stored value.
TEST_F(SsxxwhForm, TheTimerLeavesUnsavedEditsAlone) {
    TFrmSS_SSXXWH* form = openForm();
    ASSERT_NE(form, nullptr);
    form->edtSHZD00->setText(QStringLiteral("阑尾炎术后"));
    exec("update SS_YW0000 set SHZD00='别处改的' where SSDH00=1");
    db->commit();
    form->tmrRefreshTimer();
    EXPECT_EQ(form->edtSHZD00->text(), QStringLiteral("阑尾炎术后"));
    form->btnRefreshClick();
    EXPECT_EQ(form->edtSHZD00->text(), QStringLiteral("别处改的"));
}

TEST_F(SsxxwhForm, ThePatientOverviewOpensInTheMedicalRecordViewerWithTheVisit) {
    AllowWebEngineAsRoot();
    QTemporaryDir pages;
    QFile overview(pages.filePath(QStringLiteral("overview.html")));
    ASSERT_TRUE(overview.open(QIODevice::WriteOnly));
    overview.write("<html><body>患者360</body></html>");
    overview.close();
    // The parameter value is a local page URL followed by "|1".
    host.addSystemParameter(QStringLiteral("YJ_Medicalinfo"),
                            QUrl::fromLocalFile(overview.fileName()).toString() + QStringLiteral("|1"));
    TFrmSS_SSXXWH* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->mniMedicalInfo->text(), QStringLiteral("患者360"));

    ViewerShown shown;
    // ReadViewer reads location.search in the opened viewer into shown, together with its title.
    dialogs.then(ReadViewer(QStringLiteral("location.search"), shown));
    form->mniMedicalInfo->trigger();
    EXPECT_EQ(shown.title, QStringLiteral("电子病历"));
    // The query carries category 1, JZBZ00 N, number Z001, stay 8001, department 301 and patient
    // 5001.
    EXPECT_EQ(shown.value, QStringLiteral("?MZZYBZ=1&JZBZ00=N&ZYHGHH=Z001&ZYGHID=8001&KDKSBH=301&BRID00=5001"));
}

}  // namespace
