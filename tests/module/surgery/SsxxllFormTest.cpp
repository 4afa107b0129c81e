/*
 * Tests the surgery information browse form over three SS_YW0000 rows seeded by the fixture. One
 * test checks the filters the form opens with and how the department and category filters narrow
 * the list after Refresh; the other checks that export writes a CSV of the grid's visible columns
 * and shown rows. openForm opens the page in the host panel, and names reads XM0000 of each shown
 * row in shown order, so rows left out by the filters are not listed.
 */
#include "../SchemaModuleFixture.h"

#include "module/surgery/Ssxxll/UnitSS_SSXXLL.h"
#include "platform/ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

namespace {

// Today (2026-12-13 by the server's clock) 1 王小明, an inpatient operated by
// the login department 301, and 2 李四, an outpatient operated by 302; 3 is
// yesterday's.
class SsxxllForm : public SchemaModuleFixture {
protected:
    SsxxllForm() {
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ) values (301, '手术室', '0', '1')");
        exec("insert into BM_BMBM00 (BMBH00, BMMC00, BMXZ00, SSKSBZ) values (302, '门诊手术室', '0', '1')");
        // Each tuple fills, in order, number, name, MZZYBZ, planned date and time, operating
        // department, MZAPBZ, SSZT00 and SSTC00; row 2 has no SSTC00.
        const char* rows[] = {"(1, '王小明', '1', '20261213', '08:00:00', 301, 'N', '2', 3)",
                              "(2, '李四', '0', '20261213', '09:00:00', 302, 'N', '0', NULL)",
                              "(3, '赵五', '1', '20261212', '08:00:00', 301, 'N', '2', 1)"};
        for (const char* row : rows)
            exec(std::string("insert into SS_YW0000 (SSDH00, XM0000, MZZYBZ, YYSSRQ, YYSSSJ, SSKS00, MZAPBZ, SSZT00,"
                             " SSTC00) values ")
                 + row);
        db->commit();
    }

    TfrmSS_SSXXLL* openForm() {
        panel->show();
        EXPECT_TRUE(show(QStringLiteral("ACT_SS_TALO_SSXXLL")));
        auto* form = panel->findChild<TfrmSS_SSXXLL*>();
        EXPECT_NE(form, nullptr);
        return form;
    }

    static QStringList names(const TfrmSS_SSXXLL& form) {
        QStringList shown;
        for (int i = 0; i < form.grdList->shownRowCount(); ++i)
            shown << form.grdList->value(form.grdList->shownRow(i), QStringLiteral("XM0000")).asQString();
        return shown;
    }
};

// Date range today to today, all categories, anaesthesia not arranged and department 301 leave
// only 王小明: 李四 is operated by 302 and 赵五 is yesterday's.
TEST_F(SsxxllForm, OpensOnTodaysSurgeriesOfTheLoginDepartmentReadOnlyWithoutTicks) {
    TfrmSS_SSXXLL* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("病人手术信息浏览"));
    EXPECT_EQ(form->dtpFrom->date(), QDate(2026, 12, 13));
    EXPECT_EQ(form->dtpTo->date(), QDate(2026, 12, 13));
    EXPECT_EQ(form->cmbMZZYBZ->currentText(), QStringLiteral("全部"));
    EXPECT_EQ(form->cmbMZAPBZ->currentText(), QStringLiteral("麻醉未安排"));
    EXPECT_EQ(form->cmbSSKS00->currentText(), QStringLiteral("手术室"));
    EXPECT_EQ(names(*form), QStringList{QStringLiteral("王小明")});

    platform::ui::DataGrid& grid = *form->grdList;
    // No XZ0000 column exists (-1), and the grid is read-only; SSTC00 is visible while SSTCZF is
    // hidden.
    EXPECT_EQ(grid.columnOfField(QStringLiteral("XZ0000")), -1);
    EXPECT_TRUE(grid.isGridReadOnly());
    EXPECT_TRUE(grid.isColumnVisible(grid.columnOfField(QStringLiteral("SSTC00"))));
    EXPECT_FALSE(grid.isColumnVisible(grid.columnOfField(QStringLiteral("SSTCZF"))));

    // Index 0 is expected to mean every department, which adds 李四; narrowing to 门诊 then leaves
    // only the outpatient row 2.
    form->cmbSSKS00->setCurrentIndex(0);  // every department
    form->TBtnRefresh->trigger();
    EXPECT_EQ(names(*form), (QStringList{QStringLiteral("王小明"), QStringLiteral("李四")}));
    form->cmbMZZYBZ->setCurrentText(QStringLiteral("门诊"));
    form->TBtnRefresh->trigger();
    EXPECT_EQ(names(*form), QStringList{QStringLiteral("李四")});
    EXPECT_TRUE(dialogs.shown().empty());
}

// The export writes what the grid shows: its visible columns in order and
// the rows, quoted where a text needs it.
TEST_F(SsxxllForm, ExportWritesTheShownColumnsAndRows) {
    // A comma inside the name forces the exporter to quote that field.
    exec("update SS_YW0000 set XM0000='王,小明' where SSDH00=1");
    db->commit();
    TfrmSS_SSXXLL* form = openForm();
    ASSERT_NE(form, nullptr);
    platform::ui::DataGrid& grid = *form->grdList;
    // Only the name and SSTC00 columns stay visible, so the file must have exactly those two
    // columns in grid order, 姓名 then 台次.
    for (int column = 0; column < grid.columnCount(); ++column)
        grid.setColumnVisible(column, grid.columnDef(column).field == QLatin1String("XM0000")
                                          || grid.columnDef(column).field == QLatin1String("SSTC00"));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    QString proposed;
    // The callback records the proposed file name (the last path section) and redirects the save
    // to the temporary folder.
    dialogs.then([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        proposed = files.selectedFiles().value(0).section(QLatin1Char('/'), -1);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
    });
    // The message box offering this button is answered by clicking it; two texts are expected, the
    // second reporting the one shown row exported to the chosen path.
    dialogs.clickButton(QStringLiteral("确定(&Q)"));
    form->TBtnExport->trigger();
    EXPECT_EQ(proposed, QStringLiteral("病人手术信息浏览.csv"));
    ASSERT_EQ(dialogs.shownTexts().size(), 2);
    EXPECT_EQ(dialogs.shownTexts()[1], QStringLiteral("已导出1行到 %1").arg(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Expected bytes: a UTF-8 byte-order mark, the column titles, CRLF line ends, the comma name
    // quoted and the number 3 unquoted.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("姓名,台次\r\n\"王,小明\",3\r\n").toUtf8());
}

}  // namespace
