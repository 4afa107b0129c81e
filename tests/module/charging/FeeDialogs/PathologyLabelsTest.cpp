// The pathology specimen label dialog: the specimen name written trimmed to
// its order alone, the controls locked while it is edited, and the label
// printed through its template with the chosen order.

#include "../../printing/PrintingFixture.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/charging/FeeDialogs/PathologyLabels.h"
#include "module/charging/FeeDialogs/UnitSS_Ssfyhja.h"
#include "platform/ui/DataGrid.h"
#include "schema/demo/DemoContext.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Button captions used to answer questions, and the text of the question asked after a save.
const QString kYes = QStringLiteral("是(&Y)");
const QString kNo = QStringLiteral("否(&N)");
const QString kAskPrint = QStringLiteral("是否进行病理条码打印？");

// Stay 7001 of 王五 with pathology orders 801 (胃镜活检病理) and 802
// (术中冰冻病理), and a pathology order 803 of another stay; the demo's
// print templates; print mode preview.
class PathologyLabels : public PrintingFixture {
protected:
    // The demo print templates give PrintPathologyLabels a template to print through. Print mode
    // "V" sends the output to the preview, which capturePreview collects. All three orders start
    // with the same specimen text.
    PathologyLabels() {
        schema::demo::DemoContext context(*db, {});
        schema::demo::writePrintTemplates(context);
        Module().session.PrintMode = QStringLiteral("V");
        exec("insert into ZY_BRXXB0 (ZYID00, BRID00, XM0000, ZYH000, RYCWH0) values (7001, 61, '王五', 'Z0701', '12')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMBH, ZLXMJC, LBBH00) values (3001, '7001', '胃镜活检病理', '7')");
        exec("insert into BM_ZLZD00 (ZLXMID, ZLXMBH, ZLXMJC, LBBH00) values (3002, '7002', '术中冰冻病理', '7')");
        // Order 803 belongs to stay 7002. It shows that the dialog lists only the chosen stay's
        // orders and that a save changes one order alone.
        const struct { int order, item, stay; } orders[] = {{801, 3001, 7001}, {802, 3002, 7001}, {803, 3001, 7002}};
        for (const auto& [order, item, stay] : orders)
            exec("insert into YJ_YW0000 (YJDJH0, ZYGHID, MZZYBZ, ZLXMID, SJBBMC) values (:YJ, :ZY, '1', :XM, '组织')",
                 {{"YJ", Value(order)}, {"ZY", Value(stay)}, {"XM", Value(item)}});
        db->commit();
    }

    // Reads one order's specimen name, SJBBMC, as text.
    std::string specimen(int order) {
        return text("select SJBBMC from YJ_YW0000 where YJDJH0 = :YJ", {{"YJ", Value(order)}});
    }

    // Texts captured from the print preview.
    QStringList printed;
};

// Both ends are trimmed, while the inner space and the quote character are kept. Orders 802 and
// 803 keep their old value.
TEST_F(PathologyLabels, SavingWritesTheTrimmedNameOfThatOrderAsTyped) {
    const writing::Outcome saved = SaveSpecimenName(801, QStringLiteral("  胃窦'小弯 组织  "));
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(specimen(801), "胃窦'小弯 组织");
    EXPECT_EQ(specimen(802), "组织");
    EXPECT_EQ(specimen(803), "组织");
}

// The braces fill LabelDialogLocks in the order that the checks below read: nameEditable,
// gridEnabled, editEnabled, saveEnabled, printEnabled, exitEnabled. Each flag while editing is the
// opposite of its value when not editing.
TEST_F(PathologyLabels, EditingLocksTheListPrintAndExitUntilSaved) {
    const struct {
        bool editing;
        LabelDialogLocks locks;
    } cases[] = {
        {false, {false, true, true, false, true, true}},
        {true, {true, false, false, true, false, false}},
    };
    for (const auto& c : cases) {
        const LabelDialogLocks locks = LabelLocksWhile(c.editing);
        EXPECT_EQ(locks.nameEditable, c.locks.nameEditable) << c.editing;
        EXPECT_EQ(locks.gridEnabled, c.locks.gridEnabled) << c.editing;
        EXPECT_EQ(locks.editEnabled, c.locks.editEnabled) << c.editing;
        EXPECT_EQ(locks.saveEnabled, c.locks.saveEnabled) << c.editing;
        EXPECT_EQ(locks.printEnabled, c.locks.printEnabled) << c.editing;
        EXPECT_EQ(locks.exitEnabled, c.locks.exitEnabled) << c.editing;
    }
}

// The template id is the SS_BLTMMBID parameter when it is set and "5" otherwise. Mode P gives
// print flag "1", and V gives "0". Mode D gives no request and one explanatory message. The
// request always carries the order number as a number and the item name as text.
TEST_F(PathologyLabels, TheRequestCarriesTheOrderAndItemUnderTheConfiguredTemplateAndPrintMode) {
    const struct {
        const char* parameter;  // SS_BLTMMBID; nullptr: not set
        const char* printMode;
        const char* templateId;
        const char* flag;  // nullptr: nothing printed
    } cases[] = {
        {nullptr, "P", "5", "1"},
        {nullptr, "V", "5", "0"},
        {"12", "P", "12", "1"},
        {nullptr, "D", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // A new host record for each case, so a parameter set in the "12" case does not carry into
        // the D case.
        platform::host::HostRecordBuilder record;
        if (c.parameter) record.addSystemParameter(QStringLiteral("SS_BLTMMBID"), QString::fromLatin1(c.parameter));
        Module().hostRecord = record.record();
        // Clears the recorded entries so that the count checked for the D case covers only that
        // case.
        dialogs.clear();
        const auto request =
            PathologyLabelRequest(801, QStringLiteral("胃镜活检病理"), QString::fromLatin1(c.printMode));
        if (!c.flag) {
            EXPECT_FALSE(request) << c.printMode;
            EXPECT_EQ(dialogs.shown().size(), 1u) << "the mode is explained";
            continue;
        }
        ASSERT_TRUE(request) << c.printMode;
        EXPECT_EQ(request->templateId, QString::fromLatin1(c.templateId));
        EXPECT_EQ(request->printFlag, QString::fromLatin1(c.flag));
        ASSERT_EQ(request->values.size(), 2u);
        EXPECT_EQ(request->values[0].name, QStringLiteral("医技单号"));
        EXPECT_EQ(request->values[0].text, QStringLiteral("801"));
        EXPECT_TRUE(request->values[0].numeric);
        EXPECT_EQ(request->values[1].name, QStringLiteral("项目名称"));
        EXPECT_EQ(request->values[1].text, QStringLiteral("胃镜活检病理"));
        EXPECT_FALSE(request->values[1].numeric);
    }
}

// Row 1 of the stay's two orders is order 802. Edit unlocks the name and disables Print and Exit.
// Save writes the trimmed name and asks whether to print; the answer No keeps the dialog open and
// locked again. Print then prints order 802 with the new specimen.
TEST_F(PathologyLabels, EditSaveAndPrintThroughTheButtons) {
    dialogs
        .then([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmSS_Ssfyhja&>(dialog);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("病理条码打印"));
            ASSERT_EQ(form.grdOrders->model()->rowCount(), 2);  // not the other stay's
            form.grdOrders->setCurrentRow(1);
            EXPECT_EQ(form.edtSpecimen->text(), QStringLiteral("组织"));
            EXPECT_TRUE(form.edtSpecimen->isReadOnly());
            form.btnEdit->click();
            EXPECT_FALSE(form.edtSpecimen->isReadOnly());
            EXPECT_FALSE(form.btnPrint->isEnabled());
            EXPECT_FALSE(form.btnExit->isEnabled());
            form.edtSpecimen->setText(QStringLiteral(" 冰冻切片 "));
            // While editing, a reject such as Escape is refused, so the dialog stays open;
            // result() stays at -1.
            form.reject();  // Escape while editing: refused
            EXPECT_EQ(form.result(), -1);
            form.btnSave->click();  // answered No: locked again, still open
            EXPECT_TRUE(form.edtSpecimen->isReadOnly());
            EXPECT_TRUE(form.btnPrint->isEnabled());
            EXPECT_EQ(form.edtSpecimen->text(), QStringLiteral("冰冻切片"));
            form.btnPrint->click();
        })
        .clickButton(kNo);
    capturePreview(printed);
    // The preview must show the patient, the item, the new specimen and the order number 802.
    EXPECT_TRUE(PrintPathologyLabels(7001, nullptr));
    EXPECT_EQ(specimen(802), "冰冻切片");
    EXPECT_TRUE(printed.contains(QStringLiteral("姓名：王五"))) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("项目：术中冰冻病理"))) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("标本：冰冻切片"))) << printed.join('|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("802"))) << printed.join('|').toStdString();
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

// Answering Yes to the question after a save prints straight away. Entry 0 of shown() comes before
// the question, which is entry 1.
TEST_F(PathologyLabels, SavingAndAnsweringYesPrintsAndExitPrintsNothing) {
    dialogs
        .then([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmSS_Ssfyhja&>(dialog);
            form.btnEdit->click();
            form.edtSpecimen->setText(QStringLiteral("胃黏膜"));
            form.btnSave->click();
        })
        .clickButton(kYes);
    capturePreview(printed);
    EXPECT_TRUE(PrintPathologyLabels(7001, nullptr));
    EXPECT_EQ(specimen(801), "胃黏膜");
    EXPECT_TRUE(printed.contains(QStringLiteral("标本：胃黏膜"))) << printed.join('|').toStdString();
    EXPECT_EQ(dialogs.shown().at(1).text, kAskPrint);

    dialogs.clear();
    printed.clear();
    // Exit prints nothing, answers false, and records a single entry with no print question.
    dialogs.clickButton(QStringLiteral("退出(&L)"));
    EXPECT_FALSE(PrintPathologyLabels(7001, nullptr));
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

}  // namespace
