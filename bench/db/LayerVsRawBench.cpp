// The database layer against the raw SQLite C API doing the same work:
// statement prepared once, reset, bound, stepped, every column copied out.

#include "ItemTable.h"

#include "platform/db/Database.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace bench_items;
using platform::db::Database;

// A database file with kRows items, shared by every benchmark of the run.
class Fixture {
public:
    // A function-local static, so the database file is created and filled by whichever benchmark
    // asks first, and all later benchmarks of the run reuse it.
    static Fixture& instance() {
        static Fixture fixture;
        return fixture;
    }
    // The file lives inside the temporary directory, so it goes away with the fixture at program
    // exit.
    std::string path() const { return dir_.filePath("bench.db").toStdString(); }

private:
    // dir_ is constructed before this body runs, so path() is already valid here; fillItems
    // commits, so connections opened later see all kRows rows.
    Fixture() {
        auto db = Database::openSqlite(path());
        fillItems(*db);
    }
    QTemporaryDir dir_;
};

// The raw side: one connection, one statement, prepared once.
class RawStatement {
public:
    // Opens read-write without the create flag, so the fixture's file must already exist; NOMUTEX
    // drops SQLite's per-connection locking, as one thread uses it. A failed open or prepare
    // throws with SQLite's message.
    RawStatement(const std::string& path, const std::string& sql) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~RawStatement() {
        sqlite3_finalize(statement_);
        sqlite3_close(db_);
    }
    sqlite3_stmt* get() const { return statement_; }
    // The name includes its ':' prefix; the result is 1-based, or 0 when the statement has no such
    // parameter.
    int index(const char* name) const { return sqlite3_bind_parameter_index(statement_, name); }

    // Valid only after sqlite3_step returned SQLITE_ROW; columns follow the SELECT order. Text is
    // fetched before its byte count, and copied by that length.
    Item read() const {
        Item item;
        item.id = sqlite3_column_int64(statement_, 0);
        item.code.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement_, 1)),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement_, 1)));
        item.name.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement_, 2)),
                         static_cast<std::size_t>(sqlite3_column_bytes(statement_, 2)));
        item.price = sqlite3_column_double(statement_, 3);
        item.qty = sqlite3_column_int64(statement_, 4);
        return item;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

void BM_LookupLayer(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    lookUpThroughLayer(state, *db);
}
BENCHMARK(BM_LookupLayer);

void BM_LookupRaw(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    // The raw side prepares the layer's own translation of kLookup, so both sides hand SQLite the
    // same SQL.
    RawStatement raw(Fixture::instance().path(), db->translate(kLookup));
    const int idIndex = raw.index(":ID");
    int id = 0;
    for (auto _ : state) {
        // Reset rewinds the finished statement; bindings survive a reset, so the bind below just
        // replaces the old id. Ids cycle through 1..kRows: id 10000 gives 1 again.
        sqlite3_reset(raw.get());
        sqlite3_bind_int64(raw.get(), idIndex, id % kRows + 1);
        while (sqlite3_step(raw.get()) == SQLITE_ROW) benchmark::DoNotOptimize(raw.read());
        ++id;
    }
}
BENCHMARK(BM_LookupRaw);

void BM_Scan1000Layer(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    scanThroughLayer(state, *db);
}
BENCHMARK(BM_Scan1000Layer);

void BM_Scan1000Raw(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    RawStatement raw(Fixture::instance().path(), db->translate(kScan));
    const int lo = raw.index(":LO");
    const int hi = raw.index(":HI");
    int step = 0;
    for (auto _ : state) {
        // scanStart(step) is step*7 % 9000 + 1, so starts run 1..9000 and every window ends by
        // 9999. Step 2, for example, reads IDs 15 to 1014, always a full 1000 rows.
        const int first = scanStart(step++);
        sqlite3_reset(raw.get());
        sqlite3_bind_int64(raw.get(), lo, first);
        sqlite3_bind_int64(raw.get(), hi, first + kScanRows - 1);
        while (sqlite3_step(raw.get()) == SQLITE_ROW) benchmark::DoNotOptimize(raw.read());
    }
}
BENCHMARK(BM_Scan1000Raw);

}  // namespace
