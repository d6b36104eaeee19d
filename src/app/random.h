#pragma once
#include <cstdint>
#include <memory>
#include <random>

// The one random source of the program: uniform values in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /* 0 <= result < 1 */
    virtual double next() = 0;
    // Restarts the sequence from the clock (the default source) or does nothing (test doubles).
    virtual void seedFromClock() {}
};

// The default source: a 64-bit Mersenne Twister seeded from the steady and system clocks.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    explicit ClockSeededRandom(std::uint64_t seed);
    double next() override;
    void seedFromClock() override;

private:
    std::mt19937_64 m_engine;
};

// The source every draw of the program comes from.
RandomSource& randomSource();
// Replaces the source (tests); nullptr restores the default. Returns the previous replacement, if any.
std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source);

// The whole part of a uniform value in [0, 1) times count: 0 <= result < count.
int randomBelow(int count);
