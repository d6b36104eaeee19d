#include "poker/cardflight.h"

namespace {
constexpr int kFrameWaitMs = 15;
}

CardFlight::CardFlight(FlightClock* clock, QObject* parent)
    : QObject(parent), m_clock(clock ? clock : &m_steady)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CardFlight::tick);
}

void CardFlight::start()
{
    m_frame = 1;
    arm();
}

void CardFlight::stop()
{
    m_timer.stop();
    m_frame = 0;
}

void CardFlight::arm()
{
    m_clock->restart();
    m_timer.start(kFrameWaitMs);
}

void CardFlight::tick()
{
    if (m_frame == 0)
        return;
    const qint64 elapsed = m_clock->nsecsElapsed();
    if (elapsed <= kFrameWaitNs) {
        // Early: wait for the rest, at least one more millisecond.
        m_timer.start(static_cast<int>((kFrameWaitNs - elapsed) / 1'000'000 + 1));
        return;
    }
    const int shown = m_frame;
    emit frameDue(shown);
    if (m_frame != shown)
        return; // stopped (or started again) while the frame was shown
    if (shown < kFrames) {
        // The next wait counts from after this frame was drawn.
        m_frame = shown + 1;
        arm();
        return;
    }
    m_frame = 0;
    emit landed();
}
