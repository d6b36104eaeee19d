/*
 * Checks the poker rules without a window: scoring, the movement of cards between deck, hand and
 * discard pile, hold marks, payouts and the path of a flying card. A hand starts with beginDeal or
 * beginRedraw, after which Deal draws straight through. The same work can be done in steps, with
 * startDeal first and then dealUntilFlight and landFlight in turn, until finishDeal or abandonDeal
 * cuts it short. Seeded random numbers serve where only counts matter, scripted ones where a test
 * names the cards. After most moves invariantHolds confirms that no card is lost or doubled.
 */
#include "app/mainmod.h"
#include "fakerandom.h"
#include "poker/paytable_rules.h"
#include "poker/poker_rules.h"

#include <QtTest/QtTest>
#include <algorithm>

namespace {
// "A0" is the ace of suit 0, "T3" the ten of suit 3: card number 4 x face value + suit.
std::int16_t card(const QString& code)
{
    // The position in this string is the face value: T is at 9, so "T3" becomes 4 x 9 + 3 = 39,
    // and "K3" is the highest card, 51. An unknown letter gives -1, which the assertion catches in
    // debug builds.
    static const QString ranks = QStringLiteral("A23456789TJQK");
    const int face = static_cast<int>(ranks.indexOf(code.at(0)));
    const int suit = code.at(1).digitValue();
    Q_ASSERT(face >= 0 && suit >= 0 && suit <= 3);
    return static_cast<std::int16_t>(4 * face + suit);
}

std::array<std::int16_t, 5> hand(const QString& codes)
{
    // Splits at single spaces; a doubled space would yield an empty part and trip the count.
    const QStringList parts = codes.split(QLatin1Char(' '));
    Q_ASSERT(parts.size() == 5);
    std::array<std::int16_t, 5> h{};
    for (int i = 0; i < 5; ++i)
        h[i] = card(parts[i]);
    return h;
}

QString lineName(int line)
{
    // kNoHand is no index into kTable, so a losing hand takes its name from kLose. The length is
    // passed along because a string_view need not end in a null character.
    const std::string_view n = line == Paytable::kNoHand ? Paytable::kLose : Paytable::kTable[line].name;
    return QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size()));
}

// The value that makes randomBelow(52) give this card.

// Puts the rules into a chosen arrangement: the given hand, the given deck, the rest discarded.
void arrange(PokerRules& r, const std::array<std::int16_t, 5>& inHand, const QList<int>& deck)
{
    // Starts with each card discarded and then takes the hand and the deck out of the pile, so no
    // card is forgotten. The two lists must not overlap or repeat a card. Five in the hand and
    // three in the deck leave 52 - 5 - 3 = 44 discards.
    r.blnInDeck.fill(kFalse);
    r.blnInDiscard.fill(kTrue);
    for (int i = 1; i <= 5; ++i) {
        r.intHand[i] = inHand[i - 1];
        r.blnInDiscard[inHand[i - 1]] = kFalse;
    }
    for (int c : deck) {
        r.blnInDeck[c] = kTrue;
        r.blnInDiscard[c] = kFalse;
    }
    // With this flag off, the next beginDeal treats the hand as played and discards it.
    r.blnFirstDeal = kFalse;
}
} // namespace

class TestPokerRules : public QObject {
    Q_OBJECT
private slots:
    void paytable_data();
    void paytable();
    void everyHandCountsAsTheCombinatorialTable();

    void newGameFillsTheDeck();
    void firstDealTakesTheStakeAndDiscardsNothing();
    void redrawWithTwoHeldThenNextDeal();
    void allFiveHeldDrawsNothing();
    void shortDeckIsRefilledBeforeDrawing();
    void redrawDiscardsCanBeDrawnAgainWhenTheDeckIsShort();
    void drawingSkipsCardsOutsideTheDeck();
    void shuffleLeavesTheHandAndMarks();
    void flightsLeaveTheCardInNoPlace();
    void onlyMarksOnLandedCardsSurviveTheDeal();
    void abandonAndFinish();
    void newGameInTheMiddleOfAHandPreparesADeal();
    void aniCard_data();
    void aniCard();
    void toggleHoldInvertsOneSlot();
    void settlePaysTheHand_data();
    void settlePaysTheHand();
};

void TestPokerRules::paytable_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("payout");
    // The ace counts low in A 2 3 4 5 and high in T J Q K A, but a run may not pass through it;
    // the Q K A 2 3 rows below pin that down.
    QTest::newRow("wheel, mixed suits") << "A0 21 32 43 50" << "Straight" << qint64(750);
    QTest::newRow("ten to ace, mixed") << "T0 J1 Q2 K3 A0" << "Straight" << qint64(750);
    QTest::newRow("royal flush") << "T2 J2 Q2 K2 A2" << "Royal Flush" << qint64(100000);
    QTest::newRow("steel wheel is no royal") << "A1 21 31 41 51" << "Straight Flush" << qint64(50000);
    QTest::newRow("nine to king suited") << "93 T3 J3 Q3 K3" << "Straight Flush" << qint64(50000);
    QTest::newRow("no run through the ace") << "Q0 K1 A2 23 30" << "You Lose" << qint64(0);
    QTest::newRow("no run through the ace, suited") << "Q0 K0 A0 20 30" << "Flush" << qint64(2000);
    QTest::newRow("pair of twos") << "20 21 72 93 J0" << "Two of a Kind" << qint64(70);
    QTest::newRow("pair of aces") << "A0 A1 72 93 J0" << "Two of a Kind" << qint64(70);
    // This hand also contains three of a kind and a pair, so it shows that the better line wins.
    QTest::newRow("full house before three") << "50 51 52 K0 K1" << "Full House" << qint64(5000);
    QTest::newRow("four of a kind") << "30 31 32 33 K0" << "Four of a Kind" << qint64(15000);
    QTest::newRow("three of a kind") << "80 81 82 K0 20" << "Three of a Kind" << qint64(400);
    QTest::newRow("two pair") << "70 71 J2 J3 A0" << "Two Pair" << qint64(90);
    QTest::newRow("flush without run") << "21 51 81 J1 K1" << "Flush" << qint64(2000);
    QTest::newRow("gap of one") << "20 31 42 53 70" << "You Lose" << qint64(0);
    QTest::newRow("ace high, nothing") << "A0 31 52 93 J0" << "You Lose" << qint64(0);
}

void TestPokerRules::paytable()
{
    QFETCH(QString, cards);
    QFETCH(QString, name);
    QFETCH(qint64, payout);
    std::array<std::int16_t, 5> h = hand(cards);
    // next_permutation stops after the highest order, so only a sorted start visits all 5! = 120
    // arrangements.
    std::sort(h.begin(), h.end());
    // The slots' order does not matter: every arrangement scores the same.
    do {
        const int line = Paytable::Evaluate(h);
        QCOMPARE(lineName(line), name);
        QCOMPARE(line == Paytable::kNoHand ? qint64(0) : qint64(Paytable::kTable[line].payout), payout);
    } while (std::next_permutation(h.begin(), h.end()));
}

void TestPokerRules::everyHandCountsAsTheCombinatorialTable()
{
    const std::array<std::int64_t, Paytable::kLines + 1> counts = Paytable::CountAllHands(); // the last: losing hands
    // Best line first, losing hands last. The ten numbers add up to 2,598,960, the number of
    // five-card hands from 52 cards. For instance, 10 runs in 4 suits make 40 straight flushes, of
    // which 4 are royal, leaving 36.
    const std::array<qint64, Paytable::kLines + 1> expected{4,     36,     624,     3744,    5108,
                                                            10200, 54912, 123552, 1098240, 1302540};
    for (int i = 0; i <= Paytable::kLines; ++i) {
        // The last count has no line in the table, so its index is turned into -1 to get the
        // losing name.
        QVERIFY2(counts[i] == expected[i], qPrintable(QStringLiteral("%1: %2 hands, expected %3")
                                                          .arg(lineName(i == Paytable::kLines ? -1 : i))
                                                          .arg(counts[i])
                                                          .arg(expected[i])));
    }
}

void TestPokerRules::newGameFillsTheDeck()
{
    PokerRules r;
    // Leftovers from an earlier game, so that the checks below show a real reset and not just the
    // values of a new object.
    r.lngHandsDealt = 17;
    r.sngMoney = 3;
    r.blnInDiscard[4] = kTrue;
    r.intHand[2] = 9;
    r.NewGame();
    QCOMPARE(r.sngMoney, std::int64_t(500));
    QCOMPARE(r.CardsInDeck(), std::int16_t(52));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(r.intHand[i], std::int16_t(-1));
    QCOMPARE(r.blnFirstDeal, kTrue);
    QCOMPARE(r.lngHandsDealt, 17); // never reset
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::firstDealTakesTheStakeAndDiscardsNothing()
{
    ScopedRandom<SeededRandom> rnd(7u);
    PokerRules r;
    // Starts away from zero to show that the deal adds one to the running count.
    r.lngHandsDealt = 3;
    r.NewGame();
    r.beginDeal();
    r.Deal();
    // The stake of 50 leaves 450 of the 500, and five cards leave 47 in the deck. No old hand
    // exists yet, so the discard pile stays empty.
    QCOMPARE(r.sngMoney, std::int64_t(450));
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    QCOMPARE(r.lngHandsDealt, 4);
    QCOMPARE(r.blnFirstDeal, kFalse);
    QVERIFY(r.handFull());
    QVERIFY(!r.dealing());
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::redrawWithTwoHeldThenNextDeal()
{
    ScopedRandom<SeededRandom> rnd(11u);
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    r.Deal();
    const std::int16_t kept2 = r.intHand[2];
    const std::int16_t kept4 = r.intHand[4];
    const std::int16_t gone1 = r.intHand[1];
    r.blnHeld[2] = kTrue;
    r.blnHeld[4] = kTrue;
    // Discards the cards without a mark at once, before anything is drawn, and flags their slots
    // in blnFill; held slots are left alone.
    r.beginRedraw();
    QCOMPARE(r.blnFill[1], kTrue);
    QCOMPARE(r.blnFill[2], kFalse);
    QCOMPARE(r.blnInDiscard[gone1], kTrue);
    r.Deal();
    // Three new cards: 47 - 3 = 44 in the deck, and the three replaced ones in the pile.
    QCOMPARE(r.CardsInDeck(), std::int16_t(44));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(3));
    QCOMPARE(r.intHand[2], kept2);
    QCOMPARE(r.intHand[4], kept4);
    // The marks are used up by the redraw, so they cannot carry over into the next hand.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(r.blnHeld[i], kFalse);
    QVERIFY(r.invariantHolds());

    // The whole old hand goes to the pile here, 3 + 5 = 8, before the new cards are drawn; drawing
    // then lowers only the deck, 44 - 5 = 39.
    r.beginDeal();
    QCOMPARE(r.CardsInDiscard(), std::int16_t(8));
    r.Deal();
    QCOMPARE(r.CardsInDiscard(), std::int16_t(8));
    QCOMPARE(r.CardsInDeck(), std::int16_t(39));
    QCOMPARE(r.sngMoney, std::int64_t(400));
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::allFiveHeldDrawsNothing()
{
    ScopedRandom<SeededRandom> rnd(5u);
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    r.Deal();
    // With no slot to fill, Deal must leave hand, deck and pile as they were, and still come to an
    // end.
    const auto before = r.intHand;
    r.blnHeld.fill(kTrue);
    r.beginRedraw();
    r.Deal();
    QCOMPARE(r.intHand, before);
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
}

void TestPokerRules::shortDeckIsRefilledBeforeDrawing()
{
    PokerRules r;
    arrange(r, {0, 1, 2, 3, 4}, {10, 11, 12});
    QCOMPARE(r.CardsInDeck(), std::int16_t(3));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(44));
    // Card 4 was in the hand and goes to the discard pile: with the refill first it can come back.
    ScopedRandom<SequenceRandom> rnd(QList<double>{drawFor(4), drawFor(20), drawFor(30), drawFor(40), drawFor(50)});
    r.beginDeal();
    // Returns true because it had to refill: three cards cannot fill five slots. The 44 discards
    // and the five old hand cards join the deck, which is full again with 52.
    QVERIFY(r.startDeal());
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    // False means no stop for flights, so this one call draws all five cards.
    r.dealUntilFlight(false);
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QCOMPARE(r.intHand[1], std::int16_t(4));
    // Five draws for five slots: none was rejected, so card 4 really was back in the deck at the
    // first one.
    QCOMPARE(rnd->draws, 5);
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::redrawDiscardsCanBeDrawnAgainWhenTheDeckIsShort()
{
    PokerRules r;
    // Two cards are too few for the four slots to fill. The pile holds 45, and the redraw adds
    // four to make 49.
    arrange(r, {0, 1, 2, 3, 4}, {10, 11});
    r.blnHeld[1] = kTrue;
    // The four cards discarded by this very redraw are drawn again.
    ScopedRandom<SequenceRandom> rnd(QList<double>{drawFor(4), drawFor(3), drawFor(2), drawFor(1)});
    r.beginRedraw();
    QCOMPARE(r.CardsInDiscard(), std::int16_t(49));
    r.Deal();
    // The held card stays out of the refill. The deck gets 2 + 49 = 51 cards and gives up four,
    // which leaves 47.
    QCOMPARE(r.intHand[1], std::int16_t(0));
    QCOMPARE(r.intHand[2], std::int16_t(4));
    QCOMPARE(r.intHand[3], std::int16_t(3));
    QCOMPARE(r.intHand[4], std::int16_t(2));
    QCOMPARE(r.intHand[5], std::int16_t(1));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::drawingSkipsCardsOutsideTheDeck()
{
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    // 0 twice: the second time card 0 is in the hand already and the draw goes on.
    ScopedRandom<SequenceRandom> rnd(QList<double>{drawFor(0), drawFor(0), drawFor(5), drawFor(0), drawFor(5), drawFor(6),
                                                   drawFor(7), drawFor(8)});
    r.Deal();
    QCOMPARE(r.intHand[1], std::int16_t(0));
    QCOMPARE(r.intHand[2], std::int16_t(5));
    QCOMPARE(r.intHand[3], std::int16_t(6));
    QCOMPARE(r.intHand[4], std::int16_t(7));
    QCOMPARE(r.intHand[5], std::int16_t(8));
    // Five cards took eight draws: 0, then 0 and 5, then 0, 5 and 6, then 7, then 8. The three
    // repeats were thrown away without using up a slot.
    QCOMPARE(rnd->draws, 8);
}

void TestPokerRules::shuffleLeavesTheHandAndMarks()
{
    PokerRules r;
    arrange(r, {0, 1, 2, 3, 4}, {10, 11});
    r.blnHeld[3] = kTrue;
    // Only the pile goes back: 2 + 45 = 47. Cards in the hand must stay out of the deck, or they
    // could be drawn a second time.
    r.Shuffle();
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    QCOMPARE(r.intHand[3], std::int16_t(2));
    QCOMPARE(r.blnHeld[3], kTrue);
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::flightsLeaveTheCardInNoPlace()
{
    ScopedRandom<SeededRandom> rnd(3u);
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    // False, as a full deck needs no refill.
    QVERIFY(!r.startDeal());
    for (int slot = 1; slot <= 5; ++slot) {
        // Takes the next card out of the deck and stops with it in the air. Until landFlight the
        // slot stays at -1, and invariantHolds accepts the card as being in flight.
        QVERIFY(r.dealUntilFlight(true));
        QCOMPARE(r.flightSlot(), slot);
        const std::int16_t c = r.cardInFlight();
        QVERIFY(c >= 0 && c < 52);
        QCOMPARE(r.intHand[slot], std::int16_t(-1));
        QCOMPARE(r.blnInDeck[c], kFalse);
        QCOMPARE(r.CardsInDeck(), std::int16_t(52 - slot));
        QVERIFY(r.invariantHolds());
        r.landFlight();
        QCOMPARE(r.intHand[slot], c);
        QCOMPARE(r.cardInFlight(), std::int16_t(-1));
        QVERIFY(r.invariantHolds());
    }
    // After the fifth landing no slot is left, so this call finds nothing to fly, and the deal is
    // over.
    QVERIFY(!r.dealUntilFlight(true));
    QVERIFY(!r.dealing());
}

void TestPokerRules::onlyMarksOnLandedCardsSurviveTheDeal()
{
    ScopedRandom<SeededRandom> rnd(9u);
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    r.startDeal();
    QVERIFY(r.dealUntilFlight(true));
    r.landFlight(); // slot 1 landed
    QVERIFY(r.dealUntilFlight(true)); // slot 2 flies
    r.blnHeld[1] = kTrue; // on a landed card
    r.blnHeld[2] = kTrue; // on the slot in flight
    r.blnHeld[4] = kTrue; // on a slot still to come
    // Lands the flying card and draws the remaining ones without further stops. A mark survives
    // only on slot 1, whose card was already there when it was set; the others would hold cards
    // nobody had seen.
    r.finishDeal();
    QCOMPARE(r.blnHeld[1], kTrue);
    QCOMPARE(r.blnHeld[2], kFalse);
    QCOMPARE(r.blnHeld[4], kFalse);
    QVERIFY(r.handFull());
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::abandonAndFinish()
{
    ScopedRandom<SeededRandom> rnd(21u);
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    r.startDeal();
    QVERIFY(r.dealUntilFlight(true));
    r.landFlight();
    QVERIFY(r.dealUntilFlight(true));
    const std::int16_t flying = r.cardInFlight();
    // Puts the flying card back into the deck but leaves the landed one in slot 1, hence 52 - 1 =
    // 51.
    r.abandonDeal();
    QVERIFY(!r.dealing());
    QCOMPARE(r.blnInDeck[flying], kTrue);
    QCOMPARE(r.CardsInDeck(), std::int16_t(51));
    QVERIFY(r.invariantHolds());

    // A new game has to work from the half-dealt hand left above. This time finishDeal completes
    // the deal, so five cards are gone from the deck.
    r.NewGame();
    r.beginDeal();
    r.startDeal();
    QVERIFY(r.dealUntilFlight(true));
    r.finishDeal();
    QVERIFY(!r.dealing());
    QVERIFY(r.handFull());
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::newGameInTheMiddleOfAHandPreparesADeal()
{
    ScopedRandom<SeededRandom> rnd(4u);
    PokerRules r;
    r.NewGame();
    r.beginDeal();
    r.Deal();
    // Stands for a player who starts over with a card marked; neither the mark nor a slot waiting
    // to be filled may reach the new game.
    r.blnHeld[2] = kTrue;
    r.NewGame();
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(r.blnHeld[i], kFalse);
        QCOMPARE(r.blnFill[i], kFalse);
    }
    // The next press deals: nothing empty goes to the discard pile.
    r.beginDeal();
    r.Deal();
    QCOMPARE(r.CardsInDiscard(), std::int16_t(0));
    QCOMPARE(r.CardsInDeck(), std::int16_t(47));
    QVERIFY(r.invariantHolds());
}

void TestPokerRules::aniCard_data()
{
    QTest::addColumn<int>("fromX");
    QTest::addColumn<int>("toX");
    QTest::addColumn<int>("num");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    // The path is a straight line in five equal steps. From 255 to 65 is -38 a frame, so frame 3
    // is at 255 - 114 = 141, and 226 / 5 = 45.2 down a frame gives 135.6. Frame 5 must hit the
    // target exactly.
    QTest::newRow("full deck, slot 1, frame 1") << 255 << 65 << 1 << 217.0f << 45.2f;
    QTest::newRow("full deck, slot 1, frame 3") << 255 << 65 << 3 << 141.0f << 135.6f;
    QTest::newRow("full deck, slot 1, frame 5") << 255 << 65 << 5 << 65.0f << 226.0f;
    // Here the card moves right, 450 / 5 = 90 a frame: -5 + 180 = 175 at frame 2.
    QTest::newRow("empty deck, slot 5, frame 2") << -5 << 445 << 2 << 175.0f << 90.4f;
    QTest::newRow("empty deck, slot 5, frame 5") << -5 << 445 << 5 << 445.0f << 226.0f;
}

void TestPokerRules::aniCard()
{
    QFETCH(int, fromX);
    QFETCH(int, toX);
    QFETCH(int, num);
    QFETCH(float, x);
    QFETCH(float, y);
    // No row expects -1, so a result that AniCard failed to set would show up.
    float nx = -1;
    float ny = -1;
    AniCard(std::int16_t(fromX), 0, std::int16_t(toX), 226, 5, std::int16_t(num), nx, ny);
    QCOMPARE(nx, x);
    QCOMPARE(ny, y);
}

void TestPokerRules::toggleHoldInvertsOneSlot()
{
    PokerRules r;
    // The result is the new state of the mark, not the old one.
    QCOMPARE(r.toggleHold(3), kTrue);
    QCOMPARE(r.blnHeld[3], kTrue);
    for (int i : {1, 2, 4, 5})
        QCOMPARE(r.blnHeld[i], kFalse);
    QCOMPARE(r.toggleHold(3), kFalse);
    QCOMPARE(r.blnHeld[3], kFalse);
}

void TestPokerRules::settlePaysTheHand_data()
{
    QTest::addColumn<QList<int>>("hand");
    QTest::addColumn<qint64>("money");
    QTest::addColumn<bool>("wins");
    QTest::addColumn<qint64>("payout");
    QTest::addColumn<bool>("outOfMoney");
    // Card n: face value n / 4 (0 the ace), suit n % 4.
    QTest::newRow("royal flush") << QList<int>{0, 48, 44, 40, 36} << qint64(450) << true << qint64(100000) << false;
    // Ace, 2, 3, 4 and 7 in mixed suits score nothing. A bankroll of exactly 50 still pays for one
    // more hand, so the limit is "less than the stake".
    QTest::newRow("nothing, bankroll still covers the stake") << QList<int>{0, 5, 10, 15, 24} << qint64(50) << false
                                                              << qint64(0) << false;
    QTest::newRow("nothing, and out of money") << QList<int>{0, 5, 10, 15, 24} << qint64(40) << false << qint64(0)
                                               << true;
}

void TestPokerRules::settlePaysTheHand()
{
    QFETCH(QList<int>, hand);
    QFETCH(qint64, money);
    QFETCH(bool, wins);
    QFETCH(qint64, payout);
    QFETCH(bool, outOfMoney);
    PokerRules r;
    r.sngMoney = money;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        r.intHand[i] = static_cast<std::int16_t>(hand[i - 1]);
        // Fresh rules have the whole deck in place, so each card put into the hand must leave it,
        // or invariantHolds would find it in two places.
        r.blnInDeck[hand[i - 1]] = kFalse;
    }
    const PokerRules::Settlement result = r.settle();
    QCOMPARE(result.line != Paytable::kNoHand, wins);
    QCOMPARE(result.payout, payout);
    // settle adds the payout to the bankroll itself; a caller that added result.payout again would
    // pay twice.
    QCOMPARE(r.sngMoney, money + payout);
    QCOMPARE(result.outOfMoney, outOfMoney);
    QVERIFY(r.invariantHolds());
}

QTEST_GUILESS_MAIN(TestPokerRules)
#include "test_poker_rules.moc"
