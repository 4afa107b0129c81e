/*
 * Runs the item selection entry points SelectTreatmentItems, SelectChargeItems and
 * SelectTreatmentItemsWithMaterials against the fixture's data. Each modal chooser is scripted
 * through dialogs.then before the call that opens it. The script clicks rows and buttons inside
 * the dialog; the test then checks the returned text and, through dialogs.shown, the message boxes
 * raised along the way. Cases cover a multiple choice, confirming with nothing picked, the system
 * parameter that lists everything without a prefix, the materials dialog's answers, and the stock
 * questions for materials.
 */
#include "ItemSelectionFixture.h"

#include "module/common/ItemSelection/ItemBrowser.h"
#include "module/common/ItemSelection/ItemMaterialsDialog.h"
#include "module/common/ItemSelection/ItemSelectionDialog.h"
#include "module/common/ItemSelection/SelectItems.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class ItemSelectionDialogs : public ItemSelectionFixture {
protected:
    // This is the caller's condition passed to most selections here; level binds its :SFBZDJ to
    // price level 1.
    const QString byLevel = QStringLiteral("a.SFBZDJ=:SFBZDJ");
    const Params level = {{"SFBZDJ", Value("1")}};

    // Double-clicks the item grid's row.
    static void activate(ItemBrowser& browser, int row) {
        // Does both steps a real double click gives: the row becomes current, and rowActivated
        // fires with it.
        browser.grdItems->setCurrentRow(row);
        emit browser.grdItems->rowActivated(row);
    }
};

// With multiple choice on, activating rows 1, 0 and 1 picks three entries, and double-clicking the
// third removes it. That leaves 1002 then 1001 in pick order. The result lists the IDs in that
// order but takes the site and purpose from the first entry, 1002.
TEST_F(ItemSelectionDialogs, TwoTreatmentItemsComeBackWithTheFirstOnesSiteAndPurpose) {
    dialogs.then([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmcommonZLXMSRF&>(dialog);
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("诊疗项目输入选择"));
        EXPECT_EQ(chooser.browser->tvCategory->currentItem()->text(0), QStringLiteral("手术项目"));
        ASSERT_EQ(chooser.browser->grdItems->model()->rowCount(), 2);
        // The first item's charge item shows below it.
        EXPECT_EQ(chooser.grdCharges->model()->index(0, 0).data().toString(), QStringLiteral("阑尾切除术费"));
        chooser.chkMultiple->setChecked(true);
        activate(*chooser.browser, 1);
        activate(*chooser.browser, 0);
        activate(*chooser.browser, 1);
        chooser.grdPicked->cellDoubleClicked(2, 0);  // a double click takes it out again
        EXPECT_EQ(chooser.grdPicked->rowCount(), 2);
        chooser.btnOK->click();
    });
    EXPECT_EQ(SelectTreatmentItems(QStringLiteral("5"), byLevel, level),
              QStringLiteral("<ZLXMID>1002,1001</ZLXMID><BWMC00>右上腹</BWMC00><BQZY00>诊断</BQZY00>"));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

// A search that finds nothing leaves nothing to pick, so OK raises a warning and the dialog stays
// open. Cancel then makes the call answer an empty string. The warning is the second dialog shown.
TEST_F(ItemSelectionDialogs, WithoutAChoiceConfirmWarnsAndStaysOpenAndCancelAnswersNothing) {
    dialogs.then([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmcommonZLXMSRF&>(dialog);
        chooser.browser->edtSearch->setText(QStringLiteral("XYZ"));
        chooser.btnOK->click();
        EXPECT_NE(chooser.result(), QDialog::Accepted);  // still open
        EXPECT_TRUE(chooser.Result().isEmpty());
        chooser.btnCancel->click();
    });
    EXPECT_EQ(SelectChargeItems(QStringLiteral("1"), QStringLiteral("9"), byLevel, level), QString());
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("请最少选择一个项目"));
}

// Searching "lwq" leaves only 5001, whose pinyin is LWQCSF. OK with that single listed row and
// nothing picked answers its number.
TEST_F(ItemSelectionDialogs, ChargeItemsOfAPriceLevelComeBackAsNumbers) {
    dialogs.then([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TfrmcommonZLXMSRF&>(dialog);
        chooser.browser->edtSearch->setText(QStringLiteral("lwq"));
        chooser.btnOK->click();
    });
    EXPECT_EQ(SelectChargeItems(QStringLiteral("1"), QStringLiteral("9"), byLevel, level), QStringLiteral("5001"));
}

// Runs once per setting value. Setting 0 leaves the grid empty, or without a model, until the user
// types; setting 1 lists all three charge items at once. In both cases, typing "dn" lists two
// rows.
TEST_F(ItemSelectionDialogs, WithoutAPrefixTheListWaitsForTheUserUnlessTheSettingListsAll) {
    exec("delete from BM_ZLZD00 where LBBZ00='0'");  // no categories: no prefix
    db->commit();
    for (const char* setting : {"0", "1"}) {
        platform::host::HostRecordBuilder record;
        record.addSystemParameter(QStringLiteral("YJ_KGZLXMTCSFMRCX"), QString::fromLatin1(setting));
        Module().hostRecord = record.record();
        dialogs.then([&](QDialog& dialog) {
            auto& chooser = dynamic_cast<TfrmcommonZLXMSRF&>(dialog);
            const int listed = chooser.browser->grdItems->model() ? chooser.browser->grdItems->model()->rowCount() : 0;
            EXPECT_EQ(listed, std::string(setting) == "1" ? 3 : 0) << setting;
            QTest::keyClicks(chooser.browser->edtSearch, QStringLiteral("dn"));
            EXPECT_EQ(chooser.browser->grdItems->model()->rowCount(), 2) << setting;
            chooser.btnCancel->click();
        });
        EXPECT_EQ(SelectChargeItems(QStringLiteral("0"), QString(), byLevel, level), QString());
        // Restores the fixture's host record so the next setting starts from the same base.
        Module().hostRecord = host.record();
    }
}

// Mode "0" shows the materials group and "1" hides it. Ticking the one material row adds its
// charge item after the item's own, giving 1001|5001,5003. An item billed by nothing answers
// empty, and a charge item answers 0 in place of a treatment number.
TEST_F(ItemSelectionDialogs, MaterialsDialogAnswersTreatmentAndChargeNumbers) {
    const struct {
        const char* what;
        const char* mode;
        const char* prefix;
        bool tickMaterial;
        const char* expected;
    } cases[] = {
        {"surgery with its material", "0", "5", true, "1001|5001,5003"},
        {"surgery alone", "0", "5", false, "1001|5001"},
        {"treatment item billed by nothing", "0", "1", false, ""},
        {"charge item", "1", "95", false, "0|5001"},
    };
    for (const auto& c : cases) {
        dialogs.then([&](QDialog& dialog) {
            auto& chooser = dynamic_cast<TfrmcommonZLCLXMSRF&>(dialog);
            EXPECT_EQ(chooser.grpMaterials->isVisibleTo(&chooser), std::string(c.mode) == "0") << c.what;
            if (c.tickMaterial) {
                ASSERT_EQ(chooser.grdMaterials->model()->rowCount(), 1) << c.what;
                chooser.grdMaterials->setValue(0, QStringLiteral("CHECKED"), Value("Y"));
            }
            chooser.btnOK->click();
        });
        EXPECT_EQ(SelectTreatmentItemsWithMaterials(QString::fromLatin1(c.mode), QString::fromLatin1(c.prefix), {}),
                  QString::fromLatin1(c.expected))
            << c.what;
    }
}

// With SS_WQLGWZTS on and department 30, picking 5001 (linked to material 7001) checks KS_YPKCXX.
// No stock row, or actual 0 with reserve 5, asks the never-requested question. Actual -1 asks
// about actual stock, actual 4 with reserve 0 asks about reserved stock, and 4 with 2 asks
// nothing. Answering 是(&Y) keeps the item. Answering 否(&N) leaves it out and the chooser stays
// open, so the script cancels it.
TEST_F(ItemSelectionDialogs, MaterialsShortInStockAreChosenOnlyWhenTheUserSaysSo) {
    host.addSystemParameter(QStringLiteral("SS_WQLGWZTS"), QStringLiteral("1"));
    Module().hostRecord = host.record();
    Module().session.DepartmentId = 30;
    exec("insert into BM_WZQTXX (YPNM00, SFXMID) values (7001, 5001)");
    db->commit();
    const QString never = QStringLiteral("该物资未请领过，请确定是否使用？");
    const QString noStock = QStringLiteral("该物资实际库存不足，请确定是否使用？");
    const QString noReserve = QStringLiteral("该物资预扣库存不足，请确定是否使用？");
    const struct {
        const char* stock;  // SJKCSL, YKKCSL; null: no stock row
        const char* answer;
        QString question;
        const char* expected;
    } cases[] = {
        {nullptr, "否(&N)", never, ""},   {nullptr, "是(&Y)", never, "5001"}, {"0, 5", "否(&N)", never, ""},
        {"-1, 0", "否(&N)", noStock, ""}, {"4, 0", "否(&N)", noReserve, ""},  {"4, 0", "是(&Y)", noReserve, "5001"},
        {"4, 2", nullptr, {}, "5001"},
    };
    for (const auto& c : cases) {
        exec("delete from KS_YPKCXX");
        if (c.stock)
            exec(std::string("insert into KS_YPKCXX (YFBMBH, YPNM00, SJKCSL, YKKCSL) values (30, 7001, ") + c.stock
                 + ")");
        db->commit();
        dialogs.clear();
        dialogs.then([&](QDialog& dialog) {
            auto& chooser = dynamic_cast<TfrmcommonZLXMSRF&>(dialog);
            chooser.btnOK->click();
            if (chooser.result() != QDialog::Accepted) chooser.btnCancel->click();  // the user left it out: still open
        });
        // The answer is queued before the call so the question box, raised during the chooser's
        // OK, finds it.
        if (c.answer) dialogs.clickButton(QString::fromUtf8(c.answer));
        EXPECT_EQ(SelectChargeItems(QStringLiteral("1"), QStringLiteral("95"), byLevel, level),
                  QString::fromLatin1(c.expected))
            << (c.stock ? c.stock : "none") << " " << (c.answer ? c.answer : "");
        // Index 1 holds the question when one was asked; otherwise the expected text is empty.
        const QString asked = dialogs.shown().size() > 1 ? dialogs.shown()[1].text : QString();
        EXPECT_EQ(asked, c.question) << (c.stock ? c.stock : "none");
    }
}

}  // namespace
