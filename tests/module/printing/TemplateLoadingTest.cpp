/*
 * Checks LoadTemplate, which reads one template's rows for a system code and template number from
 * the t_ctl* and t_sqllist tables into a TemplateDefinition, and RowsPerGridPage, which works out
 * how many detail rows fit in a grid. The PrintingFixture's db, exec and add helpers write the
 * rows first. Each kind of element must come back ordered by sequence, columns must land on the
 * grid with the same sequence, and a repeated parameter name keeps only its first row. A missing
 * template or table must throw TemplateLoadError.
 */
#include "PrintingFixture.h"

#include "module/printing/TemplateLoading.h"

namespace {

using TemplateLoading = PrintingFixture;

TEST_F(TemplateLoading, ReadsEveryElementInSequenceAndGivesGridsTheirColumns) {
    addTemplate(5, "select 1 a from dual", "每日手术");
    // Labels go in as sequence 2 and then 1, so labels[0] being 第一 shows the load sorts by
    // sequence rather than by insert order.
    addLabel(5, 2, "第二");
    addLabel(5, 1, "第一");
    // Only sequence 1 gets the font style and colour, so after sorting they must be on labels[0].
    exec("update t_ctllabel set f_fontstyle='01', f_fontcolor=255 where f_tempid=5 and f_sequence=1");
    addEdit(5, 1, "XM0000");
    exec("insert into t_ctlline (f_sysid, f_tempid, f_sequence, f_nameeg, f_left, f_top, f_length, f_direction) "
         "values ('E', 5, 1, 'ln1', 1, 2, 300, '1')");
    addGrid(5, "select * from dual", 10);
    // A second grid with sequence 2; column 丙 carries sequence 2, so it must end up on this grid
    // and not on the first one.
    exec("insert into t_ctlgrid (f_sysid, f_tempid, f_sequence, f_nameeg) values ('E', 5, 2, 'grdOther')");
    addColumn(5, 2, "乙", "B");
    addColumn(5, 1, "甲", "A");
    exec("insert into t_ctlgridcol (f_sysid, f_tempid, f_sequence, f_colid, f_colcaption) values ('E', 5, 2, 1, '丙')");
    exec("insert into t_sqllist (f_sysid, f_tempid, f_sequence, f_listname, f_sql) values ('E', 5, 1, '状态', 'select 1 from dual')");
    // Another template's rows stay out.
    addTemplate(6);
    addLabel(6, 1, "别的");

    // Template 6's label 别的 must not be read, which is why exactly two labels are expected.
    const TemplateDefinition t = LoadTemplate(*db, QStringLiteral("E"), 5);
    EXPECT_EQ(t.header.name, QStringLiteral("每日手术"));
    EXPECT_EQ(t.header.sql, QStringLiteral("select 1 a from dual"));
    ASSERT_EQ(t.labels.size(), 2u);
    EXPECT_EQ(t.labels[0].caption, QStringLiteral("第一"));
    EXPECT_EQ(t.labels[0].name, QStringLiteral("lbl1Design"));
    EXPECT_EQ(t.labels[0].font.style, QStringLiteral("01"));
    EXPECT_EQ(t.labels[0].font.color, 255);
    EXPECT_EQ(t.labels[1].caption, QStringLiteral("第二"));
    ASSERT_EQ(t.edits.size(), 1u);
    EXPECT_EQ(t.edits[0].field, QStringLiteral("XM0000"));
    ASSERT_EQ(t.lines.size(), 1u);
    EXPECT_EQ(t.lines[0].direction, QStringLiteral("1"));
    EXPECT_EQ(t.lines[0].length, 300);
    ASSERT_EQ(t.grids.size(), 2u);
    ASSERT_EQ(t.grids[0].columns.size(), 2u);
    EXPECT_EQ(t.grids[0].columns[0].caption, QStringLiteral("甲"));
    EXPECT_EQ(t.grids[0].columns[1].caption, QStringLiteral("乙"));
    ASSERT_EQ(t.grids[1].columns.size(), 1u);
    EXPECT_EQ(t.grids[1].columns[0].caption, QStringLiteral("丙"));
    ASSERT_EQ(t.sqlLists.size(), 1u);
    EXPECT_EQ(t.sqlLists[0].name, QStringLiteral("状态"));
}

TEST_F(TemplateLoading, AParameterStoredTwiceIsAskedOnceByItsFirstRow) {
    addTemplate(5);
    // 科室 twice: the first by sequence, then by id, is kept, also when its
    // id is not the smallest of the name's rows.
    addParam(5, 2, 1, "科室", 0, 0);
    addParam(5, 1, 2, "科室", 6, 1, "BM_BMBM00,BMMC00,BMBH00,PYSM00,WBSM00");
    addParam(5, 1, 1, "日期", 4, 0);
    addParam(5, 3, 1, "日期", 0, 0);
    addParam(5, 4, 1, "XT_DAY", 0, 0);

    // Trace: 日期 has sequences 1 and 3 and keeps sequence 1 with edit type 4. 科室 has sequences 2
    // and 1 and keeps sequence 1, although that row's id is 2. 日期 and 科室 then share sequence 1,
    // and id 1 sorts 日期 first. XT_DAY comes last at sequence 4.
    const TemplateDefinition t = LoadTemplate(*db, QStringLiteral("E"), 5);
    ASSERT_EQ(t.params.size(), 3u);
    EXPECT_EQ(t.params[0].name, QStringLiteral("日期"));
    EXPECT_EQ(t.params[0].editType, 4);
    EXPECT_EQ(t.params[1].name, QStringLiteral("科室"));
    EXPECT_EQ(t.params[1].editType, 6);
    EXPECT_EQ(t.params[1].valueType, 1);
    EXPECT_EQ(t.params[2].name, QStringLiteral("XT_DAY"));
}

TEST_F(TemplateLoading, AMissingTemplateOrTableFailsWithItsMessage) {
    try {
        LoadTemplate(*db, QStringLiteral("E"), 99);
        FAIL() << "loaded a template that does not exist";
    } catch (const TemplateLoadError& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("打印模板不存在：系统代码 E，模板号 99"));
    }
    addTemplate(5);
    // Without t_ctlline the line query fails, and that failure must also reach the caller as
    // TemplateLoadError.
    exec("drop table t_ctlline");
    EXPECT_THROW(LoadTemplate(*db, QStringLiteral("E"), 5), TemplateLoadError);
}

TEST(RowsPerGridPage, FitsTheDetailRowsUnderTheHeadingOrFallsBackTo20) {
    struct Case {
        const char* name;
        int height, fixRows, fixHeight, detailHeight;
        int rows;
    };
    // Each case's rows is (height − fixRows × fixHeight) / detailHeight rounded down: 624 − 24 =
    // 600 and 600 / 20 = 30; adding 19 still gives 30; 308 − 48 = 260 and 260 / 26 = 10. A zero or
    // negative row height, or a heading that leaves no room, gives 20.
    const Case cases[] = {
        {"exact fit", 24 + 20 * 30, 1, 24, 20, 30},
        {"a partial row does not count", 24 + 20 * 30 + 19, 1, 24, 20, 30},
        {"two heading rows", 2 * 24 + 10 * 26, 2, 24, 26, 10},
        {"no row height", 500, 1, 24, 0, 20},
        {"heading higher than the grid", 20, 1, 24, 20, 20},
        {"negative row height", 500, 1, 24, -5, 20},
    };
    for (const Case& c : cases) {
        TxxGrid grid;
        grid.box = QRect(0, 0, 100, c.height);
        grid.fixRows = c.fixRows;
        grid.fixHeight = c.fixHeight;
        grid.detailHeight = c.detailHeight;
        EXPECT_EQ(RowsPerGridPage(&grid), c.rows) << c.name;
    }
    // A null grid also falls back to 20 rows.
    EXPECT_EQ(RowsPerGridPage(nullptr), 20);
}

}  // namespace
