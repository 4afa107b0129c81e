/*
 * Drives the surgery cancellation query form against four seeded surgeries that differ in SSZT00
 * and application date. openForm opens the form by its action name, and select makes a grid row
 * current by its SSDH00. answer queues a reply for the reason dialog, and state reads SSZT00 and
 * QXSM00 back as one string. The tests cover a cancel with a reason, the refusals, a system
 * parameter that sends the user elsewhere, and the grid filter with its restore.
 */
#include "../SchemaModuleFixture.h"

#include "module/common/GridFilter/UnitGridFilter.h"
#include "module/surgery/ReasonDialog/UnitSS_SSAP_SSTH.h"
#include "module/surgery/Sscx/UnitSS_Sscx.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Applied by the ward 102 and operated by the theatre 301: 1 王小明 applied
// today (2026-12-13 by the server's clock), 2 李四 scheduled yesterday, 3
// applied two weeks ago and 4 registered yesterday, neither of them listed.
class SscxForm : public SchemaModuleFixture {
protected:
    SscxForm() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ) values (301, '手术室', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (102, '普外一病区', '9')");
        // Each tuple follows the column order of the insert below: SSDH00, MZZYBZ, ZYHGHH, XM0000,
        // SSZT00, SQRQ00, SQSJ00, SQKS00, SSKS00.
        const char* rows[] = {"(1, '0', 'G001', '王小明', '0', '20261213', '08:00:00', 102, 301)",
                              "(2, '0', 'G002', '李四', '2', '20261212', '08:00:00', 102, 301)",
                              "(3, '0', 'G003', '赵五', '0', '20261129', '08:00:00', 102, 301)",
                              "(4, '0', 'G004', '钱六', '4', '20261212', '08:00:00', 102, 301)"};
        // The statement is built as a std::string because exec is handed the concatenation of a
        // literal and the tuple.
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, XM0000, SSZT00, SQRQ00, SQSJ00,"
                             " SQKS00, SSKS00) values ")
                 + row);
        db->commit();
    }

    TfrmSS_Sscx* openForm() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_SSCX")));
        auto* form = panel->findChild<TfrmSS_Sscx*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    static void select(TfrmSS_Sscx& form, qint64 surgery) {
        platform::ui::DataGrid* grid = form.grdList;
        for (int row = 0; row < grid->shownRowCount(); ++row)
            if (grid->value(row, QStringLiteral("SSDH00")).asInt() == surgery) grid->setCurrentRow(row);
    }

    // Answers the reason dialog with reason, OK; keeps what it started with.
    void answer(const QString& reason, QString* shownText = nullptr) {
        // Copies the dialog's text before overwriting it, so a test can see what a repeated prompt
        // was filled with. The pointer is captured as given, so it must stay valid until the
        // dialog shows.
        dialogs.then([reason, shownText](QDialog& dialog) {
            auto& ask = dynamic_cast<TfrmSS_SSAP_SSTH&>(dialog);
            if (shownText) *shownText = ask.mmoReason->toPlainText();
            ask.mmoReason->setPlainText(reason);
            ask.btnOK->click();
        });
    }

    // The surgery number is bound as :SSDH00. A surgery that has no stored reason reads back as
    // "0/" in the tests below.
    std::string state(int surgery) {
        return text("select SSZT00||'/'||QXSM00 from SS_YW0000 where SSDH00=:SSDH00", {{"SSDH00", Value(surgery)}});
    }
};

TEST_F(SscxForm, CancelAScheduledSurgeryWithAReasonAndItLeavesTheList) {
    TfrmSS_Sscx* form = openForm();
    ASSERT_NE(form, nullptr);
    // The default range ends today and starts seven days earlier.
    EXPECT_EQ(form->dtpFrom->date(), QDate(2026, 12, 6));
    EXPECT_EQ(form->dtpTo->date(), QDate(2026, 12, 13));
    // Only surgeries 1 and 2 fall in the range and are listed, and the count label agrees.
    ASSERT_EQ(form->grdList->shownRowCount(), 2);
    EXPECT_EQ(form->grdList->value(0, QStringLiteral("XM0000")).asQString(), QStringLiteral("王小明"));
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("记录数:2"));

    select(*form, 2);
    // The reason has spaces on both ends. It is expected back trimmed.
    answer(QStringLiteral("  家属要求转院 "));
    form->TBtnCancelSurgery->trigger();
    // The reason prompt is the only dialog: a successful cancel shows no message.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("李四的手术撤销原因:")});
    EXPECT_EQ(state(2), "3/家属要求转院");
    // The cancel date and time are taken from the fixture's clock.
    EXPECT_EQ(text("select CXRQ00||' '||CXSJ00 from SS_YW0000 where SSDH00=2"), "20261213 09:30:00");
    ASSERT_EQ(form->grdList->shownRowCount(), 1);
    EXPECT_EQ(form->grdList->value(0, QStringLiteral("SSDH00")).asInt(), 1);
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("记录数:1"));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

TEST_F(SscxForm, CancelInTheDialogOrABlankReasonWritesNothingATooLongOneIsAskedAgainToShorten) {
    TfrmSS_Sscx* form = openForm();
    ASSERT_NE(form, nullptr);
    select(*form, 1);

    // First try: the dialog's own cancel button, which writes nothing. Second try: a reason of
    // blanks and a newline, which is refused as empty.
    dialogs.clickButton(QStringLiteral("取消"));
    form->TBtnCancelSurgery->trigger();
    answer(QStringLiteral(" \n "));
    form->TBtnCancelSurgery->trigger();
    EXPECT_EQ(dialogs.shownTexts(),
              (QStringList{QStringLiteral("王小明的手术撤销原因:"), QStringLiteral("王小明的手术撤销原因:"),
                           QStringLiteral("撤销原因为空,取消操作！")}));
    EXPECT_EQ(state(1), "0/");

    dialogs.clear();
    // The limit is 60 characters, with a CJK character counting as two. Thirty-one such characters
    // make 62 and are refused. The thirty kept below make exactly 60 and are accepted.
    const QString tooLong(31, QChar(0x75C5));  // 62 bytes in GBK
    QString askedAgainWith;
    answer(tooLong);
    // Replies are used in order: the too-long reason, then OK on the warning, then the shortened
    // reason, which also captures what the repeated prompt held.
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    answer(tooLong.left(30), &askedAgainWith);
    select(*form, 1);
    form->TBtnCancelSurgery->trigger();
    EXPECT_EQ(dialogs.shownTexts().at(1), QStringLiteral("撤销原因太长：最多60个字符（一个汉字算两个），请删去一些！"));
    // The repeated prompt starts with the refused text, so the user only has to shorten it.
    EXPECT_EQ(askedAgainWith, tooLong);
    EXPECT_EQ(state(1), "3/" + tooLong.left(30).toStdString());
}

TEST_F(SscxForm, UnderTheChargingSettingAnUnchargedSurgeryIsNotAskedForAReason) {
    // With SS_WSFSSSFTSDAPJMCX set to 'Y', scheduled surgery 2 is refused before any reason is
    // asked, and its row stays "2/".
    host.addSystemParameter(QStringLiteral("SS_WSFSSSFTSDAPJMCX"), QStringLiteral("Y"));
    TfrmSS_Sscx* form = openForm();
    ASSERT_NE(form, nullptr);
    select(*form, 2);
    form->TBtnCancelSurgery->trigger();
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("该手术未经过任何收费操作，请回【手术安排】界面进行退回操作")});
    EXPECT_EQ(state(2), "2/");
}

TEST_F(SscxForm, TheFilterNarrowsTheListAndTheCountRestoreOrALoadShowsAllAgain) {
    TfrmSS_Sscx* form = openForm();
    ASSERT_NE(form, nullptr);
    // Queues one reply for the filter dialog: a single starts-with line on XM0000 joined by AND,
    // then OK. OK is found by its object name.
    const auto filterByName = [this](const char* start) {
        dialogs.then([start](QDialog& d) {
            auto& dialog = dynamic_cast<TfrmGridFilter&>(d);
            dialog.SetLines({{QStringLiteral("XM0000"), QStringLiteral("姓名"), kOpStartsWith, QString::fromUtf8(start),
                              kRelationAnd}});
            dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    };
    filterByName("李");
    form->TBtnFilter->trigger();
    ASSERT_EQ(form->grdList->shownRowCount(), 1);
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("记录数:1"));

    // Restore is the first action in the filter button's menu.
    ASSERT_EQ(form->TBtnFilter->menu()->actions().value(0), form->mniClearFilter);
    EXPECT_EQ(form->mniClearFilter->text(), QStringLiteral("还原(&Z)"));
    form->mniClearFilter->trigger();
    EXPECT_EQ(form->grdList->shownRowCount(), 2);
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("记录数:2"));

    filterByName("李");
    form->TBtnFilter->trigger();
    // A new query drops the filter: both rows and the count of 2 come back.
    form->TBtnQuery->trigger();
    EXPECT_EQ(form->grdList->shownRowCount(), 2);
    EXPECT_EQ(form->lblRecordCount->text(), QStringLiteral("记录数:2"));
}

}  // namespace
