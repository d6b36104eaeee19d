#pragma once
#include "app/random.h"

#include <QList>
#include <memory>

// The value that makes a draw of "the whole part of value x count" come out as `index`: the
// middle of its band. drawFor(card) picks a card of the deck; drawFor(card, 69) an image of the
// About box.
inline double drawFor(int index, int count = 52)
{
    return (index + 0.5) / count;
}

// Hands out a fixed sequence of values in [0, 1), then repeats it; counts the draws.
class SequenceRandom final : public RandomSource {
public:
    explicit SequenceRandom(QList<double> values) : m_values(std::move(values)) {}
    double next() override
    {
        ++draws;
        if (m_values.isEmpty())
            return 0.0;
        const double v = m_values[m_pos];
        m_pos = (m_pos + 1) % m_values.size();
        return v;
    }
    void seedFromClock() override { ++seeds; }
    int draws = 0;
    int seeds = 0;

private:
    QList<double> m_values;
    qsizetype m_pos = 0;
};

// A reproducible source: the default generator with a fixed seed, clock seeding ignored.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : m_source(seed) {}
    double next() override { return m_source.next(); }
    void seedFromClock() override { ++seeds; }
    int seeds = 0;

private:
    ClockSeededRandom m_source;
};

// Installs a source for the lifetime of the guard.
template <class Source>
class ScopedRandom {
public:
    template <class... Args>
    explicit ScopedRandom(Args&&... args)
    {
        auto s = std::make_unique<Source>(std::forward<Args>(args)...);
        m_source = s.get();
        m_previous = setRandomSource(std::move(s));
    }
    ~ScopedRandom() { setRandomSource(std::move(m_previous)); }
    Source* operator->() const { return m_source; }
    Source& operator*() const { return *m_source; }

private:
    Source* m_source = nullptr;
    std::unique_ptr<RandomSource> m_previous;
};
