#pragma once

#include <cstdint>

namespace platform::db { class Database; }

namespace schema::demo {

struct DemoOptions {
    int scale = 1;              // grows the volumes for benchmarks (surgeries, dictionary items)
    std::uint64_t seed = 20261213;
};

// Fills a freshly created reference schema with a deterministic demo
// hospital: the same options always give the same rows. Commits.
void generate(platform::db::Database& db, const DemoOptions& options = {});

}  // namespace schema::demo
