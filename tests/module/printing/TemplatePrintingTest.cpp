// The print entry as forms call it and the custom report preview: the
// parameter dialog, the preview, and what reaches the page.

#include "PrintingFixture.h"

#include "module/common/InputEdit/TInputEditBDE.h"
#include "module/printing/PrintEntry.h"
#include "module/printing/Tpl_ParamValue/UnitTpl_ParamValue.h"
#include "module/printing/Tpl_Preview/UnitTpl_Preview.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>

namespace {

// dialogs answers modal dialogs in the order the handlers are queued: each then() or clickButton
// handles the next dialog shown, and shown() keeps each dialog's class and text in order.
class TemplatePrinting : public PrintingFixture {
protected:
    // Keeps the preview's pages and closes it.
    void capturePreview() {
        dialogs.then([this](QDialog& dialog) {
            auto* preview = dynamic_cast<TFrm_Tpl_Preview*>(&dialog);
            // ASSERT_NE here returns only from the lambda, so a wrong dialog fails the test
            // without stopping the print call.
            ASSERT_NE(preview, nullptr) << "expected the preview, got " << dialog.metaObject()->className();
            // The document is copied before rejecting, so the tests can still read pages after the
            // print call returns.
            pages = preview->Document();
            dialog.reject();
        });
    }
    // Fills the parameter dialog with fill, then presses OK.
    void answerParameters(std::function<void(TFrm_Tpl_ParamValue&)> fill) {
        dialogs.then([fill](QDialog& dialog) {
            auto* form = dynamic_cast<TFrm_Tpl_ParamValue*>(&dialog);
            ASSERT_NE(form, nullptr) << "expected the parameter dialog, got " << dialog.metaObject()->className();
            fill(*form);
            // The OK button is clicked rather than accept() called, so whatever the button is
            // connected to runs.
            form->btnOK->click();
        });
    }
    template <class Control>
    static Control* control(TFrm_Tpl_ParamValue& form, const char* name) {
        // Each parameter control is named prm followed by its parameter name, for example prm科室.
        return form.findChild<Control*>(QStringLiteral("prm") + QString::fromUtf8(name));
    }
    QStringList classesShown() const {
        QStringList classes;
        for (const auto& shown : dialogs.shown()) classes << shown.className;
        return classes;
    }
    bool print(const QString& templateId, const PrintSource& master = {}, const PrintSource& detail = {},
               const TemplatePageCallback& callback = {}) {
        // "0" is the mode these tests preview with; the no-printer test passes "1" to print at
        // once. Empty sources leave the template's own statements in use.
        return PrintTemplate(master, detail, QStringLiteral("0"), {}, callback, templateId);
    }
    QStringList allTexts() const {
        QStringList texts;
        for (const auto& page : pages.pages) texts << page.texts();
        return texts;
    }

    platform::print::PageDocument pages;
};

TEST_F(TemplatePrinting, ATemplateIdThatIsNoPositiveNumberPrintsNothing) {
    addTemplate(1);
    // Zero, negative, non-numeric, empty and fractional ids each show only kBadTemplateIdMessage
    // and return false.
    for (const char* id : {"0", "-2", "abc", "", "1.5"}) {
        dialogs.clear();
        EXPECT_FALSE(print(QString::fromLatin1(id))) << id;
        EXPECT_EQ(dialogs.shownTexts(), QStringList{QString::fromUtf8(kBadTemplateIdMessage)}) << id;
    }
}

TEST_F(TemplatePrinting, AMissingTemplateSaysSoAndPrintsNothing) {
    EXPECT_FALSE(print(QStringLiteral("42")));
    // The same text as the TemplateLoadError from loading, here shown as a message.
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("打印模板不存在：系统代码 E，模板号 42")});
}

TEST_F(TemplatePrinting, ATemplateWhoseParametersAreAllVariablesPrintsWithoutADialog) {
    addTemplate(1, "select :XT_BMBM KS from dual");
    // Both parameters are filled from the session, so no parameter dialog opens: :XT_BMBM gives
    // 301 and CS_XT_YGXM shows the operator 张三.
    addParam(1, 1, 1, "XT_BMBM", 0, 1);
    addParam(1, 2, 1, "XT_YGXM", 0, 0);
    addLabel(1, 1, "科室：", "KS");
    // A label field prefixed CS_ shows the parameter's shown text, while one without the prefix
    // shows a column of the header statement.
    addLabel(1, 2, "制表：", "CS_XT_YGXM");
    capturePreview();
    EXPECT_TRUE(print(QStringLiteral("1")));
    EXPECT_EQ(classesShown(), QStringList{QStringLiteral("TFrm_Tpl_Preview")});
    EXPECT_TRUE(allTexts().contains(QStringLiteral("科室：301")));
    EXPECT_TRUE(allTexts().contains(QStringLiteral("制表：张三")));
}

TEST_F(TemplatePrinting, CancellingTheParametersCancelsThePrint) {
    addTemplate(1, "select :科室 KS from dual");
    addParam(1, 1, 1, "科室", 0, 0);
    // The parameter dialog is rejected, so no preview follows and PreviewTemplate returns false.
    dialogs.closeWith(QDialog::Rejected);
    EXPECT_FALSE(PreviewTemplate(QStringLiteral("E"), 1));
    EXPECT_EQ(classesShown(), QStringList{QStringLiteral("TFrm_Tpl_ParamValue")});
}

TEST_F(TemplatePrinting, EveryEditTypeGivesItsShownTextAndItsValue) {
    const std::pair<const char*, int> params[] = {{"文本", 0}, {"数量", 1}, {"状态", 2}, {"急诊", 3},
                                                  {"日期", 4}, {"时间", 5}, {"科室", 6}};
    std::string sql = "select ";
    // Builds select :文本 V0, :数量 V1, and so on up to :科室 V6 from dual, so column V<i> carries what
    // parameter i was bound to.
    for (int i = 0; i < 7; ++i) sql += (i ? ", :" : ":") + std::string(params[i].first) + " V" + std::to_string(i);
    addTemplate(1, sql + " from dual");
    for (int i = 0; i < 7; ++i) {
        const auto& [name, editType] = params[i];
        // Type 2 lists a statement's name and code columns, type 3 lists captions and then, after
        // ||, their values, and type 6 names a table and its fields; types 1 and 6 are stored with
        // value type 1.
        const std::string combo = editType == 2   ? "select '已申请' mc, '0' bh from dual union all select '已安排', '2' from dual"
                                  : editType == 3 ? "全部|急诊|择期||%|Y|N"
                                  : editType == 6 ? "BM_BMBM00,BMMC00,BMBH00,PYSM00,WBSM00"
                                                  : "";
        addParam(1, i + 1, 1, name, editType, editType == 1 || editType == 6 ? 1 : 0, combo);
        // Two labels per parameter: CS_<name> prints the shown text, and = followed by V<i> prints
        // the bound value.
        addLabel(1, 2 * i + 1, "", "CS_" + std::string(name));
        addLabel(1, 2 * i + 2, "=", "V" + std::to_string(i));
    }
    answerParameters([](TFrm_Tpl_ParamValue& form) {
        control<QLineEdit>(form, "文本")->setText(QStringLiteral("O'Brien"));
        control<QSpinBox>(form, "数量")->setValue(42);
        control<QComboBox>(form, "状态")->setCurrentIndex(1);
        control<QComboBox>(form, "急诊")->setCurrentIndex(1);
        control<QDateEdit>(form, "日期")->setDate(QDate(2026, 12, 1));
        control<QDateTimeEdit>(form, "时间")->setDateTime(QDateTime(QDate(2026, 12, 1), QTime(8, 30)));
        // Choose sets the picked row's BMMC00 and BMBH00; the name is shown and the code is bound.
        control<TInputEditBDE>(form, "科室")->Choose({QStringLiteral("BMMC00"), QStringLiteral("BMBH00")},
                                                   {QStringLiteral("普外科"), QStringLiteral("101")});
    });
    capturePreview();
    ASSERT_TRUE(PreviewTemplate(QStringLiteral("E"), 1));
    const QStringList texts = allTexts();
    // Pairs of shown text and bound value: index 1 of 已申请/已安排 gives 已安排 and 2, and index 1 of
    // 全部|急诊|择期 gives 急诊 and Y. The date shows as 2026年12月01日 but binds as 20261201, and the
    // date-time binds as 2026120108:30:00.
    const char* expected[] = {"O'Brien", "=O'Brien", "42", "=42", "已安排", "=2", "急诊", "=Y",
                              "2026年12月01日", "=20261201", "2026年12月01日 08:30:00", "=2026120108:30:00",
                              "普外科", "=101"};
    for (const char* text : expected) EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n" << texts.join(" ").toStdString();
}

TEST_F(TemplatePrinting, AnUnpickedCodeGivesZero) {
    addTemplate(1, "select :科室 V from dual");
    addParam(1, 1, 1, "科室", 6, 1, "BM_BMBM00,BMMC00,BMBH00,PYSM00,WBSM00");
    addLabel(1, 1, "=", "V");
    // The code box is left untouched, and its bound value prints through V as 0.
    answerParameters([](TFrm_Tpl_ParamValue&) {});
    capturePreview();
    ASSERT_TRUE(PreviewTemplate(QStringLiteral("E"), 1));
    EXPECT_TRUE(allTexts().contains(QStringLiteral("=0")));
}

TEST_F(TemplatePrinting, AValueWithAQuoteOrSqlInItIsOnlyAValue) {
    addPatients(3);
    addTemplate(1);
    // The grid statement uses :姓名 both bare and inside a LIKE literal, so both places must be
    // bound.
    addGrid(1, "select xm from tst_brxx where xm = :姓名 or xm like '%:姓名%'", 20);
    addColumn(1, 1, "姓名", "XM");
    addParam(1, 1, 1, "姓名", 0, 0);
    struct Case {
        const char* typed;
        int rows;
    };
    // "%" is a value too: the template's LIKE takes it as the pattern it is.
    const Case cases[] = {{"病人2", 1}, {"x' or '1'='1", 0}, {"' or 1=1 --", 0}, {"%", 3}};
    // 病人2 matches one row; the two quote strings match no name and no pattern, so 0 rows; % makes
    // the pattern %%% and matches all 3 patients.
    for (const Case& c : cases) {
        dialogs.clear();
        const QString typed = QString::fromUtf8(c.typed);
        answerParameters([typed](TFrm_Tpl_ParamValue& form) { control<QLineEdit>(form, "姓名")->setText(typed); });
        capturePreview();
        ASSERT_TRUE(PreviewTemplate(QStringLiteral("E"), 1)) << c.typed;
        EXPECT_EQ(allTexts().filter(QStringLiteral("病人")).size(), c.rows) << c.typed;
    }
}

TEST_F(TemplatePrinting, ABadStatementShowsItselfAndLeavesItsPartEmpty) {
    addTemplate(1, "select '甲' A from dual");
    addLabel(1, 1, "主：", "A");
    addGrid(1, "select * from no_such_table", 20);
    addColumn(1, 1, "姓名", "XM");
    addParam(1, 1, 1, "状态", 2, 0, "select bad list");
    dialogs.clickButton(QStringLiteral("确定(&Q)"));  // the list's bad statement, as the dialog is built
    answerParameters([](TFrm_Tpl_ParamValue& form) {
        // The list's statement failed, so the combo box is empty.
        EXPECT_EQ(control<QComboBox>(form, "状态")->count(), 0);
    });
    dialogs.clickButton(QStringLiteral("确定(&Q)"));  // the grid's bad statement
    capturePreview();
    ASSERT_TRUE(PreviewTemplate(QStringLiteral("E"), 1));
    // Four dialogs in order: the list's error, the parameter dialog, the grid's error and the
    // preview.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("无效的SQL语句：select bad list"));
    EXPECT_EQ(dialogs.shown()[2].text, QStringLiteral("无效的SQL语句：select * from no_such_table"));
    EXPECT_EQ(pages.pageCount(), 1);
    // The grid keeps its heading but has no rows, and the master label still prints 主：甲.
    EXPECT_EQ(allTexts(), (QStringList{QStringLiteral("姓名"), QStringLiteral("主：甲")}));
}

TEST_F(TemplatePrinting, DateParametersOfListedTemplatesStartOnYesterday) {
    for (int id : {1, 2}) {
        addTemplate(id, "select :日期 D from dual");
        addParam(id, 1, 1, "日期", 4, 0);
    }
    // Entries are a system code plus a template id; E2 is listed and E1 is not.
    host.addSystemParameter(QStringLiteral("XT_ZDYBBMRRQWQYTDDBBID"), QStringLiteral("E2,E7"));
    // Copies the host record into the module so the newly added parameter is seen.
    Module().hostRecord = host.record();
    // Template 1 starts on the fixture's date, 2026-12-13, and template 2 on the day before.
    const std::pair<int, QDate> cases[] = {{1, QDate(2026, 12, 13)}, {2, QDate(2026, 12, 12)}};
    for (const auto& [id, first] : cases) {
        dialogs.clear();
        QDate shown;
        dialogs.then([&shown](QDialog& dialog) {
            shown = dialog.findChild<QDateEdit*>(QStringLiteral("prm日期"))->date();
            // The dialog is rejected after its date is read, so nothing is printed.
            dialog.reject();
        });
        PreviewTemplate(QStringLiteral("E"), id);
        EXPECT_EQ(shown, first) << id;
    }
}

TEST_F(TemplatePrinting, TheFormsStatementsPrintASheetPerMasterRow) {
    addPatients(5);
    // The template's own statements select never, which must not appear: the form's master and
    // detail statements replace them.
    addTemplate(1, "select 'never' KS from dual");
    addGrid(1, "select 'never' XM from dual", 2);
    addColumn(1, 1, "姓名", "XM");
    addLabel(1, 1, "科室：", "KS");
    addLabel(1, 2, "", "XT_PAGE");
    addLabel(1, 3, "", "DY_1");
    // Asked only when the form's statements name it.
    addParam(1, 1, 1, "不用", 0, 0);
    capturePreview();
    // The master statement groups by ks into two rows, 101 and 102; each becomes one sheet, and
    // the detail's :KS is bound from that sheet's master row.
    const PrintSource master{QStringLiteral("select ks from tst_brxx where xh <= :N group by ks order by ks"),
                             {{"N", platform::db::Value(5)}}};
    const PrintSource detail{QStringLiteral("select xm from tst_brxx where ks = :KS order by xh"), {}};
    ASSERT_TRUE(print(QStringLiteral("1"), master, detail, [](TemplatePageInfo& page) {
        // sheetIndex counts from 0, hence 张1 and 张2.
        page.printValues[0] = QStringLiteral("张%1").arg(page.sheetIndex + 1);
    }));
    EXPECT_EQ(classesShown(), QStringList{QStringLiteral("TFrm_Tpl_Preview")});
    ASSERT_EQ(pages.pageCount(), 3);  // 101: 病人1, 3, 5 on two pages; 102: 病人2, 4
    // Two grid rows per page; the first sheet's third patient moves to page 2, and 第1页 on page 3
    // shows numbering restarts per sheet.
    EXPECT_EQ(pages.pages[0].texts(), (QStringList{QStringLiteral("姓名"), QStringLiteral("病人1"), QStringLiteral("病人3"),
                                                   QStringLiteral("科室：101"), QStringLiteral("第1页"), QStringLiteral("张1")}));
    EXPECT_TRUE(pages.pages[1].texts().contains(QStringLiteral("第2页")));
    EXPECT_EQ(pages.pages[2].texts(), (QStringList{QStringLiteral("姓名"), QStringLiteral("病人2"), QStringLiteral("病人4"),
                                                   QStringLiteral("科室：102"), QStringLiteral("第1页"), QStringLiteral("张2")}));
}

TEST_F(TemplatePrinting, ValuesTheFormGivesAreBoundNotAskedAndShown) {
    addPatients(5);
    addTemplate(1, "select xm, :科室 KS from tst_brxx where xh in (:编号) order by xh");
    addParam(1, 1, 1, "编号", 0, 0);  // stored as text: the form's numbers still bind one each
    addLabel(1, 1, "", "XM");
    addLabel(1, 2, "编号：", "CS_编号");
    addLabel(1, 3, "科室：", "KS");
    capturePreview();
    const QString quoted = QStringLiteral("x' or '1'='1");
    // 编号 is marked numeric, so its 3,1 expands to two bound numbers; 科室 is text and prints exactly
    // as given, quote included.
    ASSERT_TRUE(PrintTemplateWithValues({{QStringLiteral("编号"), QStringLiteral("3,1"), true},
                                         {QStringLiteral("科室"), quoted, false}},
                                        QStringLiteral("0"), QStringLiteral("1")));
    EXPECT_EQ(classesShown(), QStringList{QStringLiteral("TFrm_Tpl_Preview")});
    // Two header rows, 病人1 and 病人3 in xh order, give a page each; CS_编号 shows the typed 3,1
    // unchanged.
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.pages[0].texts(),
              (QStringList{QStringLiteral("病人1"), QStringLiteral("编号：3,1"), QStringLiteral("科室：") + quoted}));
    EXPECT_TRUE(pages.pages[1].texts().contains(QStringLiteral("病人3")));
}

TEST_F(TemplatePrinting, PrintingAtOnceWithoutAPrinterSaysSoAndPreviews) {
    // The test only applies when no printer is installed.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    addTemplate(1);
    addLabel(1, 1, "甲");
    // Answers the no-printer message; the preview captured next still opens.
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    capturePreview();
    // The third argument 1 asks for printing at once.
    EXPECT_TRUE(PrintTemplate({}, {}, QStringLiteral("1"), {}, {}, QStringLiteral("1")));
    EXPECT_EQ(classesShown(), (QStringList{QStringLiteral("TfrmMessage"), QStringLiteral("TFrm_Tpl_Preview")}));
    EXPECT_EQ(dialogs.shownTexts().first(), QStringLiteral("未安装打印机，不能直接打印；请在打印预览中导出PDF文件。"));
}

}  // namespace
