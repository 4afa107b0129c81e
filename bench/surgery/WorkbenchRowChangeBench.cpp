// The workbench's row change on the demo data at 10,000 and 100,000
// surgeries: what it reads beyond the listed row (the secondary surgeries,
// the anaesthesia, the allergy history) for a scheduled surgery of the
// busiest day. The fields it then fills take microseconds.

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/Ssxxwh/WorkbenchRowDetail.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <map>
#include <memory>

namespace {

const QDateTime kClock(QDate(2026, 12, 13), QTime(10, 0));

struct Demo {
    std::unique_ptr<platform::db::Database> db = platform::db::Database::openSqlite(":memory:");
    qint64 surgery = 0;
    qint64 patient = 0;

    explicit Demo(int scale) {
        db->setServerClock(kClock);
        schema::createSchema(*db);
        schema::demo::generate(*db, {.scale = scale});
        platform::db::Query busiest(*db);
        busiest.setSql(
            "select SSDH00, BRID00 from SS_YW0000 where SSDH00 = (select max(SSDH00) from SS_YW0000 where SSZT00 = '2'"
            " and MZAPBZ = 'Y' and SSQSRQ = (select SSQSRQ from (select SSQSRQ, count(*) N from SS_YW0000"
            " where SSZT00 in ('2','4') group by SSQSRQ order by N desc) where rownum = 1))");
        busiest.open();
        surgery = busiest.asInt("SSDH00");
        patient = busiest.asInt("BRID00");
    }
};

// One demo per scale, the module's data module on the one measured.
Demo& demoAt(int scale) {
    static std::map<int, std::unique_ptr<Demo>> demos;
    auto& demo = demos[scale];
    if (!demo) demo = std::make_unique<Demo>(scale);
    Module().dataModule = std::make_unique<TDLLDM>(demo->db.get());
    return *demo;
}

void BM_WorkbenchRowChangeReads(benchmark::State& state) {
    Demo& demo = demoAt(int(state.range(0)));
    WorkbenchRowDetail detail;
    for (auto _ : state) {
        detail = ReadWorkbenchRowDetail(demo.surgery, demo.patient, true);
        benchmark::DoNotOptimize(detail.anaesthesia.methods[0].name.size());
    }
    // What was read, so that a row without anaesthesia or allergies shows.
    state.counters["surgery"] = double(demo.surgery);
    state.counters["methods"] = double(detail.anaesthesia.methods[0].name.isEmpty() ? 0 : 1);
    state.counters["allergyChars"] = double(detail.allergies.size());
    Module().dataModule.reset();
}
BENCHMARK(BM_WorkbenchRowChangeReads)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
