// The clash check of a schedule on the demo data at 100,000 surgeries: one
// surgery placed in a theatre at the busiest time of the busiest day, with
// a surgeon, an anaesthetist and a nurse of that day, compared through the
// date index with every scheduled or registered surgery around it.

#include "module/framework/ModuleState.h"
#include "module/framework/UnitDLLDM.h"
#include "module/surgery/ScheduleConflicts/ScheduleConflicts.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include <benchmark/benchmark.h>

#include <QDateTime>

#include <memory>

namespace {

const QDateTime kClock(QDate(2026, 12, 13), QTime(10, 0));

struct Demo {
    std::unique_ptr<platform::db::Database> db = platform::db::Database::openSqlite(":memory:");
    ScheduledSlot slot;

    Demo() {
        db->setServerClock(kClock);
        schema::createSchema(*db);
        schema::demo::generate(*db, {.scale = 10});
        Module().dataModule = std::make_unique<TDLLDM>(db.get());
        platform::db::Query busiest(*db);
        busiest.setSql(
            "select * from SS_YW0000 where SSDH00 = (select max(SSDH00) from SS_YW0000 where SSZT00 in ('2','4')"
            " and SSQSRQ = (select SSQSRQ from (select SSQSRQ, count(*) N from SS_YW0000 where SSZT00 in ('2','4')"
            " group by SSQSRQ order by N desc) where rownum = 1))");
        busiest.open();
        slot = *ReadSlot([&](const char* column) { return busiest.field(column); });
        slot.surgeryNumber = 0;  // a new surgery in the same place and with the same people
    }
};

void BM_ScheduleClashCheck100k(benchmark::State& state) {
    static Demo demo;
    std::size_t clashes = 0;
    for (auto _ : state) clashes = FindScheduleClashes(demo.slot).size();
    state.counters["clashes"] = double(clashes);
}
BENCHMARK(BM_ScheduleClashCheck100k)->Unit(benchmark::kMillisecond);

}  // namespace
