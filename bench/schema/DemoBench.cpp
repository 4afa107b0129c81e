#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "schema/demo/DemoData.h"

#include "ServerCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

// Creating the demo database, and the list queries of the scheduling and
// workbench forms on one week of it at 10,000, 100,000 and a million
// surgeries (scales 1, 10, 100; filter with --benchmark_filter='/(1|10)(/|$)'),
// on the embedded backend (.../sqlite/...) and on PostgreSQL
// (.../postgres/..., ...Postgres) when SS_BENCH_PG names a server as a
// conninfo.
//
// The server's demo of a scale is the embedded one copied in bulk into the
// schema ss_bench_demo_<scale> (see ServerCopy.h): the same rows, so the
// queried week holds the same share of them. Set SS_BENCH_DEMO_DIR to keep
// the generated databases, and the server's schemas, between runs: the
// million-surgery one takes a quarter of an hour or more to build.

namespace {

using platform::db::Database;
using platform::db::Query;

// A fixed server date, so kept databases and the queried week stay aligned.
const QDateTime kClock(QDate(2026, 12, 13), QTime(10, 0));

bool keepsDemos() {
    const char* kept = std::getenv("SS_BENCH_DEMO_DIR");
    return kept && *kept;
}

QString benchDirectory() {
    static QTemporaryDir temporary;
    if (!keepsDemos()) return temporary.path();
    const QString kept = QString::fromLocal8Bit(std::getenv("SS_BENCH_DEMO_DIR"));
    QDir().mkpath(kept);
    return kept;
}

// Opened as a workstation would: the schema's stand-ins attached.
std::unique_ptr<Database> attached(std::unique_ptr<Database> db) {
    db->setServerClock(kClock);
    schema::attach(*db);
    return db;
}

bool hasSurgeries(Database& db) {
    try {
        Query q(db);
        q.setSql("select count(*) from SS_YW0000");
        q.open();
        return q.field(0).asInt() > 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::string postgresConninfo(const std::string& schema) {
    return std::string(std::getenv("SS_BENCH_PG")) + " options='-csearch_path=" + schema + "'";
}

void runOnServer(const std::string& sql) {
    auto admin = Database::openPostgres(std::getenv("SS_BENCH_PG"));
    admin->executeNative(sql);
    admin->commit();
}

// A new, empty schema on the benchmark server (its old content dropped).
void recreatePostgresSchema(const std::string& schema) {
    runOnServer("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
}

bool hasPostgres(benchmark::State& state) {
    const char* server = std::getenv("SS_BENCH_PG");
    if (server && *server) return true;
    state.SkipWithError("set SS_BENCH_PG to a PostgreSQL conninfo");
    return false;
}

// The demo database of a scale, generated on first use in this process (or
// found in the kept directory). Generating commits only once complete, so a
// database with surgeries is whole.
Database& demoDatabase(int scale) {
    static std::map<int, std::unique_ptr<Database>> databases;
    auto& db = databases[scale];
    if (db) return *db;
    const std::string path = (benchDirectory() + QStringLiteral("/demo-scale-%1.db").arg(scale)).toStdString();
    db = attached(Database::openSqlite(path));
    if (!hasSurgeries(*db)) {
        db.reset();
        QFile::remove(QString::fromStdString(path));
        db = Database::openSqlite(path);
        db->setServerClock(kClock);
        schema::createSchema(*db);
        schema::demo::generate(*db, {.scale = scale});
    }
    return *db;
}

// The same demo on the server, copied from the embedded one on first use in
// this process (or found there when kept). The copy commits only once
// complete, so a schema with surgeries is whole.
Database& serverDemoDatabase(int scale) {
    static std::map<int, std::unique_ptr<Database>> databases;
    auto& db = databases[scale];
    if (db) return *db;
    const std::string schemaName = "ss_bench_demo_" + std::to_string(scale);
    const std::string conninfo = postgresConninfo(schemaName);
    if (keepsDemos()) {
        runOnServer("CREATE SCHEMA IF NOT EXISTS " + schemaName);
        db = attached(Database::openPostgres(conninfo));
        if (hasSurgeries(*db)) return *db;
        db.reset();
    }
    recreatePostgresSchema(schemaName);
    auto filled = Database::openPostgres(conninfo);
    filled->setServerClock(kClock);
    schema::createSchema(*filled);
    bench_demo::copyToServer(demoDatabase(scale), conninfo);
    db = std::move(filled);  // only once whole: a failed copy is tried again by the next benchmark
    return *db;
}

enum class Engine { Sqlite, Postgres };

// The demo database of the benchmark's scale (its argument) on the engine,
// or nullptr when the server is not named or the demo could not be built.
Database* listDatabase(benchmark::State& state, Engine engine) {
    const int scale = static_cast<int>(state.range(0));
    if (engine == Engine::Sqlite) return &demoDatabase(scale);
    if (!hasPostgres(state)) return nullptr;
    try {
        return &serverDemoDatabase(scale);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// Lists at 10,000, 100,000 and a million surgeries; on the server by the
// wall clock, since its share of the work is in another process.
void atScales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond); }
void atScalesOnServer(benchmark::internal::Benchmark* b) { atScales(b->UseRealTime()); }

void BM_CreateDefaultDemoDatabase(benchmark::State& state) {
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        const std::string path = (dir.path() + QStringLiteral("/demo-%1.db").arg(++run)).toStdString();
        auto db = Database::openSqlite(path);
        db->setServerClock(kClock);
        schema::createSchema(*db);
        schema::demo::generate(*db);
    }
}
BENCHMARK(BM_CreateDefaultDemoDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CreateDefaultDemoDatabasePostgres(benchmark::State& state) {
    if (!hasPostgres(state)) return;
    for (auto _ : state) {
        recreatePostgresSchema("ss_bench_demo_new");
        auto db = Database::openPostgres(postgresConninfo("ss_bench_demo_new"));
        db->setServerClock(kClock);
        schema::createSchema(*db);
        schema::demo::generate(*db);
    }
}
BENCHMARK(BM_CreateDefaultDemoDatabasePostgres)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The scheduling form's list: unscheduled surgeries applied for in the last week.
void BM_SchedulingListOneWeek(benchmark::State& state, Engine engine) {
    Database* db = listDatabase(state, engine);
    if (!db) return;
    Query q(*db);
    q.setSql("select (rownum-1) XH0000,b.* from (select a.*,a.XX0000 XKXX00, "
             "decode(a.jzbz00,'Y','急诊','择期') JZBZZW from vw_ss_yw0000 a where 1=1 "
             " and SSZT00=:SSZT00 "
             "and (mzzybz='0' or (mzzybz='1' and exists (select 1 from zy_brxxb0 where zyid00=a.zyghid and "
             "brzt00 like '2%'))) "
             "and sqrq00 between :QSRQ and :JSRQ order by SSDH00) b");
    q.setParam("SSZT00", "0");
    q.setParam("QSRQ", kClock.date().addDays(-7).toString(QStringLiteral("yyyyMMdd")));
    q.setParam("JSRQ", kClock.date().toString(QStringLiteral("yyyyMMdd")));
    int rows = 0;
    for (auto _ : state) {
        q.open();
        rows = q.recordCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BM_SchedulingListOneWeek, sqlite, Engine::Sqlite)->Apply(atScales);
BENCHMARK_CAPTURE(BM_SchedulingListOneWeek, postgres, Engine::Postgres)->Apply(atScalesOnServer);

// The workbench's list: scheduled and registered surgeries planned in the
// last week, as the form writes it (the date and time compared as one
// concatenated text), and with the same range also stated on the date alone,
// which an index on YYSSRQ can serve.
void workbenchList(benchmark::State& state, Engine engine, const char* extraCondition) {
    Database* db = listDatabase(state, engine);
    if (!db) return;
    Query q(*db);
    q.setSql(std::string("select 0 XZ0000,a.* from VW_SS_SSXXWH a where 1=1 "
                         " and a.YYSSRQ||a.YYSSSJ between :QSRQ||:QSSJ and :JSRQ||:JSSJ ")
             + extraCondition
             + " and exists (select 1 from SS_SSYJD0 where SSDH00=a.SSDH00 and SSMZBZ='0')"
               " and a.SSZT00 in ('2','4') "
               " order by YYRQSJ ");
    q.setParam("QSRQ", kClock.date().addDays(-7).toString(QStringLiteral("yyyyMMdd")));
    q.setParam("QSSJ", "00:00:00");
    q.setParam("JSRQ", kClock.date().toString(QStringLiteral("yyyyMMdd")));
    q.setParam("JSSJ", "23:59:59");
    int rows = 0;
    for (auto _ : state) {
        q.open();
        rows = q.recordCount();
    }
    state.counters["rows"] = rows;
}

void BM_WorkbenchListOneWeek(benchmark::State& state, Engine engine) { workbenchList(state, engine, ""); }
BENCHMARK_CAPTURE(BM_WorkbenchListOneWeek, sqlite, Engine::Sqlite)->Apply(atScales);
BENCHMARK_CAPTURE(BM_WorkbenchListOneWeek, postgres, Engine::Postgres)->Apply(atScalesOnServer);

void BM_WorkbenchListOneWeekDateRange(benchmark::State& state, Engine engine) {
    workbenchList(state, engine, " and a.YYSSRQ between :QSRQ and :JSRQ ");
}
BENCHMARK_CAPTURE(BM_WorkbenchListOneWeekDateRange, sqlite, Engine::Sqlite)->Apply(atScales);
BENCHMARK_CAPTURE(BM_WorkbenchListOneWeekDateRange, postgres, Engine::Postgres)->Apply(atScalesOnServer);

}  // namespace
