/*
 * Tests the performed-surgery dialog TfrmSS_SSSSWH through EditPerformedSurgeries, which runs it
 * for one surgery. edit() registers work through dialogs.then, which runs inside the dialog and
 * inspects or changes the rows before pressing OK or Cancel. The entry point's return value and
 * mainName report the outcome, and stored() shows what reached SS_SSSSMX.
 */
#include "../SchemaModuleFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/PerformedSurgery/UnitSS_SSSSWH.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// Surgery 1 has the main performed surgery 101 and the secondary one 102,
// whose grade "特级" the grade list no longer offers.
class PerformedSurgeryDialog : public SchemaModuleFixture {
protected:
    PerformedSurgeryDialog() {
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        // Only 一级 and 二级 are in the grade list, yet row 102's stored 特级 is still shown.
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (1, '一级')");
        exec("insert into BM_SSDJ00 (SSDJBH, SSDJMC) values (2, '二级')");
        // The incision, site and side boxes take these rows by ZDMC00, in XSXH00 order.
        const char* dictionary[] = {"('切口等级', '1', 'Ⅰ', 1)", "('切口等级', '2', 'Ⅱ', 2)",
                                    "('诊断部位', '1', '腹部', 1)", "('诊断方位', '1', '左', 1)",
                                    "('诊断方位', '2', '右', 2)"};
        for (const char* row : dictionary)
            exec(std::string("insert into BM_TYZD00 (ZDMC00, BH0000, MC0000, XSXH00) values ") + row);
        exec("insert into SS_YW0000 (SSDH00, SSZT00) values (1, '4')");
        exec("insert into SS_SSSSMX (ID0000, SSDH00, SFZSS0, SSSSBH, SSSSMC, SSDJMC, QKDJMC, BWMC00, FWMC00)"
             " values (101, 1, '0', '47.0901', '阑尾切除术', '二级', 'Ⅱ', '腹部', '右')");
        exec("insert into SS_SSSSMX (ID0000, SSDH00, SFZSS0, SSSSMC, SSDJMC) values (102, 1, '1', '肠粘连松解术', "
             "'特级')");
        db->commit();
    }
    ~PerformedSurgeryDialog() override { Module().dataModule.reset(); }

    // Runs the dialog of surgery 1 with work done on it; answers what the entry point did.
    bool edit(const std::function<void(TfrmSS_SSSSWH&)>& work, QString* mainName) {
        // work is captured by reference; it runs while EditPerformedSurgeries is still on the
        // stack, so the reference stays valid.
        dialogs.then([&work](QDialog& dialog) { work(dynamic_cast<TfrmSS_SSSSWH&>(dialog)); });
        return EditPerformedSurgeries(nullptr, 1, mainName);
    }

    std::string stored() {
        // The result reads as: count:101's code, name and grade:102's name and grade.
        return text("select count(*)||':'||max(decode(ID0000,101,SSSSBH||' '||SSSSMC||' '||SSDJMC))||':'||"
                    "max(decode(ID0000,102,SSSSMC||' '||SSDJMC)) from SS_SSSSMX where SSDH00=1");
    }
};

TEST_F(PerformedSurgeryDialog, ShowsTheStoredRowsAndSavesWhatIsPickedAndTyped) {
    QString mainName = QStringLiteral("unchanged");
    const bool saved = edit(
        [](TfrmSS_SSSSWH& d) {
            const auto& main = d.rows[0];
            EXPECT_EQ(main.edtSSSSMC->text(), QStringLiteral("阑尾切除术"));
            EXPECT_EQ(main.edtSSSSBH->text(), QStringLiteral("47.0901"));
            EXPECT_EQ(main.cmbSSDJMC->currentText() + main.cmbQKDJMC->currentText() + main.cmbBWMC00->currentText()
                          + main.cmbFWMC00->currentText(),
                      QStringLiteral("二级Ⅱ腹部右"));
            EXPECT_EQ(d.rows[1].cmbSSDJMC->currentText(), QStringLiteral("特级"));
            EXPECT_EQ(d.rows[2].cmbSSDJMC->currentText(), QString());
            // Picks a match as the search would, giving name (SSMC00) and code (CM3000). The
            // name's trailing space does not reach mainName or the stored row.
            main.edtSSSSMC->Choose({QStringLiteral("SSMC00"), QStringLiteral("CM3000")},
                                   {QStringLiteral("腹腔镜胆囊切除术 "), QStringLiteral("51.2301")});
            d.btnOK->click();
        },
        &mainName);
    EXPECT_TRUE(saved);
    EXPECT_EQ(mainName, QStringLiteral("腹腔镜胆囊切除术"));
    EXPECT_EQ(stored(), "2:51.2301 腹腔镜胆囊切除术 二级:肠粘连松解术 特级");
    // Exactly one dialog was shown, so the save raised no message.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// A refusal or a "No" to the question leaves the dialog open with what was
// typed; cancelling it then saves nothing.
TEST_F(PerformedSurgeryDialog, ARefusalOrNoKeepsTheDialogOpenAndNothingIsSaved) {
    struct Case {
        const char* name;
        std::function<void(TfrmSS_SSSSWH&)> change;
        const char* button;  // answering the message
        QString message;
    };
    const Case cases[] = {
        {"secondaries out of order",
         [](TfrmSS_SSSSWH& d) {
             d.rows[1].edtSSSSMC->clear();
             d.rows[2].edtSSSSMC->setText(QStringLiteral("腹腔引流术"));
         },
         "确定(&Q)", QStringLiteral("副实施手术请按顺序填写")},
        {"the main one emptied, and the question answered No",
         [](TfrmSS_SSSSWH& d) {
             d.rows[0].edtSSSSMC->clear();
             d.rows[1].edtSSSSMC->clear();
         },
         "否(&N)", QStringLiteral("主实施手术未填写，要继续吗？")},
    };
    for (const Case& c : cases) {
        dialogs.clear();
        bool stillOpen = false;
        QString mainName;
        const bool saved = edit(
            [&](TfrmSS_SSSSWH& d) {
                c.change(d);
                // The answer is queued before OK, so the message box raised by the check is
                // answered with this button.
                dialogs.clickButton(QString::fromUtf8(c.button));
                d.btnOK->click();
                // A refused or declined OK leaves the dialog unaccepted; Cancel then closes it
                // without saving.
                stillOpen = d.result() != QDialog::Accepted;
                d.btnCancel->click();
            },
            &mainName);
        EXPECT_FALSE(saved) << c.name;
        EXPECT_TRUE(stillOpen) << c.name;
        EXPECT_EQ(mainName, QString()) << c.name;
        // The second shown text is the message the check raised.
        ASSERT_EQ(dialogs.shownTexts().size(), 2) << c.name;
        EXPECT_EQ(dialogs.shownTexts()[1], c.message) << c.name;
        EXPECT_EQ(stored(), "2:47.0901 阑尾切除术 二级:肠粘连松解术 特级") << c.name;
    }
}

}  // namespace
