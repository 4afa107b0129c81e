/*
 * Tests WriteGridCsv, which writes a grid's shown columns in their on-screen order to a UTF-8 CSV
 * file. It answers an empty string on success or a message naming the file on failure. The
 * fixture's three rows hold a comma, a newline, double quotes and a leading =. SECRET is hidden
 * and NOTE is moved to the front.
 */
#include "../ModuleFixture.h"

#include "module/common/GridExport/GridExport.h"
#include "platform/db/CachedDataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridColumns.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::ui::Column;

// A list whose texts hold what a CSV file must quote or keep from being a
// formula, under a hidden column and a moved one.
class GridExportTest : public ModuleFixture {
protected:
    GridExportTest() : set(*db) {
        db->execute("create table LISTED (NO number(3), NAME varchar2(40), NOTE varchar2(40), SECRET varchar2(10))");
        db->execute("insert into LISTED values (1, '王小明', '左侧,急诊', 'x')");
        db->execute("insert into LISTED values (2, '李\"四\"', '第一行\n第二行', 'y')");
        db->execute("insert into LISTED values (3, '=HYPERLINK(\"x\")', '-5', 'z')");
        db->commit();
        set.setSelectSql("select NO, NAME, NOTE, SECRET from LISTED order by NO");
        set.open();
        grid.setColumns({Column("NO", "序号", 40), Column("NAME", "姓名", 60), Column("NOTE", "备注", 80),
                         Column("SECRET", "内部", 40)});
        grid.setDataSet(&set);
        // Columns start as NO 0, NAME 1, NOTE 2, SECRET 3; hiding 3 and moving 2 to 0 gives the
        // header order 备注, 序号, 姓名.
        grid.setColumnVisible(3, false);
        grid.moveColumn(2, 0);
    }

    platform::db::CachedDataSet set;
    platform::ui::DataGrid grid;
};

TEST_F(GridExportTest, WritesTheShownColumnsInScreenOrderQuotingWhatNeedsIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    ASSERT_EQ(WriteGridCsv(grid, path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the UTF-8 byte order mark, and rows end in CRLF.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Quotes inside a field are doubled. A text starting with = gets a ' in front and is quoted,
    // while -5 is written as it stands.
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)), QStringLiteral("备注,序号,姓名\r\n"
                                                              "\"左侧,急诊\",1,王小明\r\n"
                                                              "\"第一行\n第二行\",2,\"李\"\"四\"\"\"\r\n"
                                                              "-5,3,\"'=HYPERLINK(\"\"x\"\")\"\r\n"));
}

TEST_F(GridExportTest, AFileThatCannotBeWrittenIsReported) {
    // The folder does not exist, so the file cannot be created.
    const QString failure = WriteGridCsv(grid, QStringLiteral("/nonexistent-folder/list.csv"));
    EXPECT_TRUE(failure.contains(QStringLiteral("/nonexistent-folder/list.csv"))) << failure.toStdString();
}

}  // namespace
