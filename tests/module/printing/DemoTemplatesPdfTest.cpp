// The demo's print templates rendered to PDF without a dialog, as
// ss_host --print-template does, and read back with poppler-utils.

#include "PdfTools.h"
#include "PrintingFixture.h"

#include "module/printing/PrintEntry.h"
#include "module/printing/TemplateLoading.h"
#include "module/printing/UnattendedPrint.h"
#include "schema/demo/DemoContext.h"

#include <QFileInfo>

namespace {

// Renders the demo templates to a PDF in the fixture's folder and reads the pages back as text.
class DemoTemplatesPdf : public PrintingFixture {
protected:
    // Writes the demo's print templates and adds department 101, whose name the daily list shows
    // as its title.
    DemoTemplatesPdf() {
        schema::demo::DemoContext context(*db, {});
        schema::demo::writePrintTemplates(context);
        exec("insert into bm_bmbm00 (bmbh00, bmmc00, pysm00, wbsm00) values (101, '普外科', 'pwk', 'uqt')");
        pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    }

    // count scheduled surgeries of department 101 on 2026-12-13, one per table order.
    void addScheduledSurgeries(int count) {
        // Surgery i gets number 1000+i, inpatient number Zi, name 病人i and table order i, all in
        // department 101 on the same day. Only i == 2 is an emergency (Y).
        for (int i = 1; i <= count; ++i)
            exec("insert into ss_yw0000 (ssdh00, mzzybz, zyhghh, xm0000, xb0000, sszt00, sqks00, ssks00, ssqsrq, "
                 "ssqssj, ssjh00, sstc00, jzbz00, ssysxm, mzmc00) values (:dh, '1', :zyh, :xm, '女', '2', 101, 101, "
                 "'20261213', '08:00:00', '1号间', :tc, :jz, '王医生', '全身麻醉')",
                 {{"DH", Value(1000 + i)}, {"ZYH", Value("Z" + std::to_string(i))},
                  {"XM", Value("病人" + std::to_string(i))}, {"TC", Value(std::to_string(i))},
                  {"JZ", Value(i == 2 ? "Y" : "N")}});
    }

    // Loads template tempId of system "E" and renders it with the named values. The returned text
    // is empty on success, or the reason nothing was written.
    QString render(int tempId, QList<QPair<QString, QString>> values) {
        TPrintTemplate engine(*db, SessionPrintValues());
        // Any SQL the template cannot run fails the test, with its message and detail.
        engine.SetBadSqlHandler([](const QString& message, const QString& detail) {
            ADD_FAILURE() << message.toStdString() << "\n" << detail.toStdString();
        });
        engine.Load(QStringLiteral("E"), tempId);
        platform::print::TemplateRequest request;
        request.tempId = tempId;
        request.pdfPath = pdf;
        request.values = std::move(values);
        return RenderTemplatePdf(engine, request);
    }

    QString pdf;
};

TEST_F(DemoTemplatesPdf, TheScheduleSheetPrintsItsRowsOnNumberedPages) {
    // At 20 rows a page, 45 rows make pages of 20, 20 and 5, so 3 pages.
    addScheduledSurgeries(45);  // 20 rows a page
    // Both spellings of the date are accepted.
    ASSERT_EQ(render(1, {{QStringLiteral("开始日期"), QStringLiteral("20261213")},
                         {QStringLiteral("结束日期"), QStringLiteral("2026-12-13")}}),
              QString());
    ASSERT_EQ(pdf_tools::pageCount(pdf), 3) << "is poppler-utils installed? ./run installs it";
    const QString first = pdf_tools::text(pdf, 1);
    for (const char* text : {"第一医院手术安排表", "2026年12月13日", "病人信息", "手术人员", "住院号", "病人1", "病人20",
                             "急诊", "择期", "打印人：张三", "第1页", "共3页"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text << "\n" << first.toStdString();
    // Row 21 starts page 2.
    EXPECT_FALSE(first.contains(QStringLiteral("病人21")));
    const QString last = pdf_tools::text(pdf, 3);
    EXPECT_TRUE(last.contains(QStringLiteral("病人45")));
    EXPECT_TRUE(last.contains(QStringLiteral("第3页")));
}

TEST_F(DemoTemplatesPdf, TheDailyListShowsItsChoicesAndNamesMissingParameters) {
    addScheduledSurgeries(3);
    // Missing parameters are listed, and a name the template lacks is reported. The render stops
    // before any PDF is written.
    EXPECT_EQ(render(2, {{QStringLiteral("科室"), QStringLiteral("101")}, {QStringLiteral("病区"), QStringLiteral("1")}}),
              QStringLiteral("缺少参数：手术日期、急诊、状态\n模板没有这些参数：病区"));
    EXPECT_FALSE(QFileInfo::exists(pdf));

    ASSERT_EQ(render(2, {{QStringLiteral("科室"), QStringLiteral("101")},
                         {QStringLiteral("手术日期"), QStringLiteral("20261213")},
                         {QStringLiteral("急诊"), QStringLiteral("择期")},
                         {QStringLiteral("状态"), QStringLiteral("2")}}),
              QString());
    EXPECT_EQ(pdf_tools::pageCount(pdf), 1);
    const QString text = pdf_tools::text(pdf);
    for (const char* expected : {"普外科每日手术一览表", "日期：2026年12月13日", "类别：择期", "状态：已安排", "打印科室：手术室",
                                 "病人1", "病人3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // Surgery 2 is the emergency, so the 择期 choice leaves it out.
    EXPECT_FALSE(text.contains(QStringLiteral("病人2"))) << "an emergency";
}

TEST_F(DemoTemplatesPdf, TheWorkbenchSheetsPrintAPagePerSurgeryInTableOrder) {
    addScheduledSurgeries(3);
    // Template IDs 3 and 4 are the two workbench sheets.
    const std::pair<int, const char*> sheets[] = {{3, "第一医院手术通知单"}, {4, "第一医院手术病人接送单"}};
    for (const auto& [id, title] : sheets) {
        // The list gives 1003 before 1001, yet the pages follow table order: 1001 on page 1, 1003
        // on page 2. 1002 is not listed.
        ASSERT_EQ(render(id, {{QStringLiteral("手术单号"), QStringLiteral("1003,1001")}}), QString()) << id;
        ASSERT_EQ(pdf_tools::pageCount(pdf), 2) << id;
        const QString first = pdf_tools::text(pdf, 1);
        for (const char* text : {title, "姓名：病人1", "住院号：Z1", "手术时间：2026-12-13 08:00", "手术间：1号间",
                                 "台次：1", "手术医生：王医生", "麻醉方法：全身麻醉"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << id << " " << text << "\n" << first.toStdString();
        EXPECT_FALSE(first.contains(QStringLiteral("病人3"))) << id;
        EXPECT_TRUE(pdf_tools::text(pdf, 2).contains(QStringLiteral("姓名：病人3"))) << id;
    }
}

TEST_F(DemoTemplatesPdf, AnUnreadableDateIsRefused) {
    // A dotted date cannot be read, and the error names the parameter and the text given.
    EXPECT_EQ(render(1, {{QStringLiteral("开始日期"), QStringLiteral("13.12.2026")},
                         {QStringLiteral("结束日期"), QStringLiteral("20261213")}}),
              QStringLiteral("参数开始日期的日期不对：13.12.2026"));
}

}  // namespace
