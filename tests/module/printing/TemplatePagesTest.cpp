/*
 * Checks BuildTemplatePages, which lays a TemplateDefinition over a list of TemplateSheets to make
 * a PageDocument, and TemplatePageSize. The fixture opens an in-memory SQLite database only to
 * turn literal selects into ResultRows. It builds labels, columns and grids in code instead of
 * loading them, and fixes the clock and operator name so page texts are predictable. The tests
 * cover grid rows spread across pages with page numbers counted per sheet, merged heading cells
 * and the screen and paper flags. They also cover the master row and first grid row feeding edits
 * and dates, and a callback that fills each page's print values.
 */
#include "module/printing/TemplatePages.h"

#include "platform/db/Database.h"

#include <gtest/gtest.h>

namespace {

using platform::print::OnPaper;
using platform::print::OnScreen;
using platform::print::Page;

class TemplatePages : public ::testing::Test {
protected:
    TemplatePages() : db(platform::db::Database::openSqlite(":memory:")) {
        // 2026-12-13 09:30 is what a date box without a field prints, as 2026年12月13日 in the edits
        // test.
        context.now = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
        context.session.operatorName = QStringLiteral("张三");
    }

    platform::db::ResultRows rows(const std::string& sql) {
        platform::db::ResultRows result;
        db->run(sql, {}, &result);
        return result;
    }
    // n rows of XH (1..n) and XM ("病人n").
    platform::db::ResultRows patients(int n) {
        std::string sql;
        // For n = 2 this builds select 1 XH, '病人1' XM from dual union all select 2 XH, '病人2' XM
        // from dual.
        for (int i = 1; i <= n; ++i)
            sql += (i > 1 ? " union all " : "") + std::string("select ") + std::to_string(i) + " XH, '病人" +
                   std::to_string(i) + "' XM from dual";
        return rows(sql);
    }
    static TxxLabel label(const QString& caption, const QString& field, bool visual = true, bool print = true) {
        TxxLabel l;
        l.caption = caption;
        l.field = field;
        l.visual = visual;
        l.print = print;
        l.box = QRect(0, 0, 200, 20);
        return l;
    }
    static TxxGridCol column(const QString& caption, const QString& field) {
        TxxGridCol c;
        c.caption = caption;
        c.field = field;
        return c;
    }
    static TxxGrid grid(int rowsPerPage, int headingRows = 1) {
        TxxGrid g;
        // The height is heading rows × 24 plus rows × 20, so RowsPerGridPage gives exactly
        // rowsPerPage: grid(20) is 24 + 400 = 424 high and fits 20 rows.
        g.box = QRect(10, 100, 500, headingRows * 24 + rowsPerPage * 20);
        g.fixRows = headingRows;
        g.fixHeight = 24;
        g.detailHeight = 20;
        return g;
    }
    static TemplateSheet sheet(platform::db::ResultRows details) {
        TemplateSheet s;
        s.details = std::move(details);
        return s;
    }

    std::unique_ptr<platform::db::Database> db;
    VariableContext context;
};

TEST_F(TemplatePages, GridRowsRunOverPagesNumberedWithinTheirSheet) {
    TemplateDefinition t;
    t.grids.push_back(grid(20));
    t.grids[0].columns = {column(QStringLiteral("序号"), QStringLiteral("XH")), column(QStringLiteral("姓名"), QStringLiteral("XM"))};
    t.labels = {label({}, QStringLiteral("XT_PAGE")), label({}, QStringLiteral("XT_TOTALPAGE"))};

    std::vector<TemplateSheet> sheets;
    // Trace: 45 rows at 20 per page make pages of 20, 20 and 5; the 3-row sheet and the empty
    // sheet take one page each, 5 in all, and XT_PAGE and XT_TOTALPAGE count within each sheet as
    // the expected table shows.
    sheets.push_back(sheet(patients(45)));
    sheets.push_back(sheet(patients(3)));
    sheets.push_back(sheet({}));  // a sheet without rows still prints once
    const platform::print::PageDocument document = BuildTemplatePages(t, sheets, context);

    ASSERT_EQ(document.pageCount(), 5);
    const QStringList first = document.pages[0].texts();
    EXPECT_TRUE(first.contains(QStringLiteral("病人1")));
    EXPECT_TRUE(first.contains(QStringLiteral("病人20")));
    EXPECT_FALSE(first.contains(QStringLiteral("病人21")));
    EXPECT_TRUE(document.pages[2].texts().contains(QStringLiteral("病人45")));
    const char* expected[][2] = {{"第1页", "共3页"}, {"第2页", "共3页"}, {"第3页", "共3页"}, {"第1页", "共1页"}, {"第1页", "共1页"}};
    for (int p = 0; p < 5; ++p) {
        const QStringList texts = document.pages[std::size_t(p)].texts();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected[p][0]))) << p;
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected[p][1]))) << p;
    }
    EXPECT_EQ(document.pages[0].texts().count(QStringLiteral("姓名")), 1) << "the heading on every page";
    EXPECT_EQ(document.pages[1].texts().count(QStringLiteral("姓名")), 1);
}

TEST_F(TemplatePages, HeadingLinesSharedByNeighboursMergeIntoOneCell) {
    TemplateDefinition t;
    // Two heading rows of 24 each; a caption split by | puts its first part in the top row and its
    // second part in the bottom one.
    t.grids.push_back(grid(5, 2));
    t.grids[0].columns = {column(QStringLiteral("病人|姓名"), QStringLiteral("XM")),
                          column(QStringLiteral("病人|序号"), QStringLiteral("XH")),
                          column(QStringLiteral("备注"), QStringLiteral("XM")),
                          column(QStringLiteral("手术|医生"), QStringLiteral("XM"))};
    const platform::print::PageDocument document = BuildTemplatePages(t, {sheet(patients(1))}, context);
    ASSERT_EQ(document.pageCount(), 1);
    const QStringList texts = document.pages[0].texts();
    // 病人 is shared by the two neighbouring columns and drawn once; 手术 sits over a single column
    // and is also drawn once.
    EXPECT_EQ(texts.count(QStringLiteral("病人")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("手术")), 1);
    for (const char* leaf : {"姓名", "序号", "备注", "医生"}) EXPECT_EQ(texts.count(QString::fromUtf8(leaf)), 1) << leaf;
    // The single-line caption reaches down over both heading rows.
    for (const auto& item : document.pages[0].items)
        if (const auto* text = std::get_if<platform::print::TextItem>(&item); text && text->text == QStringLiteral("备注")) {
            // 48 is both heading rows, 2 × 24.
            EXPECT_EQ(text->box.height(), 48);
        }
}

TEST_F(TemplatePages, ScreenAndPaperShowWhatTheFlagsSay) {
    TemplateDefinition t;
    t.labels = {label(QStringLiteral("预印底稿"), {}, true, false), label(QStringLiteral("只打印"), {}, false, true),
                label(QStringLiteral("都有"), {})};
    t.grids.push_back(grid(5));
    // printHeader false drops the heading from paper only: 姓名 is in the screen list below but not
    // in the paper one.
    t.grids[0].printHeader = false;
    t.grids[0].columns = {column(QStringLiteral("姓名"), QStringLiteral("XM"))};
    const Page page = BuildTemplatePages(t, {sheet(patients(1))}, context).pages.at(0);
    // Grid texts come before label texts in both lists; 预印底稿 is screen-only and 只打印 is paper-only.
    EXPECT_EQ(page.texts(OnScreen), (QStringList{QStringLiteral("姓名"), QStringLiteral("病人1"), QStringLiteral("预印底稿"),
                                                  QStringLiteral("都有")}));
    EXPECT_EQ(page.texts(OnPaper), (QStringList{QStringLiteral("病人1"), QStringLiteral("只打印"), QStringLiteral("都有")}));
}

TEST_F(TemplatePages, BoxesReadTheMasterRowThenTheFirstGridRowAndPrintValues) {
    TemplateDefinition t;
    TxxEdit master;
    master.field = QStringLiteral("KSMC");
    TxxEdit fromGrid;
    fromGrid.field = QStringLiteral("XM");
    TxxEdit printValue;
    // A field holding the number 1 shows the page's printValues[0], and the label DY_2 below shows
    // printValues[1], so both count from one.
    printValue.field = QStringLiteral("1");
    t.edits = {master, fromGrid, printValue};
    TxxDate date;
    date.field = QStringLiteral("RQ");
    // A date with no field shows context.now, 2026年12月13日.
    TxxDate today;
    t.dates = {date, today};
    t.labels = {label(QStringLiteral("科室："), QStringLiteral("KSMC")), label({}, QStringLiteral("DY_2"))};
    t.grids.push_back(grid(2));
    t.grids[0].columns = {column(QStringLiteral("金额"), QStringLiteral("XH*1.5"))};
    // With these settings the expression XH*1.5 prints to two decimals: row 1 gives 1.50 and row 2
    // gives 3.00.
    t.grids[0].columns[0].dataType = QStringLiteral("1");
    t.grids[0].columns[0].dataName = QStringLiteral("2");

    // grid(2) with three rows makes two pages; the XM edit reads the first grid row of each page,
    // so page 2 shows 病人3.
    TemplateSheet s = sheet(patients(3));
    // The master row supplies KSMC and RQ; RQ's 20261201 prints as 2026年12月01日.
    s.master = std::make_shared<const platform::db::ResultRows>(rows("select '普外科' KSMC, '20261201' RQ from dual"));
    s.masterRow = 0;
    const platform::print::PageDocument document =
        BuildTemplatePages(t, {s}, context, [](TemplatePageInfo& page) {
            // pageInSheet starts at 1 here, giving 页值1 and 页值2.
            page.printValues[0] = QStringLiteral("页值%1").arg(page.pageInSheet);
            page.printValues[1] = QStringLiteral("第二值");
        });
    ASSERT_EQ(document.pageCount(), 2);
    const QStringList first = document.pages[0].texts();
    for (const char* text : {"普外科", "病人1", "页值1", "2026年12月01日", "2026年12月13日", "科室：普外科", "第二值", "1.50", "3.00"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text;
    const QStringList second = document.pages[1].texts();
    EXPECT_TRUE(second.contains(QStringLiteral("病人3"))) << "the second page's first grid row";
    EXPECT_TRUE(second.contains(QStringLiteral("页值2")));
}

TEST_F(TemplatePages, ThePageIsTheHeadersSizeOrA4) {
    TemplateHeader header;
    // 794 × 1123 is A4 (210 × 297 mm) at 96 pixels per inch, used when the header gives no size.
    EXPECT_EQ(TemplatePageSize(header), QSizeF(794, 1123));
    header.orientation = QStringLiteral("1");
    // Orientation 1 swaps width and height.
    EXPECT_EQ(TemplatePageSize(header), QSizeF(1123, 794));
    header.width = 600;
    header.height = 400;
    // An explicit width and height take precedence over both.
    EXPECT_EQ(TemplatePageSize(header), QSizeF(600, 400));
}

}  // namespace
