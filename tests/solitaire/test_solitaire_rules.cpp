/*
 * Tests the solitaire dealing by running NewGame on random sources with known output and reading
 * the public arrays it leaves behind. faultIn holds the rules of a correct deal and is shared by
 * the tests that need the whole layout checked; the other tests look at the draw order, at repeats
 * and at how evenly the cards are spread. Each ScopedRandom must exist before the NewGame it
 * steers, and it puts the former source back when the test ends.
 */
#include "fakerandom.h"
#include "solitaire/solitaire_rules.h"

#include <QtTest/QtTest>
#include <array>
#include <set>

namespace {
using Rules = SolitaireRules;

// A value that makes randomBelow(52) come out as the given card.
double drawOf(int card)
{
    // For card 51 this gives 51.5 / 52, about 0.990, and the whole part of 0.990 x 52 is 51 again;
    // the half keeps rounding from slipping into a neighbouring card.
    return drawFor(card, Rules::kCards);
}

// Checks the shape every deal must have; returns an empty string or the first fault found.
QString faultIn(const Rules& s)
{
    // Collects the dealt cards, first to catch a duplicate and then to work out which cards must
    // still be in the deck.
    std::set<int> dealt;
    for (int c = 1; c <= Rules::kColumns; ++c) {
        for (int r = 0; r < Rules::kRows; ++r) {
            const int card = s.intTableau[c][r];
            const int face = s.intFaceDown[c][r];
            // Column c holds c cards in rows 0 to c - 1, so column 3 must have -1 in both arrays
            // from row 3 on.
            if (r >= c) {
                if (card != -1 || face != -1)
                    return QStringLiteral("column %1 row %2 should be empty").arg(c).arg(r);
                continue;
            }
            if (card < 0 || card > 51)
                return QStringLiteral("column %1 row %2 holds %3").arg(c).arg(r).arg(card);
            // Only the last card of a column lies face up (0); in column 3 the flags read 1, 1, 0.
            if (face != (r == c - 1 ? 0 : 1))
                return QStringLiteral("column %1 row %2 has face flag %3").arg(c).arg(r).arg(face);
            if (!dealt.insert(card).second)
                return QStringLiteral("card %1 dealt twice").arg(card);
        }
    }
    if (dealt.size() != Rules::kDealtCards)
        return QStringLiteral("%1 cards dealt").arg(dealt.size());
    for (int n = 0; n < Rules::kCards; ++n) {
        // The deck must be the exact complement of the tableau: 52 - 28 leaves 24 cards flagged
        // kTrue.
        const Flag expected = dealt.count(n) ? kFalse : kTrue;
        if (s.blnInDeck[n] != expected)
            return QStringLiteral("blnInDeck(%1) is %2").arg(n).arg(s.blnInDeck[n]);
        if (s.blnInDiscard[n] != kFalse)
            return QStringLiteral("blnInDiscard(%1) is %2").arg(n).arg(s.blnInDiscard[n]);
    }
    // Place 13 is left out on purpose, since a deal does not reset it;
    // newGameForgetsThePreviousDeal relies on that.
    for (int pile = 0; pile < Rules::kPiles; ++pile)
        for (int place = 0; place <= 12; ++place)
            if (s.intFoundation[pile][place] != -1)
                return QStringLiteral("foundation %1 place %2 not empty").arg(pile).arg(place);
    return {};
}
} // namespace

class TestSolitaireRules : public QObject {
    Q_OBJECT
private slots:
    void loadedStateIsZero();
    void everyDealHasTheTableauShape();
    void dealsDiffer();
    void pinnedDealFollowsTheDrawOrder();
    void newGameForgetsThePreviousDeal();
    void everyCardEquallyLikelyInEveryPlace();
};

void TestSolitaireRules::loadedStateIsZero()
{
    // Before NewGame the tableau holds 0, which is a valid card number, and not the -1 that marks
    // an empty place after a deal.
    const Rules s;
    for (int n = 0; n < Rules::kCards; ++n) {
        QCOMPARE(s.blnInDeck[n], kFalse);
        QCOMPARE(s.blnInDiscard[n], kFalse);
    }
    for (int c = 1; c <= Rules::kColumns; ++c)
        for (int r = 0; r < Rules::kRows; ++r) {
            QCOMPARE(s.intTableau[c][r], std::int16_t(0));
            QCOMPARE(s.intFaceDown[c][r], std::int16_t(0));
        }
}

void TestSolitaireRules::everyDealHasTheTableauShape()
{
    ScopedRandom<SeededRandom> random(20240611u);
    Rules s;
    for (int deal = 0; deal < 2000; ++deal) {
        s.NewGame();
        const QString fault = faultIn(s);
        // QFAIL returns from the function it stands in, so faultIn hands back a text and the test
        // adds the number of the deal.
        if (!fault.isEmpty())
            QFAIL(qPrintable(QStringLiteral("deal %1: %2").arg(deal).arg(fault)));
        for (int c = 1; c <= Rules::kColumns; ++c)
            QCOMPARE(s.cardsInColumn(c), c);
    }
}

void TestSolitaireRules::dealsDiffer()
{
    ScopedRandom<SeededRandom> random(7u);
    Rules s;
    // Arrays compare element by element, so two deals count as the same only if all 28 places
    // match.
    std::set<std::array<std::int16_t, Rules::kDealtCards>> seen;
    constexpr int kDeals = 500;
    for (int deal = 0; deal < kDeals; ++deal) {
        s.NewGame();
        std::array<std::int16_t, Rules::kDealtCards> tableau{};
        int i = 0;
        for (int c = 1; c <= Rules::kColumns; ++c)
            for (int r = 0; r < c; ++r)
                tableau[i++] = s.intTableau[c][r];
        seen.insert(tableau);
    }
    // With a fixed seed the result is repeatable; a repeated tableau would leave the set smaller
    // than 500.
    QCOMPARE(int(seen.size()), kDeals);
}

void TestSolitaireRules::pinnedDealFollowsTheDrawOrder()
{
    // Column 1 takes the first draw; column 2 draws 51 and 0 (51 is out: drawn again), then
    // 0 and 51 (both out) and 1; the other 25 places take 2 to 26 in order.
    QList<double> values{drawOf(51), drawOf(51), drawOf(0), drawOf(0), drawOf(51), drawOf(1)};
    for (int card = 2; card <= 26; ++card)
        values.append(drawOf(card));
    ScopedRandom<SequenceRandom> random(values);
    Rules s;
    s.NewGame();
    // 28 cards placed plus 3 rejected draws (51, 0 and 51) make 31. SequenceRandom starts over
    // when its values run out, so an extra draw would show up here rather than as an error.
    QCOMPARE(random->draws, 31);

    // The first entry is empty so that the table can be indexed by column number, which starts at
    // 1.
    const std::array<std::array<int, 7>, 8> expected{{
        {},
        {51},
        {0, 1},
        {2, 3, 4},
        {5, 6, 7, 8},
        {9, 10, 11, 12, 13},
        {14, 15, 16, 17, 18, 19},
        {20, 21, 22, 23, 24, 25, 26},
    }};
    for (int c = 1; c <= Rules::kColumns; ++c)
        for (int r = 0; r < c; ++r)
            QCOMPARE(int(s.intTableau[c][r]), expected[c][r]);
    QCOMPARE(faultIn(s), QString());
    // Cards 0 to 26 and 51 are on the tableau, which leaves exactly these 24 in the deck.
    for (int n = 27; n <= 50; ++n)
        QCOMPARE(s.blnInDeck[n], kTrue);
}

void TestSolitaireRules::newGameForgetsThePreviousDeal()
{
    ScopedRandom<SeededRandom> random(99u);
    Rules s;
    // Leftovers in every array, including places a deal never fills.
    for (auto& column : s.intTableau)
        column.fill(33);
    for (auto& column : s.intFaceDown)
        column.fill(1);
    s.blnInDiscard.fill(kTrue);
    for (auto& pile : s.intFoundation)
        pile.fill(12);
    // The planted 33 is a valid card, so a place NewGame failed to clear would be reported as one
    // that should be empty.
    s.NewGame();
    QCOMPARE(faultIn(s), QString());
    // Place 13 of each pile is not New Game's business.
    for (const auto& pile : s.intFoundation)
        QCOMPARE(pile[13], std::int16_t(12));
}

void TestSolitaireRules::everyCardEquallyLikelyInEveryPlace()
{
    // counts[place][card] over many deals from a fixed seed: each place's distribution over the
    // 52 cards must pass a chi-square test (51 degrees of freedom).
    ScopedRandom<SeededRandom> random(0x5eed5011u);
    constexpr int kDeals = 20000;
    std::array<std::array<int, Rules::kCards>, Rules::kDealtCards> counts{};
    Rules s;
    for (int deal = 0; deal < kDeals; ++deal) {
        s.NewGame();
        // Numbers the places column by column: column 1 is place 0, column 2 is places 1 and 2,
        // and column 7 is places 21 to 27.
        int place = 0;
        for (int c = 1; c <= Rules::kColumns; ++c)
            for (int r = 0; r < c; ++r)
                ++counts[place++][s.intTableau[c][r]];
    }
    // 20000 / 52 is about 384.6 deals for each card in each place; a count of 400 would add 15.4²
    // / 384.6, about 0.62, to that place's sum.
    const double expected = double(kDeals) / Rules::kCards;
    // Chi-square with 51 degrees of freedom exceeds 110 with a probability of about 1e-6; the
    // total over all 28 places (1428 degrees, standard deviation about 53) has a wide margin too.
    constexpr double kPlaceCritical = 110.0;
    // Six standard deviations above the mean, 1428 + 321 = 1749; this catches a slight bias spread
    // over many places that no single place would reveal.
    constexpr double kTotalCritical = 1428.0 + 6 * 53.5;
    double total = 0;
    for (int place = 0; place < Rules::kDealtCards; ++place) {
        double chi = 0;
        for (int card = 0; card < Rules::kCards; ++card) {
            const double d = counts[place][card] - expected;
            chi += d * d / expected;
        }
        total += chi;
        if (chi >= kPlaceCritical)
            QFAIL(qPrintable(QStringLiteral("place %1: chi-square %2").arg(place).arg(chi)));
    }
    qInfo("chi-square over all places: %.1f (1428 degrees of freedom)", total);
    QVERIFY2(total < kTotalCritical, qPrintable(QString::number(total)));
}

QTEST_GUILESS_MAIN(TestSolitaireRules)
#include "test_solitaire_rules.moc"
