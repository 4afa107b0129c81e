/*
 * Drives the surgery scheduling form through the module panel against a seeded schema. The fixture
 * inserts departments, staff, one theatre table and two applied surgeries. openForm opens the form
 * by its action name, and select, choose, pick and fillSchedule fill it the way a user would. Each
 * test triggers toolbar actions, then checks both the widgets and the rows written to SS_YW0000
 * and bq_ssmzxx. Answers to dialogs are queued on the fixture's dialogs object before the action
 * that opens them, and the shown texts are read back afterwards.
 */
#include "../SchemaModuleFixture.h"
#include "ListFieldInput.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/surgery/ReasonDialog/UnitSS_SSAP_SSTH.h"
#include "module/surgery/Ssap/UnitSS_Ssap.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The theatre department 301 with theatre "1号间" (table 0101), the
// anaesthesia department 901, a ward, two doctors, an anaesthetist, one
// admitted inpatient and one outpatient, each with a surgery applied today
// (1 and 2) and nothing scheduled yet.
class SsapForm : public SchemaModuleFixture {
protected:
    // Every seed row is committed at the end, before any test opens the form.
    SsapForm() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ) values (301, '手术室', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, MZKSBZ) values (901, '麻醉科', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (102, '普外一病区', '9')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (2002, '李医生', 'LYS', 301, '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (4001, '周麻醉', 'ZMZ', 901, '1')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (2, '中')");
        exec("insert into BM_MZZD00 (MZBH00, MZMC00, PYSM00, YXBZ00) values ('M1', '全麻', 'QM', '1')");
        exec("insert into SS_SST000 (FJH000, SSTBH0, KSBH00, ZT0000) values ('1号间', '0101', 301, '0')");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5001, '王小明', '男', '19800115')");
        // Inpatient 8001 ties patient 5001 to ward 102 with bed '12'. The first test expects that
        // ward's name in the list entry and '12' in edtCWH000.
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, DQKS00, DQBQ00, RYCWH0, BRZT00)"
             " values (8001, 5001, '王小明', 'Z001', 301, 102, '12', '2')");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, XB0000, SSZT00, SQRQ00, SQKS00,"
             " SQBQ00, SQZDMC) values (1, '1', 'Z001', 8001, 5001, '王小明', '男', '0', '20261213', 301, 102,"
             " '急性阑尾炎')");
        // The ZYGHID and BRID00 of surgery 2 match no seeded rows, so only the name stored on the
        // surgery itself can reach the form.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, XB0000, SSZT00, SQRQ00, SQKS00)"
             " values (2, '0', 'G002', 9002, 5002, '李四', '女', '0', '20261213', 301)");
        // Only surgery 1 gets an item. After scheduling, its SSXMJC is expected in bq_ssmzxx
        // together with the surgeon.
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (11, 1, 0, 9001,"
             " '阑尾切除术', '中')");
        db->commit();
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void. Callers therefore check the returned pointer for null again.
    TfrmSS_Ssap* openForm() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSAP")));
        auto* form = panel->findChild<TfrmSS_Ssap*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Makes every shown row whose SSDH00 matches current. With unique numbers only one row
    // matches. If none matches, the current row is left as it was.
    static void select(TfrmSS_Ssap& form, qint64 surgery) {
        platform::ui::DataGrid* grid = form.grdList;
        for (int row = 0; row < grid->shownRowCount(); ++row)
            if (grid->value(row, QStringLiteral("SSDH00")).asInt() == surgery) grid->setCurrentRow(row);
    }

    // Fails if no popup opens or it lists nothing, otherwise takes the popup's current row. A
    // failed ASSERT here only leaves this helper, so the calling test goes on.
    static void choose(TInputEditBDE* edit, const QString& text) {
        edit->OpenSearch(text);
        ASSERT_NE(edit->Popup(), nullptr);
        ASSERT_GT(edit->Popup()->RowCount(), 0) << text.toStdString();
        edit->Popup()->ChooseCurrent();
    }

    // Theatre 1号间 as first table, the surgeon, the anaesthetist, general
    // anaesthesia, grade 中 and both departments: what a save requires.
    static void fillSchedule(TfrmSS_Ssap& form) {
        // The theatre lookup fills both the room and its table: the first test expects 1号间 and
        // 0101 in the saved row.
        choose(form.edtSSJH00, QStringLiteral("1号"));
        form.edtSSTC00->setText(QStringLiteral("1"));
        // Surgeon and anaesthetist both go through the shared staff search, the method through its
        // own search. The codes lys, zmz and qm match the PYSM00 values seeded above.
        AddToListField(form.edtSSYSXM, form.edtStaffSearch, 'l', QStringLiteral("lys"));
        AddToListField(form.edtMZYSXM, form.edtStaffSearch, 'z', QStringLiteral("zmz"));
        AddToListField(form.edtMZMC00, form.edtMethodSearch, 'q', QStringLiteral("qm"));
        pick(form.cmbSSDJMC, QStringLiteral("中"));
        pick(form.cmbSSKS00, QStringLiteral("手术室"));
        pick(form.cmbMZKS00, QStringLiteral("麻醉科"));
    }

    // Fails when the text is not among the box's items, otherwise selects it by its index.
    static void pick(QComboBox* box, const QString& text) {
        ASSERT_GE(box->findText(text), 0) << text.toStdString();
        box->setCurrentIndex(box->findText(text));
    }
};

TEST_F(SsapForm, ScheduleAnAppliedSurgeryThenSeeItAmongTheScheduledInItsColour) {
    TfrmSS_Ssap* form = openForm();
    ASSERT_NE(form, nullptr);
    // Both unscheduled surgeries are listed, inpatient first. The bracket holds the ward's name
    // for the inpatient and the applying department's name for the outpatient.
    ASSERT_EQ(form->lvPatients->count(), 2);
    EXPECT_EQ(form->lvPatients->item(0)->text(), QStringLiteral("住(普外一病区)Z001 王小明"));
    EXPECT_EQ(form->lvPatients->item(1)->text(), QStringLiteral("门(手术室)G002 李四"));

    form->lvPatients->setCurrentRow(0);
    EXPECT_EQ(form->lblNumber->text(), QStringLiteral("住院号"));
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("王小明"));
    EXPECT_EQ(form->edtCWH000->text(), QStringLiteral("12"));
    EXPECT_EQ(form->edtSQZDMC->text(), QStringLiteral("急性阑尾炎"));
    EXPECT_EQ(form->edtSSRQ00->text(), QStringLiteral("2026-12-14 08:00"));  // the server's tomorrow
    // Browsing leaves the schedule panel disabled. Only TBtnSchedule switches the form into
    // Scheduling mode.
    EXPECT_FALSE(form->pnlSchedule->isEnabled());

    form->TBtnSchedule->trigger();
    ASSERT_EQ(form->Mode(), TfrmSS_Ssap::Scheduling);
    // Returning a surgery is not offered while one is being scheduled.
    EXPECT_FALSE(form->TBtnReturn->isEnabled());
    fillSchedule(*form);
    EXPECT_EQ(form->edtSSYSXM->text(), QStringLiteral("李医生"));

    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术安排成功！")});
    // The expected row: SSZT00 '2', the start date and time taken from edtSSRQ00, theatre and
    // table from the lookup, surgeon 2002, anaesthetist 4001, method M1, departments 901 and 301,
    // and MZAPBZ 'Y'.
    EXPECT_EQ(text("select SSZT00||'/'||SSQSRQ||'/'||SSQSSJ||'/'||SSJH00||'/'||SSTBH0||'/'||SSTC00||'/'||SSYS00||'/'"
                   "||MZYS00||'/'||MZBH00||'/'||MZKS00||'/'||MZAPBZ||'/'||SSKS00 from SS_YW0000 where SSDH00=1"),
              "2/20261214/08:00:00/1号间/0101/1/2002/4001/M1/901/Y/301");
    EXPECT_EQ(text("select SSMC00||'/'||YGBH00 from bq_ssmzxx where SSDH00=1"), "阑尾切除术/2002");
    EXPECT_EQ(form->Mode(), TfrmSS_Ssap::Browse);
    // Two entries before the save, one after it.
    EXPECT_EQ(form->lvPatients->count(), 1);  // scheduled: no longer among the unscheduled

    // In the scheduled view the grid holds the saved surgery, and its list entry carries the
    // suffix 已安排.
    form->rbScheduled->click();
    ASSERT_EQ(form->grdList->shownRowCount(), 1);
    EXPECT_EQ(form->lvPatients->item(0)->text(), QStringLiteral("住(普外一病区)Z001 王小明(已安排)"));
    const QModelIndex cell = form->grdList->model()->index(0, 0);
    // The scheduled row's first cell is checked for one fixed foreground colour.
    EXPECT_EQ(form->grdList->model()->data(cell, Qt::ForegroundRole).value<QColor>(), QColor(176, 79, 122));
}

TEST_F(SsapForm, ReturnAskTheReasonAndRefusesAnEmptyOne) {
    TfrmSS_Ssap* form = openForm();
    ASSERT_NE(form, nullptr);
    select(*form, 2);
    // An outpatient without a registration record: the name the surgery keeps.
    ASSERT_EQ(form->edtXM0000->text(), QStringLiteral("李四"));

    // Queues one reply for the next dialog: it types the reason and clicks OK. The dynamic_cast on
    // a reference throws std::bad_cast if some other dialog comes first.
    const auto answer = [this](const QString& reason) {
        dialogs.then([reason](QDialog& dialog) {
            auto& ask = dynamic_cast<TfrmSS_SSAP_SSTH&>(dialog);
            ask.mmoReason->setPlainText(reason);
            ask.btnOK->click();
        });
    };
    // A reason of spaces only counts as empty. The form says so and SSZT00 stays '0'.
    answer(QStringLiteral("  "));
    form->TBtnReturn->trigger();
    EXPECT_EQ(dialogs.shownTexts(),
              (QStringList{QStringLiteral("李四的手术退回原因:"), QStringLiteral("退回原因为空,取消退回！")}));
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=2"), "0");

    // The record is cleared so that last() below refers to this second try only.
    dialogs.clear();
    answer(QStringLiteral("病人拒绝手术"));
    form->TBtnReturn->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("退回成功！"));
    // A return sets SSZT00 to '1' and stores the reason in QXSM00.
    EXPECT_EQ(text("select SSZT00||'/'||QXSM00 from SS_YW0000 where SSDH00=2"), "1/病人拒绝手术");
    EXPECT_EQ(form->lvPatients->count(), 1);
}

TEST_F(SsapForm, AClashIsShownAndNothingIsSavedUnlessTheSchedulerGoesOn) {
    // Surgery 3 holds table 0101 of 1号间 the next day from 07:30 for SSJCSJ 60. The message
    // therefore reads 07:30-08:30, and the new 08:00 booking overlaps it.
    exec("insert into SS_YW0000 (SSDH00, MZZYBZ, BRID00, XM0000, SSZT00, SQRQ00, SSQSRQ, SSQSSJ, SSJCSJ, SSJH00,"
         " SSTBH0, SSTC00) values (3, '0', 5003, '赵五', '2', '20261210', '20261214', '07:30:00', '60', '1号间',"
         " '0101', 5)");
    db->commit();
    TfrmSS_Ssap* form = openForm();
    ASSERT_NE(form, nullptr);
    select(*form, 2);
    form->TBtnSchedule->trigger();
    fillSchedule(*form);

    // No is queued before the save: the clash question is the only dialog, the form stays in
    // Scheduling and nothing is written.
    dialogs.clickButton(QStringLiteral("否(&N)"));
    form->TBtnSave->trigger();
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].contains(QStringLiteral("1号间同一时间已有手术3（赵五 12-14 07:30-08:30）")))
        << dialogs.shownTexts()[0].toStdString();
    EXPECT_EQ(form->Mode(), TfrmSS_Ssap::Scheduling);
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=2"), "0");

    dialogs.clear();
    // Yes on the same question lets the save go through.
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("手术安排成功！"));
    EXPECT_EQ(text("select SSZT00 from SS_YW0000 where SSDH00=2"), "2");
}

}  // namespace
