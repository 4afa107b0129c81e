// The database layer on PostgreSQL against raw libpq doing the same work:
// statement prepared once on the server, parameters sent as text, every
// column copied out of the result. Needs a server: SS_BENCH_PG names it as a
// conninfo (./run bench starts a private one); the benchmarks work in a
// schema of their own there.

#include "ItemTable.h"

#include "platform/db/Database.h"
#include "platform/db/postgres/PostgresSqlText.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace bench_items;
using platform::db::Database;

// Null when the variable is unset; ready() checks that before anything builds a conninfo from it.
const char* server() { return std::getenv("SS_BENCH_PG"); }

// The server option sets search_path, so the unqualified ITEM of both sides resolves inside
// ss_bench_layer.
std::string conninfo() { return std::string(server()) + " options='-csearch_path=ss_bench_layer'"; }

// The schema ss_bench_layer with kRows items, made once per run.
void prepareItems() {
    // done is set before the work, so only the first benchmark of the run builds the schema, even
    // if building fails.
    static bool done = false;
    if (done) return;
    done = true;
    PGconn* admin = PQconnectdb(server());
    // A plain connection without the search_path option drops and recreates the schema, both
    // statements sent in one PQexec.
    PQclear(PQexec(admin, "DROP SCHEMA IF EXISTS ss_bench_layer CASCADE; CREATE SCHEMA ss_bench_layer"));
    PQfinish(admin);
    // The layer's connection fills ITEM; ANALYZE then gives the planner statistics for the new
    // table before any benchmark is timed.
    auto db = Database::openPostgres(conninfo());
    fillItems(*db);
    db->executeNative("ANALYZE ITEM");
    db->commit();
}

// Every benchmark body calls this first: without SS_BENCH_PG it skips with an error, otherwise it
// makes sure the schema is ready.
bool ready(benchmark::State& state) {
    if (!server()) {
        state.SkipWithError("set SS_BENCH_PG to a PostgreSQL conninfo");
        return false;
    }
    prepareItems();
    return true;
}

// The raw side: one connection, the layer's translation prepared once.
class RawStatement {
public:
    // numberParameters turns the translated statement's named parameters into the numbered form
    // PQprepare takes. The statement is stored on the server as "raw", with no parameter types
    // given.
    explicit RawStatement(const std::string& backendSql) {
        connection_ = PQconnectdb(conninfo().c_str());
        const platform::db::postgres::NumberedSql numbered = platform::db::postgres::numberParameters(backendSql);
        PGresult* prepared = PQprepare(connection_, "raw", numbered.sql.c_str(), 0, nullptr);
        const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
        PQclear(prepared);
        if (!ok) throw std::runtime_error(PQerrorMessage(connection_));
    }
    ~RawStatement() { PQfinish(connection_); }

    // Values are sent as text in the order of the numbered parameters, at most two; results come
    // back in text format, and each row goes to read.
    template <typename Read>
    void run(std::initializer_list<std::string> values, Read read) const {
        const char* texts[2] = {};
        int n = 0;
        for (const std::string& v : values) texts[n++] = v.c_str();
        PGresult* result = PQexecPrepared(connection_, "raw", n, texts, nullptr, nullptr, 0);
        for (int row = 0; row < PQntuples(result); ++row) read(itemOf(result, row));
        PQclear(result);
    }

private:
    // Everything arrives as text, so numbers are parsed with strtoll and strtod, and strings are
    // copied by their reported length.
    static Item itemOf(const PGresult* r, int row) {
        Item item;
        item.id = std::strtoll(PQgetvalue(r, row, 0), nullptr, 10);
        item.code.assign(PQgetvalue(r, row, 1), static_cast<std::size_t>(PQgetlength(r, row, 1)));
        item.name.assign(PQgetvalue(r, row, 2), static_cast<std::size_t>(PQgetlength(r, row, 2)));
        item.price = std::strtod(PQgetvalue(r, row, 3), nullptr);
        item.qty = std::strtoll(PQgetvalue(r, row, 4), nullptr, 10);
        return item;
    }

    PGconn* connection_ = nullptr;
};

void BM_PostgresLookupLayer(benchmark::State& state) {
    if (!ready(state)) return;
    auto db = Database::openPostgres(conninfo());
    lookUpThroughLayer(state, *db);
}
// Wall-clock time, because the server's share of the work runs in another process.
BENCHMARK(BM_PostgresLookupLayer)->UseRealTime();

void BM_PostgresLookupRaw(benchmark::State& state) {
    if (!ready(state)) return;
    auto db = Database::openPostgres(conninfo());
    const RawStatement raw(db->translate(kLookup));
    int id = 0;
    for (auto _ : state) {
        // The id cycles through 1..kRows as on the layer side, sent as its decimal text.
        raw.run({std::to_string(id % kRows + 1)}, [](const Item& item) { benchmark::DoNotOptimize(item); });
        ++id;
    }
}
BENCHMARK(BM_PostgresLookupRaw)->UseRealTime();

void BM_PostgresScan1000Layer(benchmark::State& state) {
    if (!ready(state)) return;
    auto db = Database::openPostgres(conninfo());
    scanThroughLayer(state, *db);
}
BENCHMARK(BM_PostgresScan1000Layer)->UseRealTime();

void BM_PostgresScan1000Raw(benchmark::State& state) {
    if (!ready(state)) return;
    auto db = Database::openPostgres(conninfo());
    const RawStatement raw(db->translate(kScan));
    int step = 0;
    for (auto _ : state) {
        // The same windows as scanThroughLayer, both bounds sent as text.
        const int lo = scanStart(step++);
        raw.run({std::to_string(lo), std::to_string(lo + kScanRows - 1)},
                [](const Item& item) { benchmark::DoNotOptimize(item); });
    }
}
BENCHMARK(BM_PostgresScan1000Raw)->UseRealTime();

}  // namespace
