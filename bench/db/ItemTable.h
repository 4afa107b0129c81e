#pragma once

// The table both layer-against-raw benchmarks read (embedded and server),
// and the layer's side of them: the same statements, rows and reading.

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench_items {

constexpr int kRows = 10000;
constexpr int kScanRows = 1000;

inline const char* const kLookup = "select ID, CODE, NAME, PRICE, QTY from ITEM where ID = :ID";
inline const char* const kScan = "select ID, CODE, NAME, PRICE, QTY from ITEM where ID between :LO and :HI";

// What the raw side copies out of each row.
struct Item {
    std::int64_t id = 0;
    std::string code;
    std::string name;
    double price = 0;
    std::int64_t qty = 0;
};

// The first row of each window of kScanRows the scans read, stepping on.
inline int scanStart(int step) { return step * 7 % (kRows - kScanRows) + 1; }

// ITEM with kRows rows, committed.
inline void fillItems(platform::db::Database& db) {
    db.execute("create table ITEM (ID number(10) primary key, CODE varchar2(20), NAME varchar2(60), "
               "PRICE number(12,2), QTY number(10))");
    for (int i = 1; i <= kRows; ++i)
        db.execute("insert into ITEM values (:ID, :CODE, :NAME, :PRICE, :QTY)",
                   {{"ID", i},
                    {"CODE", "C" + std::to_string(100000 + i)},
                    {"NAME", "手术器械包 item number " + std::to_string(i)},
                    {"PRICE", i * 0.25},
                    {"QTY", i % 97}});
    db.commit();
}

// The layer copied each column out of the engine when it opened the query;
// the caller reads those copies by field name.
inline void readLayer(const platform::db::Query& q) {
    benchmark::DoNotOptimize(q.field("ID").asInt());
    benchmark::DoNotOptimize(q.field("CODE").blobBytes().data());
    benchmark::DoNotOptimize(q.field("NAME").blobBytes().data());
    benchmark::DoNotOptimize(q.field("PRICE").asDouble());
    benchmark::DoNotOptimize(q.field("QTY").asInt());
}

// One primary-key look-up per iteration, its statement cached.
inline void lookUpThroughLayer(benchmark::State& state, platform::db::Database& db) {
    platform::db::Query q(db);
    int id = 0;
    for (auto _ : state) {
        q.setSql(kLookup);
        q.setParam("ID", id % kRows + 1);
        q.open();
        readLayer(q);
        ++id;
    }
}

// kScanRows rows per iteration.
inline void scanThroughLayer(benchmark::State& state, platform::db::Database& db) {
    platform::db::Query q(db);
    int step = 0;
    for (auto _ : state) {
        const int lo = scanStart(step++);
        q.setSql(kScan);
        q.setParam("LO", lo);
        q.setParam("HI", lo + kScanRows - 1);
        q.open();
        for (; !q.eof(); q.next()) readLayer(q);
    }
}

}  // namespace bench_items
