/*
 * Tests the day board of theatres. The fixture seeds a campus, theatre and anaesthesia
 * departments, staff, dictionary entries that order the theatres, two theatre tables, one approved
 * surgery still waiting and one already scheduled. openBoard opens the board by its action name.
 * drop hands DayBoardView mime data holding a surgery number at a chosen row and minute. The tests
 * check three things: a dropped waiting surgery opens the scheduling form filled in, a dropped
 * block moves its surgery after any clash question, and a double-click opens the workbench.
 */
#include "../SchemaModuleFixture.h"
#include "ListFieldInput.h"

#include "module/surgery/Ssap/UnitSS_Ssap.h"
#include "module/surgery/Sskb/DayBoardView.h"
#include "module/surgery/Sskb/UnitSS_SSKB.h"
#include "module/surgery/Ssxxwh/UnitSS_SSXXWH.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

namespace {

// Campus 1001 with the theatre department 301 running 2号间 (table 0201)
// and 1号间 (0101), listed in that order; the anaesthesia department 901.
// On 2026-12-13 (the clock stands at 09:30): outpatient 李四's surgery 1
// approved and waiting, applied on the 1st; 张三's surgery 2 scheduled in
// 1号间 at 08:00, in the room ("入室").
class SskbForm : public SchemaModuleFixture {
protected:
    SskbForm() {
        exec("insert into XT_YYXX00 (YYID00, YYMC00) values ('1001', '本院')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ, YYID00) values (301, '手术室', '0', '1', '1001')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, MZKSBZ, YYID00) values (901, '麻醉科', '0', '1', '1001')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (2002, '李医生', 'LYS', 301, '1')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, PYSM00, BMBH00, RYLB00) values (4001, '周麻醉', 'ZMZ', 901, '1')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (2, '中')");
        exec("insert into BM_MZZD00 (MZBH00, MZMC00, PYSM00, YXBZ00) values ('M1', '全麻', 'QM', '1')");
        // XSXH00 puts 2号间 before 1号间, which is why row 0 is 2号间 and row 1 is 1号间.
        const char* dictionary[] = {"('手术间', '02', '2号间', 1)", "('手术间', '01', '1号间', 2)",
                                    "('手术进行状态', '1', '入室', 1)", "('手术进行状态', '2', '手术开始', 2)"};
        for (const char* entry : dictionary)
            exec(std::string("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000, XSXH00) values ") + entry);
        exec("insert into SS_SST000 (FJH000, SSTBH0, KSBH00, ZT0000) values ('1号间', '0101', 301, '0')");
        exec("insert into SS_SST000 (FJH000, SSTBH0, KSBH00, ZT0000) values ('2号间', '0201', 301, '0')");
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, BRID00, XM0000, SSZT00, SQRQ00, YYSSRQ, YYSSSJ, SQKS00,"
             " SSKS00) values (1, '0', 'G001', 5001, '李四', '0', '20261201', '20261213', '10:00:00', 301, 301)");
        exec("insert into SS_YWMX00 (ID0000, SSDH00, SFZSS0, SSBH00, SSXMJC, SSDJMC) values (11, 1, 0, 9001,"
             " '清创术', '中')");
        // Surgery 2 is scheduled in 1号间 at 08:00 for SSJCSJ 90. It is the board's one block, on
        // row 1.
        exec("insert into SS_YW0000 (SSDH00, MZZYBZ, BRID00, XM0000, SSZT00, SQRQ00, SSQSRQ, SSQSSJ, SSJCSJ, SSJH00,"
             " SSTBH0, SSTC00, SSKS00, SSJXZT) values (2, '0', 5002, '张三', '2', '20261212', '20261213', '08:00:00',"
             " '90', '1号间', '0101', 1, 301, '1')");
        db->commit();
    }

    TfrmSS_SSKB* openBoard() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSKB")));
        auto* form = panel->findChild<TfrmSS_SSKB*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Drops what mime carries on the board at minute in row.
    static void drop(DayBoardView& board, const QString& mime, qint64 surgery, int row, int minute) {
        QMimeData data;
        data.setData(mime, QByteArray::number(surgery));
        const QPoint at(board.xOfMinute(minute) + 1, board.rowRect(row).center().y());
        EXPECT_TRUE(board.dropAt(data, at));
    }

    static void pick(QComboBox* box, const QString& text) {
        ASSERT_GE(box->findText(text), 0) << text.toStdString();
        box->setCurrentIndex(box->findText(text));
    }
};

TEST_F(SskbForm, AWaitingSurgeryDroppedOnATheatreIsScheduledThereAndJoinsTheBoard) {
    TfrmSS_SSKB* board = openBoard();
    ASSERT_NE(board, nullptr);
    const DayBoardLayout& layout = board->board->layout();
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(layout.rows[0].theatre, QStringLiteral("2号间"));
    ASSERT_EQ(layout.blocks.size(), 1u);
    EXPECT_EQ(layout.blocks[0].row, 1);
    ASSERT_EQ(board->lstWaiting->count(), 1);
    EXPECT_EQ(board->lstWaiting->item(0)->data(Qt::UserRole).toLongLong(), 1);

    // Waiting surgery 1 is dropped on row 0, 2号间, at 10:05. The form is expected to name that
    // theatre.
    drop(*board->board, kWaitingSurgeryMime, 1, 0, 10 * 60 + 5);
    // The drop opens the scheduling form in the same panel, already in Scheduling mode with
    // patient, time and theatre set. The test fills in the rest as the scheduling form's own tests
    // do.
    auto* scheduling = panel->findChild<TfrmSS_Ssap*>();
    ASSERT_NE(scheduling, nullptr);
    ASSERT_EQ(scheduling->Mode(), TfrmSS_Ssap::Scheduling);
    EXPECT_EQ(scheduling->edtXM0000->text(), QStringLiteral("李四"));
    EXPECT_EQ(scheduling->edtSSRQ00->text(), QStringLiteral("2026-12-13 10:00"));
    EXPECT_EQ(scheduling->edtSSJH00->text(), QStringLiteral("2号间"));

    scheduling->edtSSTC00->setText(QStringLiteral("1"));
    AddToListField(scheduling->edtSSYSXM, scheduling->edtStaffSearch, 'l', QStringLiteral("lys"));
    AddToListField(scheduling->edtMZYSXM, scheduling->edtStaffSearch, 'z', QStringLiteral("zmz"));
    AddToListField(scheduling->edtMZMC00, scheduling->edtMethodSearch, 'q', QStringLiteral("qm"));
    pick(scheduling->cmbSSDJMC, QStringLiteral("中"));
    pick(scheduling->cmbSSKS00, QStringLiteral("手术室"));
    pick(scheduling->cmbMZKS00, QStringLiteral("麻醉科"));
    scheduling->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("手术安排成功！")});
    // The saved table 0201 is the one seeded for 2号间.
    EXPECT_EQ(text("select SSZT00||'/'||SSQSRQ||'/'||SSQSSJ||'/'||SSJH00||'/'||SSTBH0||'/'||SSTC00 from SS_YW0000"
                   " where SSDH00=1"),
              "2/20261213/10:00:00/2号间/0201/1");

    // After a refresh the waiting list is empty and the board holds two blocks.
    board->btnRefresh->trigger();
    EXPECT_EQ(board->lstWaiting->count(), 0);
    ASSERT_EQ(board->board->layout().blocks.size(), 2u);
}

TEST_F(SskbForm, ABlockDroppedOnAnotherTimeIsMovedAfterTheClashQuestion) {
    exec("update SS_YW0000 set SSYS00='2002', SSYSXM='李医生', SSDJMC='中', MZBH00='M1', MZMC00='全麻', MZYS00='4001',"
         " MZYSXM='周麻醉', MZKS00=901 where SSDH00=2");
    // Surgery 3 holds 2号间 from 13:00 for 60 minutes, so a drop at 13:00 on row 0 overlaps it.
    exec("insert into SS_YW0000 (SSDH00, MZZYBZ, BRID00, XM0000, SSZT00, SQRQ00, SSQSRQ, SSQSSJ, SSJCSJ, SSJH00,"
         " SSTBH0, SSTC00, SSKS00) values (3, '0', 5003, '王五', '2', '20261212', '20261213', '13:00:00', '60',"
         " '2号间', '0201', 1, 301)");
    db->commit();
    TfrmSS_SSKB* board = openBoard();
    ASSERT_NE(board, nullptr);

    // Onto 王五's time in 2号间: the clash is asked about, and No keeps all.
    drop(*board->board, kBoardBlockMime, 2, 0, 13 * 60);
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].startsWith(QStringLiteral("该安排与以下手术冲突：")));
    EXPECT_EQ(text("select SSJH00||'/'||SSQSSJ from SS_YW0000 where SSDH00=2"), "1号间/08:00:00");

    // Later in its own theatre: written without a question.
    drop(*board->board, kBoardBlockMime, 2, 1, 15 * 60 + 20);
    EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("手术安排成功！"));
    EXPECT_EQ(text("select SSJH00||'/'||SSQSSJ from SS_YW0000 where SSDH00=2"), "1号间/15:15:00");
    // Still two blocks: the surgery moved and was not copied.
    EXPECT_EQ(board->board->layout().blocks.size(), 2u);
}

TEST_F(SskbForm, ADoubleClickOnABlockOpensItsSurgeryInTheWorkbench) {
    exec("insert into SS_SSYJD0 (SSDH00, YJDJH0, SSMZBZ) values (2, 702, '0')");  // the workbench lists ordered ones
    db->commit();
    TfrmSS_SSKB* board = openBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->board->layout().blocks.size(), 1u);
    // The double-click lands at the centre of the rectangle the board reports for its one block.
    const QRect block = board->board->blockRect(board->board->layout().blocks[0]);
    QTest::mouseDClick(board->board, Qt::LeftButton, {}, block.center());
    auto* workbench = panel->findChild<TFrmSS_SSXXWH*>();
    ASSERT_NE(workbench, nullptr);
    EXPECT_EQ(workbench->CurrentSurgery(), 2);
}

}  // namespace
