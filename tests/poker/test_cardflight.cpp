// A card's flight with a clock the test sets: each of the five frames shows only once more
// than 15 ms have passed since the last one was drawn, never earlier, and the card lands once.
#include "poker/cardflight.h"

#include <QSignalSpy>
#include <QtTest/QtTest>

namespace {
class ManualClock final : public FlightClock {
public:
    void restart() override
    {
        now = 0;
        ++restarts;
    }
    qint64 nsecsElapsed() const override { return now; }
    qint64 now = 0;
    int restarts = 0;
};
} // namespace

class TestCardFlight : public QObject {
    Q_OBJECT
private slots:
    void eachFrameWaitsMoreThan15ms_data();
    void eachFrameWaitsMoreThan15ms();
    void anEarlyTickWaitsTheRest_data();
    void anEarlyTickWaitsTheRest();
    void fiveFramesThenOneLanding();
    void stoppedFlightShowsNothingMore();
    void aFrameHandlerMayStopTheFlight();
    void theTimerAloneDrivesARealFlight();
};

void TestCardFlight::eachFrameWaitsMoreThan15ms_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("at once") << qint64(0) << false;
    QTest::newRow("14.999 ms") << qint64(14'999'999) << false;
    QTest::newRow("exactly 15 ms") << qint64(15'000'000) << false;
    QTest::newRow("just over 15 ms") << qint64(15'000'001) << true;
    QTest::newRow("late, 40 ms") << qint64(40'000'000) << true;
}

void TestCardFlight::eachFrameWaitsMoreThan15ms()
{
    QFETCH(qint64, elapsed);
    QFETCH(bool, shown);
    ManualClock clock;
    CardFlight flight(&clock);
    QSignalSpy frames(&flight, &CardFlight::frameDue);
    flight.start();
    for (int frame = 1; frame <= CardFlight::kFrames; ++frame) {
        clock.now = elapsed;
        flight.tick();
        if (!shown) {
            QCOMPARE(frames.size(), 0);
            QCOMPARE(flight.frame(), 1);
            return;
        }
        QCOMPARE(frames.size(), frame);
        QCOMPARE(frames.last().at(0).toInt(), frame);
    }
}

// The timer woken early is set again for what is left of the wait, rounded up, and never for
// 0 ms: a zero wait would spin the event loop until the clock passes 15 ms.
void TestCardFlight::anEarlyTickWaitsTheRest_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("at once") << qint64(0) << 16;
    QTest::newRow("10 ms") << qint64(10'000'000) << 6;
    QTest::newRow("14 ms") << qint64(14'000'000) << 2;
    QTest::newRow("under 1 ms left") << qint64(14'200'000) << 1;
    QTest::newRow("1 ns left") << qint64(14'999'999) << 1;
    QTest::newRow("exactly 15 ms") << qint64(15'000'000) << 1;
}

void TestCardFlight::anEarlyTickWaitsTheRest()
{
    QFETCH(qint64, elapsed);
    QFETCH(int, waitMs);
    ManualClock clock;
    CardFlight flight(&clock);
    flight.start();
    QCOMPARE(flight.timerWaitMs(), 15);
    clock.now = elapsed;
    flight.tick();
    QCOMPARE(flight.frame(), 1);
    QCOMPARE(flight.timerWaitMs(), waitMs);
    flight.stop();
    QCOMPARE(flight.timerWaitMs(), -1);
}

void TestCardFlight::fiveFramesThenOneLanding()
{
    ManualClock clock;
    CardFlight flight(&clock);
    QSignalSpy frames(&flight, &CardFlight::frameDue);
    QSignalSpy landed(&flight, &CardFlight::landed);
    flight.start();
    QCOMPARE(clock.restarts, 1);
    for (int frame = 1; frame <= CardFlight::kFrames; ++frame) {
        clock.now = 10'000'000; // early: the timer was a little quick
        flight.tick();
        QCOMPARE(frames.size(), frame - 1);
        clock.now = 15'000'001;
        flight.tick();
        QCOMPARE(frames.size(), frame);
        // The next wait counts from after this frame: the clock starts again, but not after
        // the last frame.
        QCOMPARE(clock.restarts, frame < CardFlight::kFrames ? frame + 1 : CardFlight::kFrames);
    }
    QCOMPARE(landed.size(), 1);
    QVERIFY(!flight.running());
    clock.now = 99'000'000;
    flight.tick();
    QCOMPARE(frames.size(), CardFlight::kFrames);
    QCOMPARE(landed.size(), 1);
}

void TestCardFlight::stoppedFlightShowsNothingMore()
{
    ManualClock clock;
    CardFlight flight(&clock);
    QSignalSpy frames(&flight, &CardFlight::frameDue);
    QSignalSpy landed(&flight, &CardFlight::landed);
    flight.start();
    clock.now = 16'000'000;
    flight.tick();
    flight.stop();
    QVERIFY(!flight.running());
    clock.now = 50'000'000;
    flight.tick();
    QTest::qWait(40); // the timer, stopped, fires nothing either
    QCOMPARE(frames.size(), 1);
    QCOMPARE(landed.size(), 0);
}

void TestCardFlight::aFrameHandlerMayStopTheFlight()
{
    // New Game in the middle of a frame's drawing drops the flight: nothing lands.
    ManualClock clock;
    CardFlight flight(&clock);
    QSignalSpy landed(&flight, &CardFlight::landed);
    connect(&flight, &CardFlight::frameDue, &flight, [&](int n) {
        if (n == 3)
            flight.stop();
    });
    flight.start();
    for (int i = 0; i < CardFlight::kFrames; ++i) {
        clock.now = 15'000'001;
        flight.tick();
    }
    QVERIFY(!flight.running());
    QCOMPARE(landed.size(), 0);
}

void TestCardFlight::theTimerAloneDrivesARealFlight()
{
    // With the steady clock, the precise timer runs the five frames and the landing by itself.
    CardFlight flight;
    QSignalSpy landed(&flight, &CardFlight::landed);
    QSignalSpy frames(&flight, &CardFlight::frameDue);
    flight.start();
    QVERIFY(landed.wait(2000));
    QCOMPARE(frames.size(), CardFlight::kFrames);
}

QTEST_GUILESS_MAIN(TestCardFlight)
#include "test_cardflight.moc"
