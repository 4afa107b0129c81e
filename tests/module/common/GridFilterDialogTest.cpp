/*
 * Tests TfrmGridFilter with ShowGridFilter, ClearGridFilter and GridFilterLines, and the
 * FilterTemplateStore behind its templates. The fixture starts a session and builds a grid named
 * grdList over T_LIST, with three rows and a hidden remark column. The store is keyed by module
 * file, form frmPage, grid grdList, department 301 and user 1001. The dialog's prompts are
 * answered through dialogs, queued before the click that shows them. Templates go to XT_GLMB00
 * with their lines in XT_GLMBMX: type 0 for named templates, 1 for the default filter.
 */
#include "../SchemaModuleFixture.h"

#include "module/common/GridFilter/FilterTemplateStore.h"
#include "module/common/GridFilter/GridFilter.h"
#include "module/common/GridFilter/UnitGridFilter.h"
#include "module/framework/ModuleState.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

namespace {

const QString kSaved = QStringLiteral("模板保存成功");
const QString kAskName = QStringLiteral("请输入模板名称");
const QString kYes = QStringLiteral("是(&Y)");
const QString kNo = QStringLiteral("否(&N)");

// The caption is left empty; the dialog fills it from the grid's column when lines are shown or
// loaded.
FilterLine line(const char* field, const QString& op, const char* value, const QString& relation = kRelationAnd) {
    return {QString::fromUtf8(field), QString(), op, QString::fromUtf8(value), relation};
}

void click(QWidget& dialog, const char* button) {
    QPushButton* b = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    // A failed ASSERT in a void helper only returns from the helper; the test goes on with the
    // failure recorded.
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

platform::ui::GridColumnDef column(const char* field, const char* caption, bool visible = true) {
    platform::ui::GridColumnDef def;
    def.field = QString::fromUtf8(field);
    def.caption = QString::fromUtf8(caption);
    def.visible = visible;
    return def;
}

// A page of the module with a small patient grid (the remark column hidden)
// over a data set of three rows.
class GridFilterDialog : public SchemaModuleFixture {
protected:
    GridFilterDialog() {
        // Any call starts the session the dialog works in.
        show(QStringLiteral("ACT_NONE"));
        page.setObjectName(QStringLiteral("frmPage"));
        exec("create table T_LIST (ID0000 number(10), XM0000 varchar2(20), BZ0000 varchar2(20))");
        exec("insert into T_LIST values (1, '张三', 'a')");
        exec("insert into T_LIST values (2, '李四', null)");
        exec("insert into T_LIST values (3, '张小五', 'b')");
        dataSet.setSelectSql("select * from T_LIST order by ID0000");
        dataSet.open();
        grid = std::make_unique<platform::ui::DataGrid>();
        grid->setObjectName(QStringLiteral("grdList"));
        grid->setColumns({column("ID0000", "编号"), column("XM0000", "姓名"), column("BZ0000", "备注", false)});
        grid->setDataSet(&dataSet);
        // Forgets whatever dialogs recorded while the fixture was set up.
        dialogs.clear();
    }

    // InitializeForm must come before SetLines. With no lines the dialog keeps what it opens with,
    // either the grid's filter or the default filter.
    std::unique_ptr<TfrmGridFilter> openDialog(const FilterLines& lines = {}) {
        auto dialog = std::make_unique<TfrmGridFilter>(*grid, store);
        dialog->InitializeForm();
        if (!lines.isEmpty()) dialog->SetLines(lines);
        return dialog;
    }

    // Answers the template name prompt with name, then closes the outcome message.
    void nameTemplate(const QString& name) {
        dialogs.then([name](QDialog& input) {
            input.findChild<QLineEdit*>(QStringLiteral("edtInput"))->setText(name);
            click(input, "btnOK");
        });
        // closeWith(0) closes the message that follows the name, whether saved or failed.
        dialogs.closeWith(0);
    }

    int templateRows() { return std::stoi(text("select count(*) from XT_GLMB00")); }
    int lineRows() { return std::stoi(text("select count(*) from XT_GLMBMX")); }

    QWidget page;
    platform::db::CachedDataSet dataSet{*db};
    // Destroyed before dataSet because members go in reverse order, so the grid never outlives the
    // data set it shows.
    std::unique_ptr<platform::ui::DataGrid> grid;
    // The module, form, grid, department and user given here are the values the tests find in the
    // stored rows.
    FilterTemplateStore store{*db, {ModuleFileName(), QStringLiteral("frmPage"), QStringLiteral("grdList"), 301, 1001}};
};

TEST_F(GridFilterDialog, OkFiltersTheGridAndTheDialogReopensWithTheFilterUntilRestored) {
    const FilterLines lines{line("XM0000", kOpStartsWith, "张")};
    dialogs.then([&](QDialog& d) {
        auto& dialog = dynamic_cast<TfrmGridFilter&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("数据过滤设置"));
        EXPECT_EQ(dialog.Lines(), (FilterLines{{{}, {}, kOpEqual, {}, kRelationAnd}}));
        auto* fields = static_cast<QComboBox*>(
            dialog.findChild<QTableWidget*>(QStringLiteral("grdLines"))->cellWidget(0, 0));
        // BZ0000 is hidden, so only 编号 and 姓名 are offered.
        EXPECT_EQ(fields->count(), 2) << "only the visible columns are offered";
        EXPECT_EQ(fields->itemText(1), QStringLiteral("姓名"));
        dialog.SetLines(lines);
        click(dialog, "btnOK");
    });
    ShowGridFilter(page, *grid);
    // 张三 and 张小五 start with 张, so two of three rows show, and the second shown row is data row 2.
    EXPECT_EQ(grid->shownRowCount(), 2);
    EXPECT_EQ(grid->shownRow(1), 2);
    EXPECT_EQ(grid->filterText(), QStringLiteral("(XM0000 like 张%)"));

    FilterLines shownAgain;
    dialogs.then([&](QDialog& d) {
        // Reopening shows the applied filter with its caption filled; btnRestore then removes the
        // filter and its lines.
        shownAgain = dynamic_cast<TfrmGridFilter&>(d).Lines();
        click(d, "btnRestore");
    });
    ShowGridFilter(page, *grid);
    ASSERT_EQ(shownAgain.size(), 1);
    EXPECT_EQ(shownAgain[0].fieldCaption, QStringLiteral("姓名"));
    EXPECT_EQ(shownAgain[0].value, QStringLiteral("张"));
    EXPECT_EQ(grid->shownRowCount(), 3);
    EXPECT_EQ(grid->filterText(), QString());
    EXPECT_TRUE(GridFilterLines(*grid).isEmpty());
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

TEST_F(GridFilterDialog, TemplatesAreSavedRenamedLoadedAndDeletedWithTheirLines) {
    // Another department's template of the same grid is not offered.
    exec("insert into XT_GLMB00 (MBID00, MBMC00, MBLB00, MKDLL0, CTNAME, GDNAME, BMBH00) values"
         " (900, '别的科室', '0', :MKDLL0, 'frmPage', 'grdList', 302)",
         {{"MKDLL0", ModuleFileName()}});
    const FilterLines lines{line("XM0000", kOpContains, "张", kRelationOr), line("ID0000", kOpGreater, "1")};
    auto dialog = openDialog(lines);
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstTemplates"));
    EXPECT_EQ(list->count(), 0);

    nameTemplate(QStringLiteral("张姓病人"));
    click(*dialog, "btnSaveTemplate");
    ASSERT_EQ(list->count(), 1);
    // The header keeps the name, type 0, module, form, grid, department, the creating user and the
    // server time.
    EXPECT_EQ(text("select MBMC00||'/'||MBLB00||'/'||MKDLL0||'/'||CTNAME||'/'||GDNAME||'/'||BMBH00||'/'||CJR000||'/'"
                   "||CJRQSJ from XT_GLMB00 where BMBH00 = 301"),
              QStringLiteral("张姓病人/0/%1/frmPage/grdList/301/1001/2026-12-13 09:30:00")
                  .arg(ModuleFileName())
                  .toStdString());
    // Each line is stored in order with its field, caption, operator text, value and its own
    // relation text.
    EXPECT_EQ(text("select WM_CONCAT(MXXH00||MXZDID||MXZDMC||YXF000||ZDZ000||GXF000) from "
                   "(select * from XT_GLMBMX order by MXXH00)"),
              "1XM0000姓名包含张或者,2ID0000编号大于1并且");

    // Rename works on the selected template and records the renaming user and time.
    list->setCurrentRow(0);
    nameTemplate(QStringLiteral("新名称"));
    click(*dialog, "btnRenameTemplate");
    EXPECT_EQ(text("select MBMC00||'/'||XGR000||'/'||XGRQSJ from XT_GLMB00 where BMBH00 = 301"),
              "新名称/1001/2026-12-13 09:30:00");
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("新名称"));

    dialog->SetLines({});
    list->setCurrentRow(0);
    click(*dialog, "btnLoadTemplate");
    FilterLines expected = lines;
    expected[0].fieldCaption = QStringLiteral("姓名");
    expected[1].fieldCaption = QStringLiteral("编号");
    // Loading fills the captions from the grid's columns.
    EXPECT_EQ(dialog->Lines(), expected);

    // Yes confirms the deletion, and closeWith(0) closes the success message; the template's lines
    // are deleted with it.
    dialogs.clickButton(kYes).closeWith(0);
    click(*dialog, "btnDeleteTemplate");
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(templateRows(), 1) << "only the other department's template is left";
    EXPECT_EQ(lineRows(), 0);
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{kAskName, kSaved, kAskName, kSaved,
                                                 QStringLiteral("确定要删除该过滤模板吗？"),
                                                 QStringLiteral("模板删除成功")}));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

TEST_F(GridFilterDialog, ATooLongNameOrAFailedStoreKeepsTheDialogOpenWithNothingStored) {
    auto dialog = openDialog({line("XM0000", kOpEqual, "张三")});
    dialog->findChild<QCheckBox*>(QStringLiteral("chkSaveAsTemplate"))->setChecked(true);
    // 11 characters are 22 bytes in GBK, over the 20 the message names, so the limit counts bytes
    // rather than characters.
    nameTemplate(QStringLiteral("一二三四五六七八九十一"));  // 22 bytes in GBK
    click(*dialog, "btnOK");
    EXPECT_EQ(dialogs.shownTexts(), (QStringList{kAskName, QStringLiteral("模板名称不能大于20个字符长度！")}));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(grid->hasRecordFilter());
    EXPECT_EQ(templateRows(), 0);

    // The second line's value is wider than its column: the template row and
    // the first line, already written, are rolled back.
    dialog->SetLines({line("XM0000", kOpEqual, "张三"), line("BZ0000", kOpEqual, std::string(201, 'x').c_str())});
    dialogs.clear();
    nameTemplate(QStringLiteral("超长"));
    click(*dialog, "btnOK");
    // The name prompt comes first, then the error message with title 错误.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, QStringLiteral("保存模板出错"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("错误"));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(grid->hasRecordFilter());
    EXPECT_EQ(templateRows(), 0);
    EXPECT_EQ(lineRows(), 0);
    // The list shows no template, as none was stored.
    EXPECT_EQ(dialog->findChild<QListWidget*>(QStringLiteral("lstTemplates"))->count(), 0);
}

TEST_F(GridFilterDialog, TheDefaultFilterPrefillsTheDialogAndIsReplacedOnlyWhenConfirmed) {
    const FilterLines first{line("XM0000", kOpContains, "张")};
    const FilterLines second{line("ID0000", kOpEqual, "2")};
    // Reads the line values of the default filter, the type 1 template named 默认查询条件.
    const std::string defaultLines =
        "select ZDZ000 from XT_GLMBMX m, XT_GLMB00 t where m.MBID00 = t.MBID00 and t.MBLB00 = '1'"
        " and t.MBMC00 = '默认查询条件'";

    auto dialog = openDialog(first);
    dialog->findChild<QCheckBox*>(QStringLiteral("chkSetDefault"))->setChecked(true);
    // With no default stored yet no question is asked; closeWith(0) closes the message that
    // follows.
    dialogs.closeWith(0);
    click(*dialog, "btnOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(text(defaultLines), "张");
    EXPECT_EQ(grid->shownRowCount(), 2);

    ClearGridFilter(*grid);
    dialog = openDialog();
    EXPECT_EQ(dialog->Lines().value(0).value, QStringLiteral("张")) << "a grid without a filter opens with the default";

    // No comes first, so the old default 张 is still there when Yes is tried and the question is
    // asked again; Yes then replaces it with 2.
    for (const QString& answer : {kNo, kYes}) {
        dialog = openDialog(second);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkSetDefault"))->setChecked(true);
        dialogs.clear();
        dialogs.clickButton(answer).closeWith(0);
        click(*dialog, "btnOK");
        EXPECT_EQ(dialogs.shownTexts().value(0), QStringLiteral("之前已设置了默认过滤条件，确定要重新设置吗？"));
        EXPECT_EQ(grid->shownRowCount(), 1) << "the filter applies either way";
        EXPECT_EQ(text(defaultLines), answer == kYes ? "2" : "张");
    }
    // Replacing the default leaves one template with one line, so the old line is replaced rather
    // than added to.
    EXPECT_EQ(templateRows(), 1);
    EXPECT_EQ(lineRows(), 1);
}

}  // namespace
