/*
 * Drives the surgery application form over the fixture's departments, doctors, inpatient and
 * surgery dictionary. Each test opens the form in the host panel with openForm, acts on its
 * widgets and toolbar actions, then checks the widgets, the dialog texts and the rows written to
 * SS_YW0000, SS_YWMX00 and YJ_YW0000. Tests that need an existing application write one first with
 * SaveApplication and the fixture's wardApplication. Dialogs are answered by callbacks set up with
 * dialogs.then, so each callback is registered before the action that opens its dialog.
 */
#include "SssqEditFormFixture.h"

#include "module/common/SelectInpatient/SelectInpatient.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace {

// Every value of the saved row traces back to the fixture: stay 8001 gives ward 102 and bed 12
// from ZY_BRXXB0, "zys" gives doctor 2001, and department 101 is the patient's current department,
// giving "0/1/Z001/8001/2001/101/102/12/右下腹痛".
TEST_F(SssqEditForm, ApplyByNumberWithTwoSearchedItemsSavesAndListsTheApplication) {
    TfrmSS_Sssq_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    form->TBtnApply->trigger();
    // The category is found by its item data "1" rather than by index, so the test does not depend
    // on the combo's item order.
    form->cmbMZZYBZ->setCurrentIndex(form->cmbMZZYBZ->findData(QStringLiteral("1")));
    EXPECT_EQ(form->lblZYHGHH->text(), QStringLiteral("住院号"));

    form->edtZYHGHH->setText(QStringLiteral("Z001"));
    QTest::keyClick(form->edtZYHGHH, Qt::Key_Return);
    EXPECT_EQ(form->edtXM0000->text(), QStringLiteral("王小明"));
    EXPECT_EQ(form->edtKSMC00->text(), QStringLiteral("普外科"));
    EXPECT_EQ(form->edtBQMC00->text(), QStringLiteral("普外一病区"));

    // "zys" matches only 张医生's initials ZYS, so the applying doctor becomes 2001.
    choose(form->edtSQYS00, QStringLiteral("zys"));
    form->edtSQBQSM->setText(QStringLiteral("右下腹痛"));
    addItem(*form, 0, 'l', QStringLiteral("lwqcs"), QStringLiteral("主"));
    // Enter past the last column appends the next row.
    for (int i = 0; i < 3; ++i) QTest::keyClick(form->grdItems, Qt::Key_Return);
    ASSERT_EQ(form->grdItems->shownRowCount(), 2);
    // The row is taken from currentRow, the row appended by the Return presses, rather than a
    // fixed index.
    addItem(*form, form->grdItems->currentRow(), 'c', QStringLiteral("cnlsjs"), QStringLiteral("副"));

    form->TBtnSave->trigger();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("项目保存成功！")});
    EXPECT_EQ(surgeryColumns("SSZT00||'/'||MZZYBZ||'/'||ZYHGHH||'/'||ZYGHID||'/'||SQYS00||'/'||SQKS00||'/'||SQBQ00"
                             "||'/'||SQCWH0||'/'||SQBQSM"),
              "0/1/Z001/8001/2001/101/102/12/右下腹痛");
    // Ordering by SFZSS0 puts the main item (0) before the secondary (1); each level name comes
    // from the item's SSDJBH, so 9001 with level 2 gives 二级 and 9002 with level 1 gives 一级.
    EXPECT_EQ(text("select WM_CONCAT(SFZSS0||':'||SSBH00||':'||SSXMJC||':'||SSDJMC) from"
                   " (select * from SS_YWMX00 order by SFZSS0)"),
              "0:9001:阑尾切除术:二级,1:9002:肠粘连松解术:一级");
    // Two rows are expected for stay 8001, as many as the two saved items.
    EXPECT_EQ(text("select count(*) from YJ_YW0000 where ZYGHID=8001 and MZZYBZ='1'"), "2");

    // SS_YW0000 holds only this application here, so reading SSDH00 without a condition yields the
    // new number, which the list's current row must match after the save returns the form to
    // Browse.
    const qint64 saved = std::stoll(surgeryColumns("SSDH00"));
    EXPECT_EQ(form->Mode(), TfrmSS_Sssq_Edit::Browse);
    ASSERT_GE(form->grdList->currentRow(), 0);
    EXPECT_EQ(form->grdList->value(form->grdList->currentRow(), QStringLiteral("SSDH00")).asInt(), saved);
}

// The chooser callback searches by name initials ("wxm" matches WXM) and confirms; the form must
// then carry category 1, number Z001 and bed 12 and stay in Apply mode.
TEST_F(SssqEditForm, InHospitalButtonTakesThePatientChosenInTheDialog) {
    TfrmSS_Sssq_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    form->TBtnApply->trigger();
    dialogs.then([](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmCommonZYBRCX&>(dialog);
        // The chooser is expected to open with its category combo disabled.
        EXPECT_FALSE(chooser.cmbCategory->isEnabled());
        chooser.rbName->click();
        chooser.edtSearch->setText(QStringLiteral("wxm"));
        chooser.btnOK->click();
    });
    form->btnZY->click();
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("住院病人选择"));
    EXPECT_EQ(form->cmbMZZYBZ->currentData().toString(), QStringLiteral("1"));
    EXPECT_EQ(form->edtZYHGHH->text(), QStringLiteral("Z001"));
    EXPECT_EQ(form->edtCWH000->text(), QStringLiteral("12"));
    EXPECT_EQ(form->Mode(), TfrmSS_Sssq_Edit::Apply);
}

// A modal modify of a saved ward application: the browsing actions and date panel are hidden, the
// stored remark is shown, and saving closes the dialog with OK while SSZT00 stays 0.
TEST_F(SssqEditForm, ModalModifyHidesTheBrowsingControlsAndClosesWithOkOnSave) {
    ASSERT_NE(openForm(), nullptr);  // starts the session
    const SurgeryApplication app = wardApplication();
    const WriteOutcome written = SaveApplication(app, {}, SessionValues::Current());
    ASSERT_TRUE(written.ok) << written.error.toStdString();

    dialogs.then([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfrmSS_Sssq_Edit&>(dialog);
        form.show();
        EXPECT_EQ(form.windowTitle(), QStringLiteral("手术修改"));
        EXPECT_EQ(form.Mode(), TfrmSS_Sssq_Edit::Modify);
        for (QAction* hidden : {form.TBtnReadCard, form.TBtnApply, form.TBtnReapply, form.TBtnDelete,
                                form.TBtnDeleteItem, form.TBtnRefresh})
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        EXPECT_FALSE(form.pnlDate->isVisibleTo(&form));
        EXPECT_EQ(form.edtBZ0000->text(), QStringLiteral("备皮"));
        form.edtBZ0000->setText(QStringLiteral("备皮，备血"));
        form.TBtnSave->trigger();
    });
    // The number written by SaveApplication is passed as text; true is expected because the save
    // closes the dialog with OK.
    EXPECT_TRUE(ShowSssqEditModal(QString::number(written.surgeryNumber)));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(';').toStdString();
    EXPECT_EQ(surgeryColumns("BZ0000||'/'||SSZT00"), "备皮，备血/0");
}

// The cases run in order on one form, so cancel leaves apply, and modify needs the seeded
// application 7001 selected at list row 0.
TEST_F(SssqEditForm, EditModesEnableTheirControls) {
    exec("insert into SS_YW0000 (SSDH00, MZZYBZ, ZYHGHH, ZYGHID, BRID00, XM0000, SSZT00, SQRQ00, SQKS00, SQR000)"
         " values (7001, '1', 'Z001', 8001, 5001, '王小明', '0', '20261213', 101, 1001)");
    db->commit();
    TfrmSS_Sssq_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* name;
        std::function<void(TfrmSS_Sssq_Edit&)> enter;
        bool browsing, editing, readCard, numberEditable, categoryEnabled;
        QString status;
    };
    const std::vector<Case> cases = {
        {"browse", [](TfrmSS_Sssq_Edit& f) { f.TBtnRefresh->trigger(); }, true, false, false, false, false,
         QStringLiteral("浏览")},
        {"apply", [](TfrmSS_Sssq_Edit& f) { f.TBtnApply->trigger(); }, false, true, true, true, true,
         QStringLiteral("申请")},
        {"cancel", [](TfrmSS_Sssq_Edit& f) { f.TBtnCancel->trigger(); }, true, false, false, false, false,
         QStringLiteral("浏览")},
        {"modify", [](TfrmSS_Sssq_Edit& f) {
             f.grdList->setCurrentRow(0);
             f.TBtnModify->trigger();
         }, false, true, false, false, false, QStringLiteral("修改")},
    };
    // SCOPED_TRACE tags every failure with the case name, since all cases share the same checks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.enter(*form);
        // The browsing actions are enabled exactly while browsing; save, cancel, the application
        // panel and a writable item grid go with editing.
        for (QAction* action : {form->TBtnApply, form->TBtnModify, form->TBtnDelete, form->TBtnRefresh, form->TBtnExit})
            EXPECT_EQ(action->isEnabled(), c.browsing) << action->objectName().toStdString();
        EXPECT_EQ(form->TBtnSave->isEnabled(), c.editing);
        EXPECT_EQ(form->TBtnCancel->isEnabled(), c.editing);
        EXPECT_EQ(form->pnlApplication->isEnabled(), c.editing);
        EXPECT_EQ(form->grdItems->isGridReadOnly(), !c.editing);
        // Card reading and the inpatient button belong to apply only; in modify the number and
        // category stay locked as in browse.
        EXPECT_EQ(form->TBtnReadCard->isEnabled(), c.readCard);
        EXPECT_EQ(form->btnZY->isVisibleTo(form), c.readCard);
        EXPECT_EQ(form->edtZYHGHH->isEnabled() && !form->edtZYHGHH->isReadOnly(), c.numberEditable);
        EXPECT_EQ(form->cmbMZZYBZ->isEnabled(), c.categoryEnabled);
        EXPECT_EQ(form->StatusBar1->currentMessage(), c.status);
    }
}

// Every list can be printed from its context menu, as the form shows it.
TEST_F(SssqEditForm, TheApplicationListPrintsFromItsContextMenu) {
    TfrmSS_Sssq_Edit* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(SaveApplication(wardApplication(), {}, SessionValues::Current()).ok);
    form->TBtnRefresh->trigger();
    // The print action must be both a child named actPrintGrid of the list grid and one of the
    // grid's own actions.
    auto* print = form->grdList->findChild<QAction*>(QStringLiteral("actPrintGrid"));
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(form->grdList->actions().contains(print));

    QStringList printed;
    // The preview is rejected after its page texts are collected, so nothing is printed; the texts
    // must hold the form's title and the patient number Z001.
    dialogs.then([&](QDialog& dialog) {
        auto& preview = dynamic_cast<TFrm_Tpl_Preview&>(dialog);
        for (const platform::print::Page& page : preview.Document().pages) printed << page.texts();
        preview.reject();
    });
    print->trigger();
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("打印预览"));
    EXPECT_TRUE(printed.contains(form->windowTitle())) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.join('|').contains(QStringLiteral("Z001"))) << printed.join('|').toStdString();
}

}  // namespace
