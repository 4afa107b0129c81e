/*
 * Implements the deterministic generator: the constructor expands a seed into four state words
 * through splitmix64, and next() advances them. between(), chance() and pick() all derive from
 * next(), and fork() mixes a stream number into the stored seed.
 */
#include "schema/demo/DemoRandom.h"

namespace schema::demo {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

DemoRandom::DemoRandom(std::uint64_t seed) : seed_(seed) {
    std::uint64_t x = seed;
    for (auto& s : state_) s = splitmix64(x);
}

std::uint64_t DemoRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int DemoRandom::between(int low, int high) {
    if (high <= low) return low;
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    // The bound comes from the modulus; e.g. between(1, 6) takes next() % 6 and adds 1.
    return low + static_cast<int>(next() % span);
}

bool DemoRandom::chance(double probability) {
    // The top 53 bits scaled by 2^-53 give a value in [0, 1), so chance(0) is never true and
    // chance(1) always is.
    return static_cast<double>(next() >> 11) * 0x1.0p-53 < probability;
}

DemoRandom DemoRandom::fork(std::uint64_t stream) const {
    std::uint64_t x = seed_ ^ (stream * 0xD1B54A32D192ED03ull);
    return DemoRandom(splitmix64(x));
}

}  // namespace schema::demo
