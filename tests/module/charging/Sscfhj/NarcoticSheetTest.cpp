// The narcotic prescription sheet: which prescriptions get one, what a
// complete sheet is, one row per stay and prescription, the remainder print,
// and the dialog saving on close and printing through its template.

#include "../../printing/PrintingFixture.h"

#include "module/charging/Sscfhj/NarcoticDialogs.h"
#include "module/charging/Sscfhj/NarcoticSheet.h"
#include "module/charging/Sscfhj/UnitSS_MJCFJ.h"
#include "schema/demo/DemoContext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Button texts with their accelerators. The dialog helper clicks these to answer Yes/No questions.
const QString kYes = QStringLiteral("是(&Y)");
const QString kNo = QStringLiteral("否(&N)");

// Stay 7001 of 王五 in bed 12 with two diagnoses of kind '8' and one of
// another kind; request 9001 leaves 1 of its drug (2 ampoules, 0.5 given
// twice), request 9002 leaves nothing. The demo's print templates; print
// mode preview.
class NarcoticSheets : public PrintingFixture {
protected:
    // Request 9001 leaves 2 − 0.5 × 2 = 1 ampoule. Request 9002 has no given times and is expected
    // to leave nothing. The demo context writes the print templates that the print tests find
    // under ids 6 and 7.
    NarcoticSheets() {
        schema::demo::DemoContext context(*db, {});
        schema::demo::writePrintTemplates(context);
        Module().session.PrintMode = QStringLiteral("V");
        exec("insert into BM_BRXXB0 (BRID00, BRXM00, BRXB00, BRZJBH) values (61, '王五', '男', '11010519491231002X')");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, RYCWH0) values (7001, 61, '王五', 'Z0701', '12')");
        exec("insert into BQ_BRZDXX (ZDID00, ZYID00, ZDLB00, ZDMC00) values (1, 7001, '1', '高血压')");
        // There are two kind-'8' diagnoses. Loading the sheet is expected to give 胆囊结石, and the
        // kind-'1' diagnosis must not appear.
        exec("insert into BQ_BRZDXX (ZDID00, ZYID00, ZDLB00, ZDMC00) values (2, 7001, '8', '胆囊结石')");
        exec("insert into BQ_BRZDXX (ZDID00, ZYID00, ZDLB00, ZDMC00) values (3, 7001, '8', '慢性胆囊炎')");
        exec("insert into YF_YZYPSQ (YPQLPC, TQDJH0, ZYID00, YPMC00, YPZSL0, ZHL000, CSL000, YYSJ00) "
             "values (1, 9001, 7001, '盐酸哌替啶注射液', 2, 1, 0.5, 2)");
        exec("insert into YF_YZYPSQ (YPQLPC, TQDJH0, ZYID00, YPMC00, YPZSL0, ZHL000, CSL000, YYSJ00) "
             "values (2, 9002, 7001, '吗啡注射液', 1, 1, 1, null)");
        db->commit();
    }

    // The proxy fields of a sheet of 9001 with the stay's defaults.
    static NarcoticSheet withProxy(const char* name, const char* idNumber, const char* telephone, const char* sex) {
        // The sheet has the stay, the prescription 9001 and bed 12. The certificate number is left
        // for each case to set.
        NarcoticSheet sheet;
        sheet.stay = 7001;
        sheet.prescription = QStringLiteral("9001");
        sheet.bed = QStringLiteral("12");
        sheet.proxyName = QString::fromUtf8(name);
        sheet.proxyIdNumber = QString::fromUtf8(idNumber);
        sheet.proxyTelephone = QString::fromUtf8(telephone);
        sheet.proxySex = QString::fromUtf8(sex);
        return sheet;
    }

    // Reads one column of the 9001 sheet row of stay 7001. It checks what a save wrote, or what a
    // refused save left unchanged.
    std::string stored(const char* column) {
        return text(std::string("select ") + column + " from SS_MJCFJ0 where ZYID00 = 7001 and CFH000 = '9001'");
    }
    // Counts every sheet row. A repeated save of the same stay and prescription must update its
    // row rather than add another.
    std::string rows() { return text("select count(*) from SS_MJCFJ0"); }

    // `capturePreview` fills this with the text of the previewed pages.
    QStringList printed;
};

// Each refusal comes back as an Info check carrying its message and opens no dialog. State "a"
// passes the state test, state "1" is refused by name, and state "0" reaches the drug check.
TEST_F(NarcoticSheets, OnlyAnInpatientsLivePrescriptionWithNarcoticDrugsGetsASheet) {
    const auto prescription = [](bool inpatient, qint64 stay, const char* number, bool reversed, const char* state) {
        return NarcoticPrescription{inpatient, stay, QString::fromLatin1(number), reversed, QString::fromLatin1(state)};
    };
    const struct {
        NarcoticPrescription prescription;
        const char* message;
    } cases[] = {
        {prescription(false, 7001, "9001", false, "a"), "该功能只支持住院病人!"},
        {prescription(true, 0, "9001", false, "a"), "未能获得病人信息，请先指定病人!"},
        {prescription(true, 7001, "", false, "a"), "请先选择处方!"},
        {prescription(true, 7001, "9001", true, "a"), "当前处方已冲销,无需打印!"},
        {prescription(true, 7001, "9001", false, "1"), "该处方当前状态为【1】,无需打印麻精处方笺。"},
        // The request's lines name no drug of the drug master: none is narcotic.
        {prescription(true, 7001, "9001", false, "0"), "当前处方不存在毒麻或精神药品!"},
    };
    for (const auto& c : cases) {
        const writing::Check check = CheckNarcoticSheet(c.prescription);
        EXPECT_EQ(check.kind, writing::Check::Info) << c.message;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
    }
    EXPECT_TRUE(dialogs.shown().empty());
}

// The drug class comes from a registered SQL function. The function records the arguments it was
// called with and returns `drugClass`, so every class can be scripted without drug data.
TEST_F(NarcoticSheets, TheDrugClassPrintsAsksOrRefuses) {
    if (db->backendName() != "sqlite") GTEST_SKIP() << "the drug class is scripted on the embedded backend only";
    int drugClass = 0;
    std::vector<platform::db::Value> arguments;
    db->registerFunction("SF_SS_JUDGEDMYP",
                         {-1, [&](platform::db::Database&, const std::vector<platform::db::Value>& a) {
                              arguments = a;
                              return platform::db::Value(drugClass);
                          }});
    // Class 1 prints without asking. Classes 2 and 3 ask a question whose answer decides the
    // result. Class 0 refuses with an Info message.
    const struct {
        int drugClass;
        const QString* click;  // the answer to the question; nullptr: none asked
        bool ok;
        const char* message;  // the refusal, or the question asked
    } cases[] = {
        {1, nullptr, true, ""},
        {2, &kYes, true, "当前处方含二类精神药品，是否打印麻精处方笺？"},
        {3, &kNo, false, "当前处方含其它精神药品，是否打印麻精处方笺？"},
        {0, nullptr, false, "当前处方不存在毒麻或精神药品!"},
    };
    for (const auto& c : cases) {
        drugClass = c.drugClass;
        dialogs.clear();
        if (c.click) dialogs.clickButton(*c.click);
        const writing::Check check =
            CheckNarcoticSheet({true, 7001, QStringLiteral("9001"), false, QStringLiteral("a")});
        EXPECT_EQ(check.ok(), c.ok) << c.drugClass;
        // The check passes two arguments, the number and "1". In the narcotic-class test, "1"
        // selects inpatient requests over outpatient prescriptions that share a number.
        ASSERT_EQ(arguments.size(), 2u);
        EXPECT_EQ(arguments[0].asString(), "9001");
        EXPECT_EQ(arguments[1].asString(), "1")
            << "an inpatient request, not an outpatient prescription of that number";
        if (c.click) {
            ASSERT_EQ(dialogs.shown().size(), 1u) << c.drugClass;
            EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.message));
            // A No makes the check not ok and leaves the message empty, so the caller shows
            // nothing further.
            EXPECT_TRUE(check.message.isEmpty()) << "a No shows nothing more";
        } else {
            EXPECT_TRUE(dialogs.shown().empty()) << c.drugClass;
            EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        }
    }
}

// A proxy identity number or a patient certificate number is required. Proxy name and identity
// number go together. Any filled proxy field, including a lone telephone or a sex that trims to
// blank, requires all four. A blank bed is checked first: with bed " " every case gives the bed
// message.
TEST_F(NarcoticSheets, ASheetNeedsTheBedAnIdentityAndAWholeProxy) {
    const char* const wholeProxy = "代办人身份证号,代办人姓名,代办人电话号码,代办人性别请填写完整";
    const struct {
        NarcoticSheet sheet;
        const char* certificate;
        const char* message;  // "": complete
    } cases[] = {
        {withProxy("", "", "", ""), "11010519491231002X", ""},
        {withProxy("李四", "110105194912310038", "13800000000", "男"), "", ""},
        {withProxy("", "", "", ""), "  ", "代办人身份证和病人证件编号至少要填写一个!"},
        {withProxy("李四", "", "", ""), "11010519491231002X", "代办人姓名和代办人身份证号请填写完整"},
        {withProxy("", "110105194912310038", "", ""), "", "代办人姓名和代办人身份证号请填写完整"},
        {withProxy("李四", "110105194912310038", "", "男"), "", wholeProxy},
        {withProxy("李四", "110105194912310038", "13800000000", " "), "", wholeProxy},
        {withProxy("", "", "13800000000", ""), "11010519491231002X", wholeProxy},
    };
    for (const auto& c : cases) {
        NarcoticSheet sheet = c.sheet;
        sheet.certificateNumber = QString::fromUtf8(c.certificate);
        EXPECT_EQ(CheckNarcoticSheetComplete(sheet).message, QString::fromUtf8(c.message))
            << sheet.proxyName.toStdString() << "/" << sheet.proxyIdNumber.toStdString();
        sheet.bed = QStringLiteral(" ");
        EXPECT_EQ(CheckNarcoticSheetComplete(sheet).message, QStringLiteral("床号信息不能为空，请补充填写!"));
    }
}

TEST_F(NarcoticSheets, SavingKeepsOneRowPerPrescriptionAndARefusalWritesNothing) {
    // Name, bed, the first kind-'8' diagnosis and the certificate number all come from the stay
    // and patient rows, because no sheet row exists yet.
    NarcoticSheet sheet = LoadNarcoticSheet(7001, QStringLiteral("9001"));
    EXPECT_EQ(sheet.patientName, QStringLiteral("王五"));
    EXPECT_EQ(sheet.bed, QStringLiteral("12"));
    EXPECT_EQ(sheet.diagnosis, QStringLiteral("胆囊结石"));
    EXPECT_EQ(sheet.certificateNumber, QStringLiteral("11010519491231002X"));

    // The proxy name has spaces and a quote. It is stored trimmed with the quote kept as written.
    sheet.proxyName = QStringLiteral(" 李'四 ");
    sheet.proxyIdNumber = QStringLiteral("110105194912310038");
    sheet.proxyTelephone = QStringLiteral("13800000000");
    sheet.proxySex = QStringLiteral("男");
    writing::Outcome saved = SaveNarcoticSheet(sheet);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.message, QStringLiteral("保存成功!"));
    EXPECT_EQ(stored("DBRXM0"), "李'四");
    // Operator and date come from the fixture's session, not from the sheet.
    EXPECT_EQ(stored("CZY000"), "1001");
    EXPECT_EQ(stored("CZRQ00"), "20261213");

    // A second save of the same stay and prescription still leaves one row. The new bed and
    // address are stored, and reloading the sheet reads them back.
    sheet.bed = QStringLiteral("+3");
    sheet.proxyAddress = QStringLiteral("幸福路1号");
    saved = SaveNarcoticSheet(sheet);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(rows(), "1");
    EXPECT_EQ(stored("CH0000"), "+3");
    EXPECT_EQ(LoadNarcoticSheet(7001, QStringLiteral("9001")).proxyAddress, QStringLiteral("幸福路1号"));

    // Clearing the telephone makes the proxy incomplete. The save fails with the whole-proxy
    // message, and the stored telephone keeps its earlier value.
    sheet.proxyTelephone.clear();
    saved = SaveNarcoticSheet(sheet);
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.error, QStringLiteral("代办人身份证号,代办人姓名,代办人电话号码,代办人性别请填写完整"));
    EXPECT_EQ(stored("DBRDH0"), "13800000000");

    // Another prescription of the stay has a sheet of its own.
    NarcoticSheet other = LoadNarcoticSheet(7001, QStringLiteral("9002"));
    EXPECT_TRUE(other.proxyName.isEmpty());
    ASSERT_TRUE(SaveNarcoticSheet(other).ok);
    EXPECT_EQ(rows(), "2");
    EXPECT_EQ(stored("DBRXM0"), "李'四");
}

TEST_F(NarcoticSheets, TheRemainderIsOfferedForPrintOnlyWhenSomethingIsLeft) {
    // The 9001 remainder is 2 ampoules − 0.5 × 2 given = 1.
    EXPECT_DOUBLE_EQ(NarcoticRemainder(QStringLiteral("9001"), true), 1.0);
    // The question is asked only when something is left. Yes gives a print request and No gives
    // none. 9002, with nothing left, and the unknown 9009 ask nothing and give no request.
    const struct {
        const char* prescription;
        const QString* click;  // nullptr: nothing asked
        bool printed;
    } cases[] = {
        {"9001", &kYes, true},
        {"9001", &kNo, false},
        {"9002", nullptr, false},
        {"9009", nullptr, false},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        if (c.click) dialogs.clickButton(*c.click);
        const auto request =
            NarcoticRemainderPrintRequest(QString::fromLatin1(c.prescription), true, QStringLiteral("P"));
        EXPECT_EQ(request.has_value(), c.printed) << c.prescription;
        EXPECT_EQ(dialogs.shownTexts(),
                  c.click ? QStringList{QStringLiteral("检测到有残余量，是否打印")} : QStringList())
            << c.prescription;
        if (!request) continue;
        // The remainder prints under template 7 with flag "1" for print mode "P". Its only value
        // is the prescription number.
        EXPECT_EQ(request->templateId, QStringLiteral("7"));
        EXPECT_EQ(request->printFlag, QStringLiteral("1"));
        ASSERT_EQ(request->values.size(), 1u);
        EXPECT_EQ(request->values[0].name, QStringLiteral("处方号"));
        EXPECT_EQ(request->values[0].text, QStringLiteral("9001"));
    }
}

// `SS_MJCFJMBID` replaces the default template 6. Mode "P" gives flag "1", "V" gives "0", and "D"
// gives no request.
TEST_F(NarcoticSheets, TheSheetPrintsUnderItsConfiguredTemplateAndPrintMode) {
    const struct {
        const char* parameter;  // SS_MJCFJMBID; nullptr: not set
        const char* printMode;
        const char* templateId;
        const char* flag;  // nullptr: nothing printed
    } cases[] = {
        {nullptr, "P", "6", "1"},
        {"16", "V", "16", "0"},
        {nullptr, "D", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        platform::host::HostRecordBuilder record;
        if (c.parameter) record.addSystemParameter(QStringLiteral("SS_MJCFJMBID"), QString::fromLatin1(c.parameter));
        Module().hostRecord = record.record();
        const auto request = NarcoticSheetPrintRequest(7001, QStringLiteral("9001"), QString::fromLatin1(c.printMode));
        ASSERT_EQ(request.has_value(), c.flag != nullptr) << c.printMode;
        if (!request) continue;
        EXPECT_EQ(request->templateId, QString::fromLatin1(c.templateId));
        EXPECT_EQ(request->printFlag, QString::fromLatin1(c.flag));
        ASSERT_EQ(request->values.size(), 2u);
        EXPECT_EQ(request->values[0].name, QStringLiteral("住院ID"));
        EXPECT_EQ(request->values[0].text, QStringLiteral("7001"));
        // The stay id is passed as a number, while the prescription number stays text.
        EXPECT_TRUE(request->values[0].numeric);
        EXPECT_EQ(request->values[1].name, QStringLiteral("处方号"));
        EXPECT_EQ(request->values[1].text, QStringLiteral("9001"));
    }
}

TEST_F(NarcoticSheets, TheDialogKeepsUnsavedChangesOnARefusedSaveAndPrintsWhatItSaved) {
    // `InitializeForm` must run before `Start` loads the sheet of stay 7001 and prescription 9001.
    // Right after loading, the form counts as unmodified.
    TfrmSS_MJCFJ form;
    form.InitializeForm();
    form.Start(7001, QStringLiteral("9001"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("麻醉和第一类精神药品处方笺"));
    EXPECT_EQ(form.edtName->text(), QStringLiteral("王五"));
    EXPECT_EQ(form.edtDiagnosis->text(), QStringLiteral("胆囊结石"));
    EXPECT_FALSE(form.Modified());

    // Counts `finished` signals, which tells whether the dialog actually closed.
    QSignalSpy closed(&form, &QDialog::finished);
    // The proxy name is set in code, while the telephone is typed. Per the existing comment,
    // typing is what marks the sheet as changed.
    form.edtProxyName->setText(QStringLiteral("李四"));
    QTest::keyClicks(form.edtProxyTelephone, QStringLiteral("13800000000"));  // typed: the sheet is changed
    // Yes is queued for the save question that closing a modified sheet asks.
    dialogs.clickButton(kYes);
    form.reject();  // saving is refused: the dialog stays open with the typing
    // The save question is shown first, then the refusal. The refusal comes because the name has
    // no identity number.
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{QStringLiteral("麻精处方笺信息有修改是否要保存？"),
                                                 QStringLiteral("代办人姓名和代办人身份证号请填写完整")}));
    EXPECT_TRUE(form.Modified());
    EXPECT_EQ(closed.count(), 0);
    // The refused save wrote no sheet row.
    EXPECT_EQ(rows(), "0");

    // The identity number and sex (index 1) complete the proxy. The print button then saves first,
    // which answers the success box, and previews the template.
    QTest::keyClicks(form.edtProxyIdNumber, QStringLiteral("110105194912310038"));
    form.cmbProxySex->setCurrentIndex(1);
    dialogs.clear();
    dialogs.closeWith(QDialog::Accepted);  // "保存成功!"
    capturePreview(printed);
    form.btnPrint->click();
    EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("保存成功!"));
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(stored("DBRXB0"), "男");
    // The pages are joined only for the failure text. Each expected text is looked for as an entry
    // of `printed` itself.
    const QString pages = printed.join('|');
    for (const char* expected : {"代办人：李四", "临床诊断：胆囊结石", "床号：12", "盐酸哌替啶注射液"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << " in " << pages.toStdString();

    dialogs.clear();
    form.btnExit->click();  // nothing unsaved: no question
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(closed.count(), 1);
    // Across the whole test, the dialog helper recorded no problem.
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

}  // namespace
