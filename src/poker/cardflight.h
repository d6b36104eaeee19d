#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The clock a flight measures its waits with: elapsed time from a steady clock, so that a
// change of the system time neither lengthens nor shortens a frame. Tests drive their own.
class FlightClock {
public:
    virtual ~FlightClock() = default;
    virtual void restart() = 0;
    virtual qint64 nsecsElapsed() const = 0;
};

class SteadyClock final : public FlightClock {
public:
    void restart() override { m_timer.start(); }
    qint64 nsecsElapsed() const override { return m_timer.nsecsElapsed(); }

private:
    QElapsedTimer m_timer;
};

// One dealt card's flight: five frames, each shown after a wait of more than 15 ms. The waits
// run on a precise single-shot timer, so the event loop serves paints, clicks and menu
// commands in between; the clock, not the timer, decides when a wait is over.
class CardFlight : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrames = 5;
    static constexpr qint64 kFrameWaitNs = 15'000'000; // each frame waits more than 0.015 s

    // clock: nullptr for the steady clock; else the caller's, which must outlive the flight.
    explicit CardFlight(FlightClock* clock = nullptr, QObject* parent = nullptr);

    // Starts the wait for frame 1; a flight under way starts again.
    void start();
    // Drops the flight: no further frame and no landing.
    void stop();
    bool running() const { return m_frame != 0; }
    /* 1 to 5 while running: the frame being waited for; 0 when idle */
    int frame() const { return m_frame; }
    /* the wait the timer is set for, in ms (at least 1 while running); -1 when idle */
    int timerWaitMs() const { return m_timer.isActive() ? m_timer.interval() : -1; }

    // What the timer runs: shows the frame if its wait is over, else waits for the rest.
    // Tests with a clock of their own call it directly.
    void tick();

signals:
    // Frame n (1 to 5) is due: show the card at its n-th position.
    void frameDue(int n);
    // The fifth frame has been shown: the card is on its slot.
    void landed();

private:
    void arm();

    SteadyClock m_steady;
    FlightClock* m_clock;
    QTimer m_timer;
    int m_frame = 0;
};
