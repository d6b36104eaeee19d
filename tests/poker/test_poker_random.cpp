/*
 * Drives the running Poker window with random input and checks the game against books kept by the
 * test itself. A roll picks each step in randomPlay, and verifyState then compares the rules, the
 * buttons and the labels with what must hold. The books are expectedMoney and redrawPending:
 * pressGo charges the stake or notes a redraw, and the dealFinished handler set up in init adds
 * the payout. They have to be updated before the press or command that changes the game, because
 * the bankroll must match exactly after the step.
 */
#include "app/mainmod.h"
#include "frames/controls.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "poker/paytable_rules.h"
#include "testapp.h"

#include <QAction>
#include <QPushButton>
#include <QtTest/QtTest>
#include <optional>
#include <random>

// Thousands of random presses, clicks and commands, many of them in the middle of a card's
// flight: after each one every card must be in exactly one place and the bankroll must be what
// the stakes and payouts make it.
class TestPokerRandom : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void randomPlay_data();
    void randomPlay();

private:
    FrmPoker& poker() { return frmPoker(); }
    // Reports through its result, because a QVERIFY in here would only leave this helper; the
    // caller's QVERIFY is what ends the test.
    [[nodiscard]] bool verifyState(int step, const char* what);
    void pressOnTable();
    void pressGo();

    std::optional<TestApp> app;
    std::optional<ScopedRandom<SeededRandom>> cards;
    // Picks the steps, apart from the generator that deals the cards.
    std::mt19937 chooser;
    std::int64_t expectedMoney = 0;
    // Tells the end of a redraw, which may pay, from the end of a first deal, which does not.
    bool redrawPending = false;
    int deals = 0;
    int animatedDeals = 0;
    int interrupted = 0;
};

void TestPokerRandom::init()
{
    app.emplace();
    QVERIFY(app->start());
    frmMain().LoadGame(1);
    TestApp::settle();
    // Set for each row, since the previous one may have ended with the animation switched on.
    MainMod::blnAnimate = kFalse;
    deals = animatedDeals = interrupted = 0;
    redrawPending = false;
    // The payout of a redraw lands when its last card has.
    connect(&poker(), &FrmPoker::dealFinished, this, [this] {
        if (!redrawPending)
            return;
        redrawPending = false;
        // The rules number the slots 1 to 5, while Evaluate takes an array that starts at 0.
        std::array<std::int16_t, 5> hand{};
        for (int i = 1; i <= 5; ++i)
            hand[i - 1] = poker().rules().intHand[i];
        const int line = Paytable::Evaluate(hand);
        if (line != Paytable::kNoHand)
            expectedMoney += Paytable::kTable[line].payout;
    });
}

void TestPokerRandom::cleanup()
{
    // Taken down in the reverse of the order in which they were set up.
    cards.reset();
    app.reset();
}

// True when the state after a step is sound; otherwise says what is wrong.
bool TestPokerRandom::verifyState(int step, const char* what)
{
    const PokerRules& r = poker().rules();
    const QByteArray where = QByteArray("step ") + QByteArray::number(step) + " after " + what;
    const auto wrong = [&where](const QByteArray& problem) {
        qWarning("%s: %s", where.constData(), problem.constData());
        return false;
    };
    if (!r.invariantHolds())
        return wrong("a card is not in exactly one place");
    // A card is in no place only while its flight runs; a deal stops whenever the window goes.
    if (r.cardInFlight() >= 0 && !(poker().isLoaded() && poker().isDealing()))
        return wrong("card " + QByteArray::number(r.cardInFlight()) + " is in flight with no flight running");
    if (poker().isDealing() && !poker().isLoaded())
        return wrong("a deal runs on without its window");
    // These checks run even while the window is closed, so the bankroll has to survive leaving and
    // reopening the game.
    if (r.sngMoney != expectedMoney) {
        const QByteArray money = "bankroll " + QByteArray::number(qint64(r.sngMoney)) + ", expected "
                                 + QByteArray::number(qint64(expectedMoney));
        return wrong(money);
    }
    // Slot 0 of intHand is skipped and a flying card counts as one. With the second card of a
    // fresh deal in the air: 50 in the deck, 0 discarded, 1 flying, 1 in the hand.
    if (r.CardsInDeck() + r.CardsInDiscard() + (poker().isDealing() && r.cardInFlight() >= 0 ? 1 : 0)
            + std::count_if(r.intHand.begin() + 1, r.intHand.end(), [](std::int16_t c) { return c >= 0; })
        != 52)
        return wrong("the places do not hold 52 cards");
    if (!poker().isLoaded())
        return true;
    QPushButton* go = poker().cmdGo();
    if (poker().isDealing()) {
        if (go->isEnabled() || poker().cmdShuffle()->isEnabled())
            return wrong("a button is enabled during a deal");
    } else if (poker().blnPlaying == kTrue) {
        if (!poker().cmdShuffle()->isEnabled())
            return wrong("Shuffle is disabled");
        // Only a hand that left less than the stake keeps Deal disabled.
        const bool out = go->text() == QStringLiteral("&Deal") && r.sngMoney < PokerRules::kStake
                         && r.lngHandsDealt > 0 && poker().lblHand()->isVisible();
        // The exception only excuses a disabled button; an enabled one passes in either case.
        if (!out && !go->isEnabled())
            return wrong("Deal/Redraw is disabled");
        if (poker().Label1()->text() != QStringLiteral("Deck (%1)").arg(r.CardsInDeck()))
            return wrong("the deck label reads " + poker().Label1()->text().toUtf8());
        if (poker().Label2()->text() != QStringLiteral("Discard (%1)").arg(r.CardsInDiscard()))
            return wrong("the discard label reads " + poker().Label2()->text().toUtf8());
    }
    return true;
}

void TestPokerRandom::pressOnTable()
{
    std::uniform_int_distribution<int> x(0, 580);
    std::uniform_int_distribution<int> nearHand(200, 340);
    std::uniform_int_distribution<int> anywhere(0, 388);
    // About three presses in four fall in the band from 200 to 340, the rest at any height, so
    // that both hits on the hand and stray presses occur.
    const int y = chooser() % 4 == 0 ? anywhere(chooser) : nearHand(chooser);
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const Qt::MouseButton b = buttons[chooser() % 3];
    const QPoint at(x(chooser), y);
    QTest::mousePress(poker().surface(), b, {}, at);
    QTest::mouseRelease(poker().surface(), b, {}, at);
}

void TestPokerRandom::pressGo()
{
    QPushButton* go = poker().cmdGo();
    // A click on a disabled button does nothing, so the stake must not be booked for it either.
    if (!go->isVisible() || !go->isEnabled())
        return;
    if (go->text() == QStringLiteral("Re&draw")) {
        // Noted before the click, because dealFinished may arrive while mouseClick is still
        // running and the handler reads this flag.
        redrawPending = true;
    } else {
        expectedMoney -= PokerRules::kStake;
        ++deals;
    }
    // Counts redraws as well, whereas deals counts only presses that take a stake.
    if (MainMod::blnAnimate == kTrue)
        ++animatedDeals;
    QTest::mouseClick(go, Qt::LeftButton);
}

void TestPokerRandom::randomPlay_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::newRow("seed 1") << quint32(1) << 2500;
    QTest::newRow("seed 2024") << quint32(2024) << 2500;
}

void TestPokerRandom::randomPlay()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    chooser.seed(seed);
    // Gives the cards a seed of their own, 7920 for seed 1, so a row repeats both its choices and
    // its draws.
    cards.emplace(seed * 7919u + 1u);
    expectedMoney = poker().rules().sngMoney;

    for (int step = 0; step < steps; ++step) {
        // Shares out of 100 while a game is on: table 40, Deal/Redraw 25, New Game 5, Shuffle 4,
        // animation 4, back design 3, main menu 2, wait 17.
        const int roll = static_cast<int>(chooser() % 100);
        const char* what = "";
        if (!poker().isLoaded()) {
            frmMain().LoadGame(1);
            TestApp::settle();
            what = "opening Poker again";
        } else if (roll < 40) {
            pressOnTable();
            what = "a press on the table";
        } else if (roll < 65) {
            pressGo();
            what = "the Deal/Redraw button";
        } else if (roll < 70 || poker().blnPlaying != kTrue) {
            // With no game in play, each roll from 65 up lands here, so play soon resumes.
            if (poker().isDealing())
                ++interrupted;
            // A redraw cut off by New Game must not pay into the new bankroll, so the flag is
            // dropped before the command runs.
            redrawPending = false;
            expectedMoney = PokerRules::kStartMoney;
            poker().action("mnuNew")->trigger();
            what = "New Game";
        } else if (roll < 74) {
            if (poker().cmdShuffle()->isEnabled())
                QTest::mouseClick(poker().cmdShuffle(), Qt::LeftButton);
            what = "Shuffle";
        } else if (roll < 78) {
            // Mostly off: a share of the deals fly.
            MainMod::blnAnimate = chooser() % 5 == 0 ? kTrue : kFalse;
            what = "the animation switch";
        } else if (roll < 81) {
            // Gives a number from 53 to 65.
            MainMod::intCardBack = static_cast<std::int16_t>(53 + chooser() % 13);
            poker().Form_Paint();
            what = "a back design";
        } else if (roll < 83) {
            if (poker().isDealing())
                ++interrupted;
            // The answer has to be ready before the trigger, as the question comes up while the
            // command runs. The books stay as they are: leaving the game is not meant to cost or
            // refund anything by itself.
            app->boxes.answers = {Msg::Answer::Yes};
            poker().action("mnuMain")->trigger();
            TestApp::settle();
            QVERIFY(!poker().isDealing());
            what = "Return to Main Menu";
        } else {
            // Let time pass: a few frames of a flight, if one is under way.
            if (poker().isDealing())
                QTest::qWait(static_cast<int>(5 + chooser() % 40));
            what = "a wait";
        }
        // Stops at the first bad step, so the warning names the step that broke the state.
        QVERIFY(verifyState(step, what));
    }
    // Finish what is under way and check once more.
    QTRY_VERIFY_WITH_TIMEOUT(!poker().isDealing(), 5000);
    QVERIFY(verifyState(steps, "the end"));
    qInfo("%d deals, %d with the animation on, %d commands in the middle of a deal", deals, animatedDeals,
          interrupted);
    // Guards against a run that passes because hardly anything happened. init clears the counters,
    // so each seed has to reach these numbers alone.
    QVERIFY(deals > 100);
    QVERIFY(animatedDeals > 5);
    QVERIFY(interrupted > 0);
}

QTEST_MAIN(TestPokerRandom)
#include "test_poker_random.moc"
