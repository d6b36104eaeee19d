/*
 * Supplies random numbers through one replaceable source: a replacement if one is set, otherwise a
 * shared generator built on first use.
 */
#include "app/random.h"

#include <chrono>

namespace {
// Without the shift, equal counts from the two clocks would cancel to a seed of 0.
std::uint64_t clockSeed()
{
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(wall) ^ (static_cast<std::uint64_t>(steady) << 1);
}

ClockSeededRandom& defaultSource()
{
    static ClockSeededRandom source;
    return source;
}

std::unique_ptr<RandomSource>& replacement()
{
    static std::unique_ptr<RandomSource> source;
    return source;
}
} // namespace

ClockSeededRandom::ClockSeededRandom() : m_engine(clockSeed()) {}

ClockSeededRandom::ClockSeededRandom(std::uint64_t seed) : m_engine(seed) {}

// Dropping 11 of the 64 bits leaves what a double holds exactly, so the conversion cannot round up
// to 1.
double ClockSeededRandom::next()
{
    // 53 random bits give every double of the form k / 2^53, all strictly below 1.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

void ClockSeededRandom::seedFromClock()
{
    m_engine.seed(clockSeed());
}

RandomSource& randomSource()
{
    if (auto& r = replacement())
        return *r;
    return defaultSource();
}

// Ownership of the old replacement passes to the caller; references to it from randomSource last
// only as long as it does.
std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source)
{
    auto previous = std::move(replacement());
    replacement() = std::move(source);
    return previous;
}

// count must be at least 1. With count 52, a value of 0.5 gives 26 and 0.999 gives 51.
int randomBelow(int count)
{
    const int n = static_cast<int>(randomSource().next() * count);
    // Guards against a test double that hands out exactly 1.0.
    return n < count ? n : count - 1;
}
