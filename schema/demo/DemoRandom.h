#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace schema::demo {

// A small self-contained generator (xoshiro256** seeded through splitmix64),
// so the same seed gives the same demo rows on every platform and library
// version; std:: distributions are not portable across implementations.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed);

    std::uint64_t next();
    int between(int low, int high);  // inclusive on both ends
    bool chance(double probability);

    template <typename T>
    const T& pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }

    // A generator for one area of the data, independent of how many numbers
    // the other areas drew, so adding rows to one area leaves the others alike.
    DemoRandom fork(std::uint64_t stream) const;

private:
    std::uint64_t state_[4];
    std::uint64_t seed_;
};

}  // namespace schema::demo
