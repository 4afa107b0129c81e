// The theatre schedule sheet of the demo data with 500 scheduled surgeries:
// building its preview pages (the statements run through the layer on the
// surgery view, then every page laid out), laying out alone, and exporting
// the 25 pages to PDF.

#include "module/printing/TPrintTemplate.h"
#include "platform/db/Database.h"
#include "platform/print/PageRendering.h"
#include "schema/Schema.h"
#include "schema/demo/DemoContext.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// 500 surgeries, about 20 per page of the 25-page sheet.
constexpr int kSurgeries = 500;

// One in-memory database and template engine, shared by all three benchmarks.
struct ScheduleSheet {
    // Member initializers run before the constructor body, so db is open when the schema is
    // created.
    std::unique_ptr<platform::db::Database> db = platform::db::Database::openSqlite(":memory:");
    std::unique_ptr<TPrintTemplate> engine;

    ScheduleSheet() {
        schema::createSchema(*db);
        // From the demo, only the print templates are written; the department and the surgeries
        // are inserted below.
        schema::demo::DemoContext context(*db, {});
        schema::demo::writePrintTemplates(context);
        // Department 101 is the sqks00 of every inserted surgery.
        db->execute("insert into bm_bmbm00 (bmbh00, bmmc00) values (101, '普外科')");
        // Surgery numbers run 100001..100500. Rooms are 1 + i % 12 (i = 12 gives room 1), and
        // sequence numbers are 1 + i / 12 (i = 500 gives 42). Every row has status '2' and date
        // 20261213.
        for (int i = 1; i <= kSurgeries; ++i)
            db->execute("insert into ss_yw0000 (ssdh00, mzzybz, zyhghh, xm0000, xb0000, csrq00, sszt00, sqks00, "
                        "sqzdmc, ssqsrq, ssqssj, ssjh00, sstc00, jzbz00, ssysxm, sszsxm, mzmc00, mzysxm) values "
                        "(:dh, '1', :zyh, :xm, '男', '19700101', '2', 101, '胆囊结石伴慢性胆囊炎', '20261213', "
                        "'08:00:00', :jh, :tc, 'N', '王主任', '李医生;赵医生', '全身麻醉', '陈医生')",
                        {{"DH", platform::db::Value(100000 + i)}, {"ZYH", platform::db::Value("Z" + std::to_string(i))},
                         {"XM", platform::db::Value("病人" + std::to_string(i))},
                         {"JH", platform::db::Value(std::to_string(1 + i % 12) + "号间")},
                         {"TC", platform::db::Value(std::to_string(1 + i / 12))}});
        db->commit();
        engine = std::make_unique<TPrintTemplate>(
            *db, PrintSession{QStringLiteral("1001"), QStringLiteral("张三"), QStringLiteral("301"),
                              QStringLiteral("手术室"), QStringLiteral("第一医院")});
        engine->Load(QStringLiteral("E"), 1);
        // Every template parameter gets the same date as the surgeries' ssqsrq, so the sheet's
        // statements select all 500.
        for (TSqlParam& p : engine->Params()) p.valueText = QStringLiteral("20261213");
        // Runs after the parameters are set, and before any pages are built.
        engine->FillVariables();
    }
};

// The first call builds the sheet, so that cost falls outside every timing loop.
ScheduleSheet& sheet() {
    static ScheduleSheet instance;
    return instance;
}

// Each iteration runs the template's statements again and lays out every page; the counter ends
// holding the last build's page count.
void BM_SchedulePreviewPages(benchmark::State& state) {
    for (auto _ : state) {
        const platform::print::PageDocument document = sheet().engine->BuildPages();
        benchmark::DoNotOptimize(document.pages.data());
        state.counters["pages"] = document.pageCount();
    }
}
BENCHMARK(BM_SchedulePreviewPages)->Unit(benchmark::kMillisecond);

void BM_ScheduleLayoutOnly(benchmark::State& state) {
    // The detail rows are fetched once, before timing, so the loop measures layout alone.
    platform::db::ResultRows rows;
    sheet().db->run("select (rownum-1) XH0000, b.* from (select a.*, decode(a.JZBZ00,'Y','急诊','择期') JZBZZW "
                    "from vw_ss_yw0000 a where a.SSZT00 = '2' order by a.SSQSRQ, a.SSJH00, a.SSTC00) b",
                    {}, &rows);
    // A single sheet whose details are those rows; the only variable set is the current time.
    std::vector<TemplateSheet> sheets(1);
    sheets[0].details = rows;
    VariableContext variables;
    variables.now = QDateTime::currentDateTime();
    for (auto _ : state) {
        const platform::print::PageDocument document =
            BuildTemplatePages(sheet().engine->Definition(), sheets, variables);
        benchmark::DoNotOptimize(document.pages.data());
    }
}
BENCHMARK(BM_ScheduleLayoutOnly)->Unit(benchmark::kMillisecond);

void BM_SchedulePdfExport(benchmark::State& state) {
    // Pages are built once, untimed; every iteration writes the same file again.
    const platform::print::PageDocument document = sheet().engine->BuildPages();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        const QString failure = platform::print::exportPdf(document, path);
        if (!failure.isEmpty()) state.SkipWithError(failure.toStdString().c_str());
    }
    state.counters["pages"] = document.pageCount();
}
BENCHMARK(BM_SchedulePdfExport)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Fonts for the layout and the PDF need a GUI application; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The GUI application exists before any benchmark lays out or exports pages.
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
