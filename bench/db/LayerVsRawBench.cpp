// The database layer against the raw SQLite C API doing the same work:
// statement prepared once, reset, bound, stepped, every column copied out.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using platform::db::Database;
using platform::db::Query;

constexpr int kRows = 10000;
constexpr int kScanRows = 1000;

const char* const kLookup = "select ID, CODE, NAME, PRICE, QTY from ITEM where ID = :ID";
const char* const kScan = "select ID, CODE, NAME, PRICE, QTY from ITEM where ID between :LO and :HI";

struct Item {
    std::int64_t id = 0;
    std::string code;
    std::string name;
    double price = 0;
    std::int64_t qty = 0;
};

// A database file with kRows items, shared by every benchmark of the run.
class Fixture {
public:
    static Fixture& instance() {
        static Fixture fixture;
        return fixture;
    }
    std::string path() const { return dir_.filePath("bench.db").toStdString(); }

private:
    Fixture() {
        auto db = Database::openSqlite(path());
        db->execute("create table ITEM (ID number(10) primary key, CODE varchar2(20), NAME varchar2(60), "
                    "PRICE number(12,2), QTY number(10))");
        for (int i = 1; i <= kRows; ++i)
            db->execute("insert into ITEM values (:ID, :CODE, :NAME, :PRICE, :QTY)",
                        {{"ID", i},
                         {"CODE", "C" + std::to_string(100000 + i)},
                         {"NAME", "手术器械包 item number " + std::to_string(i)},
                         {"PRICE", i * 0.25},
                         {"QTY", i % 97}});
        db->commit();
    }
    QTemporaryDir dir_;
};

// The raw side: one connection, one statement, prepared once.
class RawStatement {
public:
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
    int index(const char* name) const { return sqlite3_bind_parameter_index(statement_, name); }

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

// The layer copied each column out of SQLite when it opened the query; the
// caller reads those copies by field name.
void readLayer(const Query& q) {
    benchmark::DoNotOptimize(q.field("ID").asInt());
    benchmark::DoNotOptimize(q.field("CODE").blobBytes().data());
    benchmark::DoNotOptimize(q.field("NAME").blobBytes().data());
    benchmark::DoNotOptimize(q.field("PRICE").asDouble());
    benchmark::DoNotOptimize(q.field("QTY").asInt());
}

void BM_LookupLayer(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    Query q(*db);
    int id = 0;
    for (auto _ : state) {
        q.setSql(kLookup);
        q.setParam("ID", id % kRows + 1);
        q.open();
        readLayer(q);
        ++id;
    }
}
BENCHMARK(BM_LookupLayer);

void BM_LookupRaw(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    RawStatement raw(Fixture::instance().path(), db->translate(kLookup));
    const int idIndex = raw.index(":ID");
    int id = 0;
    for (auto _ : state) {
        sqlite3_reset(raw.get());
        sqlite3_bind_int64(raw.get(), idIndex, id % kRows + 1);
        while (sqlite3_step(raw.get()) == SQLITE_ROW) benchmark::DoNotOptimize(raw.read());
        ++id;
    }
}
BENCHMARK(BM_LookupRaw);

void BM_Scan1000Layer(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    Query q(*db);
    int from = 0;
    for (auto _ : state) {
        const int lo = from % (kRows - kScanRows) + 1;
        q.setSql(kScan);
        q.setParam("LO", lo);
        q.setParam("HI", lo + kScanRows - 1);
        q.open();
        for (; !q.eof(); q.next()) readLayer(q);
        from += 7;
    }
}
BENCHMARK(BM_Scan1000Layer);

void BM_Scan1000Raw(benchmark::State& state) {
    auto db = Database::openSqlite(Fixture::instance().path());
    RawStatement raw(Fixture::instance().path(), db->translate(kScan));
    const int lo = raw.index(":LO");
    const int hi = raw.index(":HI");
    int from = 0;
    for (auto _ : state) {
        const int first = from % (kRows - kScanRows) + 1;
        sqlite3_reset(raw.get());
        sqlite3_bind_int64(raw.get(), lo, first);
        sqlite3_bind_int64(raw.get(), hi, first + kScanRows - 1);
        while (sqlite3_step(raw.get()) == SQLITE_ROW) benchmark::DoNotOptimize(raw.read());
        from += 7;
    }
}
BENCHMARK(BM_Scan1000Raw);

}  // namespace
