// Fee templates: saved per department with their lines in order, refused
// with nothing written, deleted with their lines, and the two dialogs driven
// through their buttons.

#include "../../common/CommonSessionFixture.h"

#include "module/charging/FeeDialogs/FeeDialogs.h"
#include "module/charging/FeeDialogs/FeeTemplateDialogs.h"
#include "module/charging/FeeDialogs/FeeTemplates.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Caption of the Yes button, accelerator included. clickButton matches buttons by this caption.
const QString kYes = QStringLiteral("是(&Y)");

// Operator 1001 张三 of department 301; charge items 5001 阑尾切除术费 and
// 5002 麻醉费; order 901 with the lines 5001 x 2 and 5002 x 1.5, order 902
// without lines.
class FeeTemplates : public CommonSessionFixture {
protected:
    // The session operator and department are what SaveOrderAsFeeTemplate and PickFeeTemplate
    // read, so the dialog tests work in department 301. The commit makes the seeded rows visible
    // to the code under test.
    FeeTemplates() {
        Module().session.OperatorId = 1001;
        Module().session.DepartmentId = 301;
        exec("insert into BM_YGBM00 (YGBH00, ZWXM00) values (1001, '张三')");
        exec("insert into BM_YYSFXM (SFXMID, TREEBH, XMMC00, DW0000) values (5001, '95.5001', '阑尾切除术费', '次')");
        exec("insert into BM_YYSFXM (SFXMID, TREEBH, XMMC00, DW0000) values (5002, '95.5002', '麻醉费', '小时')");
        exec("insert into YJ_YW0000 (YJDJH0, ZYGHID, MZZYBZ) values (901, 7001, '1')");
        exec("insert into YJ_YW0000 (YJDJH0, ZYGHID, MZZYBZ) values (902, 7001, '1')");
        exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, SFXS00) values (1, 901, 5001, 2)");
        exec("insert into YJ_YWJJ00 (ID0000, YJDJH0, SFXMID, SFXS00) values (2, 901, 5002, 1.5)");
        db->commit();
    }
    // Resets the session so that the next test does not inherit operator 1001 and department 301.
    ~FeeTemplates() override { Module().session = SessionContext(); }

    // Always saves as operator 1001. The name is passed as written, including any spaces, so that
    // SaveFeeTemplate's own trimming is what gets tested.
    writing::Outcome save(qint64 department, const char* name, std::vector<ChargeCount> lines) {
        return SaveFeeTemplate({department, 1001, QString::fromUtf8(name), std::move(lines)});
    }

    // Each template of a department as "name:lines", sorted.
    std::string templatesOf(qint64 department) {
        Params params;
        platform::db::Query query(*db);
        query.setSql(FeeTemplatesSql(department, params).toStdString());
        for (const auto& [name, value] : params) query.setParam(name, value);
        QStringList listed;
        for (query.open(); !query.eof(); query.next())
            listed << query.asString("MBMC00") + QLatin1Char(':')
                          + FormatChargeSheet(FeeTemplateLines(query.asInt("MBID00")));
        listed.sort();
        return listed.join(QLatin1Char('|')).toStdString();
    }

    // Looks a template up by name alone, in any department. The tests that use it give each name
    // to only one template.
    qint64 idOf(const char* name) {
        return scalar("select MBID00 from SS_FYMB00 where MBMC00 = :MC", {{"MC", Value(name)}}).asInt();
    }

    // Counts header rows and line rows as "headers/lines"; for example, one template with one line
    // reads "1/1".
    std::string rows() { return text("select count(1) from SS_FYMB00") + "/" + text("select count(1) from SS_FYMBMX"); }
};

// The name is stored trimmed, and the lines keep the order they were given (5002 before 5001)
// rather than being sorted. The same name is allowed in a second department. The saving operator
// is written on the header row.
TEST_F(FeeTemplates, SavedTemplatesKeepTheirLinesInOrderPerDepartment) {
    const writing::Outcome saved = save(301, "  阑尾套餐 ", {{5002, 1}, {5001, 2.5}});
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_EQ(saved.message, QStringLiteral("模板保存成功！"));
    ASSERT_TRUE(save(302, "阑尾套餐", {{5001, 1}}).ok);  // the same name in another department
    EXPECT_EQ(templatesOf(301), "阑尾套餐:5002=1,5001=2.5");
    EXPECT_EQ(templatesOf(302), "阑尾套餐:5001=1");
    EXPECT_EQ(text("select CZY000 from SS_FYMB00 where KSBH00 = 301"), "1001");
    EXPECT_EQ(text("select CZRQ00 from SS_FYMB00 where KSBH00 = 301"), "2026-12-13 09:30:00");
}

// One template is saved first so that the duplicate-name case has something to clash with. Every
// refusal must leave "1/1", meaning no partial header or line was written.
TEST_F(FeeTemplates, RefusalsSayWhyAndWriteNothing) {
    ASSERT_TRUE(save(301, "阑尾套餐", {{5001, 1}}).ok);
    const struct {
        const char* what;
        const char* name;
        std::vector<ChargeCount> lines;
        // The zero-count case puts a valid line before the bad one. This shows that every line is
        // checked, and the message names the failing item and its count.
        const char* message;
    } cases[] = {
        {"blank name", "   ", {{5001, 1}}, "请输入模板名称！"},
        {"no lines", "胆囊套餐", {}, "没有收费项目，不能存为模板！"},
        {"zero count", "胆囊套餐", {{5002, 1}, {5001, 0}}, "收费项目5001的数量0不是正数，不能存为模板！"},
        {"negative count", "胆囊套餐", {{5001, -1}}, "收费项目5001的数量-1不是正数，不能存为模板！"},
        {"name used in the department", " 阑尾套餐", {{5002, 1}}, "本科室已有名为“阑尾套餐”的模板，请换一个名称！"},
    };
    for (const auto& c : cases) {
        const writing::Outcome refused = save(301, c.name, c.lines);
        EXPECT_FALSE(refused.ok) << c.what;
        EXPECT_EQ(refused.error, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(rows(), "1/1") << c.what;
    }
}

// Deleting through the wrong department is refused as if the template were gone, and the counts
// stay "2/3" (two headers, with 2 + 1 lines). The right department removes the header and both of
// its lines, which leaves "1/1".
TEST_F(FeeTemplates, DeletingTakesTheLinesAlongAndOnlyInItsDepartment) {
    ASSERT_TRUE(save(301, "阑尾套餐", {{5001, 1}, {5002, 1}}).ok);
    ASSERT_TRUE(save(301, "胆囊套餐", {{5002, 3}}).ok);
    const writing::Outcome elsewhere = DeleteFeeTemplate(idOf("阑尾套餐"), 302);
    EXPECT_FALSE(elsewhere.ok);
    EXPECT_EQ(elsewhere.error, QStringLiteral("该模板已不存在，请重新打开模板列表！"));
    EXPECT_EQ(rows(), "2/3");
    ASSERT_TRUE(DeleteFeeTemplate(idOf("阑尾套餐"), 301).ok);
    EXPECT_EQ(templatesOf(301), "胆囊套餐:5002=3");
    EXPECT_EQ(rows(), "1/1");
}

// The save dialog lists order 901's lines; row 1 is item 5002 with its name in column 1 and count
// 1.5 in column 3. The three closeWith calls accept, in turn, the message boxes raised by the
// three Save clicks.
TEST_F(FeeTemplates, SaveDialogKeepsTheNameUntilItIsAcceptedAndAnOrderWithoutLinesIsRefused) {
    ASSERT_TRUE(save(301, "阑尾套餐", {{5001, 1}}).ok);
    dialogs
        .then([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmFeeTemplateSave&>(dialog);
            ASSERT_EQ(form.grdLines->rowCount(), 2);
            EXPECT_EQ(form.grdLines->item(1, 1)->text(), QStringLiteral("麻醉费"));
            EXPECT_EQ(form.grdLines->item(1, 3)->text(), QStringLiteral("1.5"));
            form.btnSave->click();  // no name
            form.edtName->setText(QStringLiteral("阑尾套餐"));
            form.btnSave->click();  // used
            // After the used-name refusal, the typed name stays in the edit box so it can be
            // changed.
            EXPECT_EQ(form.edtName->text(), QStringLiteral("阑尾套餐"));
            form.edtName->setText(QStringLiteral("阑尾加麻醉"));
            form.btnSave->click();
        })
        .closeWith(QDialog::Accepted)
        .closeWith(QDialog::Accepted)
        .closeWith(QDialog::Accepted);
    // The function answers true only when a template was actually saved.
    EXPECT_TRUE(SaveOrderAsFeeTemplate(901, nullptr));
    EXPECT_EQ(dialogs.shownTexts().mid(1),
              (QStringList{QStringLiteral("请输入模板名称！"),
                           QStringLiteral("本科室已有名为“阑尾套餐”的模板，请换一个名称！"),
                           QStringLiteral("模板保存成功！")}));
    // The new template copies the order's lines in their order, 5001=2 then 5002=1.5.
    EXPECT_EQ(templatesOf(301), "阑尾加麻醉:5001=2,5002=1.5|阑尾套餐:5001=1");

    dialogs.clear();
    dialogs.closeWith(QDialog::Accepted);
    // Order 902 has no lines, so it is refused before any dialog opens. Here shownTexts, without
    // mid(1), holds only the message.
    EXPECT_FALSE(SaveOrderAsFeeTemplate(902, nullptr));
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("没有收费项目，不能存为模板！")});
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

// The pick dialog lists only the session department's templates, and selecting one loads its lines
// into grdLines. Delete asks for confirmation, which kYes answers. Use answers the current
// template's lines.
TEST_F(FeeTemplates, PickDialogDeletesAndAnswersThePickedTemplatesLines) {
    ASSERT_TRUE(save(301, "阑尾套餐", {{5001, 1}, {5002, 2}}).ok);
    ASSERT_TRUE(save(301, "胆囊套餐", {{5002, 3}}).ok);
    ASSERT_TRUE(save(302, "别科套餐", {{5001, 9}}).ok);
    // Finds a row by the MBMC00 value rather than by position, because the grid order is not fixed
    // here. Answers -1 when no row matches.
    const auto rowNamed = [](platform::ui::DataGrid& grid, const QString& name) {
        for (int row = 0; row < grid.model()->rowCount(); ++row)
            if (grid.value(row, QStringLiteral("MBMC00")).asQString() == name) return row;
        return -1;
    };
    dialogs
        .then([&](QDialog& dialog) {
            auto& form = dynamic_cast<TfrmFeeTemplatePick&>(dialog);
            ASSERT_EQ(form.grdTemplates->model()->rowCount(), 2);  // not the other department's
            form.grdTemplates->setCurrentRow(rowNamed(*form.grdTemplates, QStringLiteral("胆囊套餐")));
            EXPECT_EQ(form.grdLines->model()->rowCount(), 1);
            form.btnDelete->click();
            ASSERT_EQ(form.grdTemplates->model()->rowCount(), 1);
            form.grdTemplates->setCurrentRow(0);
            EXPECT_EQ(form.grdLines->model()->rowCount(), 2);
            form.btnUse->click();
        })
        .clickButton(kYes);
    // The remaining template's lines come back in their saved order, and the deleted template is
    // gone from the table.
    EXPECT_EQ(PickFeeTemplate(nullptr), QStringLiteral("5001=1,5002=2"));
    EXPECT_EQ(templatesOf(301), "阑尾套餐:5001=1,5002=2");

    dialogs.clear();
    dialogs.clickButton(QStringLiteral("退出(&X)"));
    // Leaving through the Exit button answers a null QString.
    EXPECT_EQ(PickFeeTemplate(nullptr), QString());
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join(' ').toStdString();
}

}  // namespace
