// Translating a typical statement of the module the first time it is seen.

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 300 characters: joins, NVL, DECODE, TO_CHAR of dates, a ROWNUM limit.
const std::string kStatement =
    "select a.SSDH00, a.BRID00, nvl(b.BRXM00, ' ') BRXM00, decode(a.SSZT00, '1', 'applied', '2', 'audited', "
    "'other') ZTMC00, to_char(a.SQRQ00, 'yyyy-mm-dd hh24:mi') SQRQ00, c.BMMC00 from SS_SSDJB0 a, VW_ZY_BRXXB0 b, "
    "BM_BMBM00 c where a.BRID00 = b.BRID00 and a.SQKS00 = c.BMBH00(+) and a.SQRQ00 >= sysdate - :DAYS "
    "and rownum <= 100";

void BM_TranslateFirstTime(benchmark::State& state) {
    auto db = platform::db::Database::openSqlite(":memory:");
    for (auto _ : state) benchmark::DoNotOptimize(db->translate(kStatement));
    state.counters["chars"] = static_cast<double>(kStatement.size());
}
BENCHMARK(BM_TranslateFirstTime)->Unit(benchmark::kMicrosecond);

}  // namespace
