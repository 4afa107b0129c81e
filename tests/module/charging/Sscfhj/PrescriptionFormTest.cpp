/*
 * Drives the surgery prescription pricing form through its own widgets against a seeded database,
 * then checks both what each button wrote and what the form shows next. The fixture constructor
 * adds the rows the tests rely on and commits them, and then sets a system parameter. The helpers
 * run in a fixed order: startPrescription, chooseDrug, then fillDoses, and then a queued "yes"
 * before btnSave. The save asks the user to confirm the prescription number, so the answer must be
 * queued before the click that raises the question. The tests cover saving and submitting, which
 * action opens the form, a refused save, copying, unsaved lines holding back a submission, and a
 * loose prescription that creates its own surgery.
 */
#include "PrescriptionFixture.h"

#include "module/charging/Sscfhj/UnitSS_Sscfhj_new.h"
#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/common/InputEdit/UnitdisplayinputBDE.h"
#include "module/common/Lists/BoundList.h"
#include "module/common/Lookups/GridCellSearch.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using platform::db::Value;

// The theatre (301) writes the drugs of surgery 1 (inpatient 王小明, planned
// for today) on the central pharmacy 401, which keeps 阿莫西林 (3001) and
// 甲硝唑 (3002). 李医生 (L01) is the surgeon.
class PrescriptionForm : public PrescriptionFixture {
protected:
    PrescriptionForm() {
        exec("update BM_BMBM00 set BMXZ00='0' where BMBH00=101");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00) values (401, '中心药房', '2')");
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00, XKH000, BMBH00, RYLB00) values (2001, '李医生', 'L01', 101, '1')");
        // The pinyin codes set here are the text chooseDrug types, and each code must match
        // exactly one drug because chooseDrug asserts a single popup row.
        exec("update BM_YD0000 set PYSM00='AMXL', JLDW00='g', ZYFYDW='盒', MZFYDW='盒' where YPNM00=3001");
        exec("insert into BM_YD0000 (YPNM00, YPMC00, YPGG00, PYSM00, JLDW00, ZYFYDW, MZFYDW, LSJ000) values (3002,"
             " '甲硝唑', '0.2g', 'JXZ', 'g', '瓶', '瓶', 4.2)");
        // A stock of 100 at pharmacy 401 leaves the quantities the tests dispense (at most 3) well
        // within stock.
        exec("insert into YF_YPKCXX (YFBMBH, YPNM00, YKKCSL) values (401, 3001, 100)");
        exec("insert into YF_YPKCXX (YFBMBH, YPNM00, YKKCSL) values (401, 3002, 100)");
        // The doctor 2001 added above becomes the surgeon of surgery 1, and the first test expects
        // the form to open on surgery 1.
        exec("update SS_YW0000 set YYSSRQ='20261213', SQKS00=101, SSYS00=2001 where SSDH00=1");
        // The seed is committed before any form is opened to read it.
        db->commit();
        host.addSystemParameter(QStringLiteral("SS_SSYJDDY"), QStringLiteral("Y"));
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in functions
    // returning void, so every caller checks the returned pointer against nullptr itself.
    TfrmSS_Sscfhj_new* openForm(const char* action = "ACT_SS_SSCFHJ") {
        panel->show();
        EXPECT_TRUE(show(QString::fromLatin1(action)));
        // The action places the form under the panel, which is why findChild on the panel locates
        // it.
        auto* form = panel->findChild<TfrmSS_Sscfhj_new*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    // Types pinyin into the name cell of row and takes the only match.
    static void chooseDrug(TfrmSS_Sscfhj_new& form, const char* pinyin) {
        form.DrugSearch().openSearch(QString::fromLatin1(pinyin));
        TfrmdisplayinputBDE* popup = form.DrugSearch().search().Popup();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->RowCount(), 1) << pinyin;
        // Return in the popup's input field accepts its one row into the current line.
        QTest::keyClick(popup->edtInput, Qt::Key_Return);
    }

    // A new prescription on the central pharmacy by 李医生.
    static void startPrescription(TfrmSS_Sscfhj_new& form) {
        form.btnNewPrescription->click();
        // If no pharmacy carries the data "401", findData returns -1 and the combo ends with no
        // selection.
        form.cmbPharmacy->setCurrentIndex(form.cmbPharmacy->findData(QStringLiteral("401")));
        form.edtDoctor->setText(QStringLiteral("李医生/L01"));
        form.edtDiagnosis->setText(QStringLiteral("急性阑尾炎"));
    }

    // A new prescription of two boxes of 阿莫西林, saved under the number offered.
    void saveOneDrug(TfrmSS_Sscfhj_new& form) {
        startPrescription(form);
        chooseDrug(form, "amxl");
        fillDoses(form, 0, "2");
        dialogs.clickButton(QStringLiteral("是(&Y)"));
        form.btnSave->click();
        // A failed ASSERT here, or inside chooseDrug, only returns from this helper, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(form.Prescriptions().rowCount(), 1) << dialogs.shownTexts().join(' ').toStdString();
    }

    // Fills what the user types after the drug: dose, frequency, usage and
    // the quantity to dispense.
    static void fillDoses(TfrmSS_Sscfhj_new& form, int row, const char* quantity) {
        platform::ui::DataGrid& lines = *form.grdLines;
        lines.setValue(row, QStringLiteral("CSL000"), Value(1));
        lines.setValue(row, QStringLiteral("PCMC00"), Value("qd"));
        lines.setValue(row, QStringLiteral("YPYFMC"), Value("口服"));
        // The quantity goes in as text, exactly as the user would type it.
        lines.setValue(row, QStringLiteral("YPZSL0"), Value(QString::fromLatin1(quantity)));
    }
};

TEST_F(PrescriptionForm, WritesSavesAndSubmitsAnInpatientPrescriptionOfTwoDrugs) {
    TfrmSS_Sscfhj_new* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("手术用处方划价"));
    ASSERT_EQ(form->CurrentSurgery().surgeryNumber, 1);
    EXPECT_EQ(form->Prescriptions().rowCount(), 0);

    form->btnNewPrescription->click();
    ASSERT_TRUE(form->Editing()) << dialogs.shownTexts().join(' ').toStdString();
    form->cmbPharmacy->setCurrentIndex(form->cmbPharmacy->findData(QStringLiteral("401")));
    form->cmbDrugCategory->setCurrentIndex(form->cmbDrugCategory->findData(QStringLiteral("1")));
    form->edtDoctor->setText(QStringLiteral("李医生/L01"));
    form->edtDiagnosis->setText(QStringLiteral("急性阑尾炎"));
    // Because a new prescription already holds row 0, the first drug fills row 0 and the one added
    // through btnAddDrug fills row 1.
    ASSERT_EQ(form->Lines().rowCount(), 1) << "a new prescription opens with a row to type into";
    chooseDrug(*form, "amxl");
    fillDoses(*form, 0, "2");
    form->btnAddDrug->click();
    chooseDrug(*form, "jxz");
    fillDoses(*form, 1, "3");
    EXPECT_EQ(form->Lines().data().value(1, "CFDW00").asQString(), QStringLiteral("瓶")) << "the inpatient unit";

    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnSave->click();
    ASSERT_EQ(count("YF_YZYPSQ"), 2) << dialogs.shownTexts().join(' ').toStdString();
    EXPECT_TRUE(dialogs.shownTexts().first().startsWith(QStringLiteral("处方流水号为")));
    // Worked check: min and max of QLZT00 are both "a", so every line is in state "a"; KDYS00 is
    // 2001, the staff number behind code L01; and 2 + 3 = 5 is the total quantity dispensed.
    EXPECT_EQ(text("select min(QLZT00)||max(QLZT00)||'/'||min(KDYS00)||'/'||sum(YPZSL0) from YF_YZYPSQ"), "aa/2001/5");
    // Two drug lines give only one link row between the surgery and the prescription.
    EXPECT_EQ(count("SS_SSCF00"), 1);
    ASSERT_EQ(form->Prescriptions().rowCount(), 1);
    EXPECT_EQ(form->Prescriptions().current("ZT0000").asQString(), QStringLiteral("a"));
    EXPECT_TRUE(form->btnSubmit->isVisible());

    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnSubmit->click();
    // Selecting distinct states returns the single value "0" only when every line has moved to
    // state "0".
    EXPECT_EQ(text("select distinct QLZT00 from YF_YZYPSQ"), "0") << dialogs.shownTexts().join(' ').toStdString();
    EXPECT_EQ(form->Prescriptions().current("ZT0000").asQString(), QStringLiteral("0"));
    // The buttons follow state "0", which in ButtonsOfState offers only the take-back button.
    EXPECT_TRUE(form->btnTakeBack->isVisible());
    EXPECT_FALSE(form->btnSave->isVisible());
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

TEST_F(PrescriptionForm, TheOpeningActionDecidesTheOwnSuppliedColumnsAndVoiding) {
    struct Case {
        const char* action;
        bool ownSuppliedShown;
        bool voidShown;
    };
    const Case cases[] = {
        {"ACT_SS_SSCFHJ", true, false},
        {"ACT_SS_MZCFHJ", false, true},
        {"ACT_SS_LSCFHJ", true, false},
    };
    // Each action opens a fresh form.
    for (const Case& c : cases) {
        TfrmSS_Sscfhj_new* form = openForm(c.action);
        ASSERT_NE(form, nullptr) << c.action;
        for (const char* field : {"ZBYBZ0", "BLBZ00"})
            EXPECT_EQ(form->grdLines->isColumnVisible(form->grdLines->columnOfField(QLatin1String(field))),
                      c.ownSuppliedShown)
                << c.action << " " << field;
        // Uses isHidden, the widget's own flag, because isVisible would also depend on whether its
        // parents are shown.
        EXPECT_EQ(!form->btnVoid->isHidden(), c.voidShown) << c.action;
        // The form is closed and deleted so that the next openForm's findChild returns the new
        // form and not this one.
        form->close();
        delete form;
    }
}

// A refused save keeps what was typed: the user mends the line and saves.
TEST_F(PrescriptionForm, ARefusedSaveWritesNothingAndKeepsTheLinesForTheNextTry) {
    TfrmSS_Sscfhj_new* form = openForm();
    ASSERT_NE(form, nullptr);
    startPrescription(*form);
    chooseDrug(*form, "amxl");
    fillDoses(*form, 0, "2");
    // Clearing only the usage makes the save fail on the usage rule for that one drug.
    form->grdLines->setValue(0, QStringLiteral("YPYFMC"), Value());

    // The row counts are snapshotted so the refused save can be shown to have written nothing.
    const std::vector<int> before = prescriptionRows();
    form->btnSave->click();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("阿莫西林 用法不能为空")});
    EXPECT_EQ(prescriptionRows(), before);
    ASSERT_TRUE(form->Editing());
    ASSERT_EQ(form->Lines().rowCount(), 1);
    EXPECT_EQ(form->Lines().data().value(0, "YPNM00").asInt(), 3001);

    form->grdLines->setValue(0, QStringLiteral("YPYFMC"), Value("口服"));
    // This time validation passes, so the number question comes next and needs its answer queued.
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnSave->click();
    EXPECT_EQ(count("YF_YZYPSQ"), 1) << dialogs.shownTexts().join(' ').toStdString();
    EXPECT_EQ(form->Prescriptions().rowCount(), 1);
}

// A copy is a new prescription of the same drugs; the first stays as it was.
TEST_F(PrescriptionForm, ACopyOfASavedPrescriptionSavesAsASecondOne) {
    TfrmSS_Sscfhj_new* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(saveOneDrug(*form));
    // The first number is kept to prove that the copy was saved under a different one.
    const QString first = form->Prescriptions().current("CFH000").asQString();

    form->btnCopy->click();
    ASSERT_TRUE(form->Editing());
    ASSERT_EQ(form->Lines().rowCount(), 1);
    EXPECT_TRUE(form->Lines().data().value(0, "CFID00").isNull()) << "a copied line is a new line";
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnSave->click();
    ASSERT_EQ(form->Prescriptions().rowCount(), 2) << dialogs.shownTexts().join(' ').toStdString();
    EXPECT_NE(form->Prescriptions().current("CFH000").asQString(), first);
    // Worked check: 2 distinct numbers, 2 request rows, and 2 + 2 = 4 boxes in total.
    EXPECT_EQ(text("select count(distinct TQDJH0)||'/'||count(*)||'/'||sum(YPZSL0) from YF_YZYPSQ"), "2/2/4");
}

// Submitting shows the prescription again as stored: a line typed since the
// save would be lost, so the submission waits for it to be saved.
TEST_F(PrescriptionForm, UnsavedLinesHoldTheSubmissionBackAndStay) {
    TfrmSS_Sscfhj_new* form = openForm();
    ASSERT_NE(form, nullptr);
    ASSERT_NO_FATAL_FAILURE(saveOneDrug(*form));
    // Clears the save's confirmation so that only the submit's message is compared.
    dialogs.clear();

    form->btnAddDrug->click();
    chooseDrug(*form, "jxz");
    // No answer is queued because the submission is refused before anything is asked.
    form->btnSubmit->click();
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("药品明细有未保存的修改，请先保存或取消！")});
    EXPECT_EQ(text("select distinct QLZT00 from YF_YZYPSQ"), "a");
    EXPECT_EQ(form->Lines().rowCount(), 2);
}

// A loose prescription of an outpatient without a surgery: declining the
// custom surgery offered, the save makes the surgery it belongs to.
TEST_F(PrescriptionForm, ALoosePrescriptionOfAPatientWithoutSurgeryMakesItsSurgery) {
    exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRCSRQ) values (5003, '赵六', '男', '19700101')");
    exec("insert into SF_BRXXB0 (GHID00, GHH000, BRID00, XM0000, GHKS00, THBZ00, GHLB00) values (7003, 'G003',"
         " 5003, '赵六', 101, '1', 1)");
    exec("insert into SF_BRZHXX (BRID00, YBSBK0, ZHYE00, DJJE00) values (5003, '0', 300, 0)");
    // The values read are discarded; only the advance of the sequence matters.
    for (int taken = 0; taken < 2; ++taken) scalar("select SQ_SS_YW0000_SSDH00.nextval from dual");  // the fixture's
    db->commit();
    TfrmSS_Sscfhj_new* form = openForm("ACT_SS_LSCFHJ");
    ASSERT_NE(form, nullptr);
    form->pnlPatient->cmbMZZYBZ->setCurrentIndex(0);
    form->pnlPatient->edtZYHGHH->setText(QStringLiteral("G003"));
    // Looking up the number asks about a custom surgery, so the "no" must be queued before
    // returnPressed.
    dialogs.clickButton(QStringLiteral("否(&N)"));
    emit form->pnlPatient->edtZYHGHH->returnPressed();
    EXPECT_EQ(dialogs.shownTexts(),
              QStringList{QStringLiteral("[赵六]当前门诊没有手术信息，确认临时添加自定义手术吗？")});
    EXPECT_FALSE(form->CurrentSurgery().exists());
    // The surgery count is taken so that the save can be shown to add exactly one surgery.
    const int surgeries = count("SS_YW0000");

    form->btnNewPrescription->click();
    ASSERT_TRUE(form->Editing()) << dialogs.shownTexts().join(' ').toStdString();
    form->cmbPharmacy->setCurrentIndex(form->cmbPharmacy->findData(QStringLiteral("401")));
    form->edtDoctor->setText(QStringLiteral("李医生/L01"));
    form->edtDiagnosis->setText(QStringLiteral("上呼吸道感染"));
    chooseDrug(*form, "amxl");
    fillDoses(*form, 0, "1");
    EXPECT_EQ(form->Lines().data().value(0, "CFDW00").asQString(), QStringLiteral("盒")) << "the outpatient unit";
    dialogs.clickButton(QStringLiteral("是(&Y)"));
    form->btnSave->click();

    ASSERT_EQ(count("SS_YW0000"), surgeries + 1) << dialogs.shownTexts().join(' ').toStdString();
    // The join ties the new surgery to patient 5003 with kind "0", and its prescription header to
    // registration 7003 in state "a".
    EXPECT_EQ(text("select s.BRID00||'/'||s.MZZYBZ||'/'||h.GHID00||'/'||h.CFZT00 from SS_YW0000 s join SS_SSCF00 l"
                   " on l.SSDH00=s.SSDH00 join YF_MZCF00 h on h.CFLSH0=l.CFLSH0"),
              "5003/0/7003/a");
    EXPECT_EQ(count("YF_MZCFMX"), 1);
    EXPECT_EQ(form->CurrentSurgery().surgeryNumber, scalar("select SSDH00 from SS_SSCF00").asInt());
    EXPECT_EQ(form->Prescriptions().rowCount(), 1) << "the prescription shows under the surgery made for it";
}

}  // namespace
