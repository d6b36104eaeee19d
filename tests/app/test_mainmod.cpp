/*
 * Checks the program's shared state after InitGlobals(), the game texts, the splitting and naming
 * of card numbers, and the random source with its bounded draw. The state is static, so init()
 * resets it before each test. Tests that call InitGlobals() create a RecordingCardLibrary first
 * and read from it how often the library was started or ended.
 */
#include "app/cardnames.h"
#include "app/mainmod.h"
#include "app/startup.h"
#include "fakerandom.h"
#include "recordingcards.h"

#include <QtTest/QtTest>

class TestMainMod : public QObject {
    Q_OBJECT
private slots:
    void init() { MainMod::ResetForTests(); }

    void initGlobalsFillsTheSharedState()
    {
        RecordingCardLibrary cards;
        ScopedRandom<SequenceRandom> rnd(QList<double>{0.5});
        MainMod::InitGlobals();
        QCOMPARE(MainMod::intCurGame, std::int16_t(7));
        QCOMPARE(MainMod::blnAnimate, kTrue);
        QCOMPARE(MainMod::intCardBack, std::int16_t(54));
        QCOMPARE(MainMod::lngCardWidth, 71);
        QCOMPARE(MainMod::lngCardHeight, 96);
        QCOMPARE(cards.inits, 1);
        QCOMPARE(rnd->seeds, 1);
    }

    // The names and rules texts are the games' own, as the table of games gives them; a slot
    // without a game is named by its number.
    void texts_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rules");
        QTest::newRow("1") << 1 << "Poker" << "This is how to play Poker";
        QTest::newRow("2") << 2 << "Solitaire" << "This is how to play Solitaire";
        QTest::newRow("3") << 3 << "Game 3" << "This is how to play Game 3";
        QTest::newRow("5, a game of its own") << 5 << "Whist" << "Seven tricks win.";
        QTest::newRow("6") << 6 << "Game 6" << "This is how to play Game 6";
    }
    void texts()
    {
        QFETCH(int, slot);
        QFETCH(QString, name);
        QFETCH(QString, rules);
        RecordingCardLibrary cards;
        MainMod::SetGameTexts({{1, QStringLiteral("Poker"), MainMod::HowToPlayText(QStringLiteral("Poker"))},
                               {2, QStringLiteral("Solitaire"), MainMod::HowToPlayText(QStringLiteral("Solitaire"))},
                               {5, QStringLiteral("Whist"), QStringLiteral("Seven tricks win.")}});
        MainMod::InitGlobals();
        // Emptied before the comparisons, so a failing one cannot leave these games behind for
        // later tests. It also shows that InitGlobals() keeps the texts by itself.
        MainMod::SetGameTexts({});
        QCOMPARE(MainMod::strGameName[slot], name);
        QCOMPARE(MainMod::strHowToPlay[slot], rules);
    }

    void initGlobalsAgainRestoresTheOptions()
    {
        RecordingCardLibrary cards;
        MainMod::InitGlobals();
        // All three are moved off their defaults first, so the second InitGlobals() has something
        // to restore.
        MainMod::blnAnimate = kFalse;
        MainMod::intCardBack = 60;
        MainMod::intCurGame = 0;
        MainMod::InitGlobals();
        QCOMPARE(MainMod::blnAnimate, kTrue);
        QCOMPARE(MainMod::intCardBack, std::int16_t(54));
        QCOMPARE(MainMod::intCurGame, std::int16_t(7));
        QCOMPARE(cards.inits, 2);
        // The second start does not end the library in between.
        QCOMPARE(cards.terms, 0);
    }

    void splitCard_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("value");
        QTest::newRow("ace") << 0 << 0 << 0;
        QTest::newRow("king") << 51 << 3 << 12;
        // The suit is the remainder by 4 and the value the quotient: 38 = 9 * 4 + 2 gives suit 2,
        // value 9.
        QTest::newRow("ten") << 38 << 2 << 9;
        QTest::newRow("two of suit 1") << 5 << 1 << 1;
    }
    void splitCard()
    {
        QFETCH(int, card);
        QFETCH(int, suit);
        QFETCH(int, value);
        // -9 is no valid suit or value, so a result that was never written shows up.
        std::int16_t s = -9, v = -9;
        MainMod::SplitCard(static_cast<std::int16_t>(card), s, v);
        QCOMPARE(int(s), suit);
        QCOMPARE(int(v), value);
    }

    void defaultRandomIsInUnitInterval()
    {
        ClockSeededRandom r(12345);
        double lo = 1, hi = 0;
        for (int i = 0; i < 100000; ++i) {
            const double v = r.next();
            QVERIFY(v >= 0.0 && v < 1.0);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Among 100000 even draws about 100 fall below 0.001 and as many above 0.999, so both ends
        // should be reached.
        QVERIFY(lo < 0.001);
        QVERIFY(hi > 0.999);
    }

    void cardNames_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Ace of Spades";
        QTest::newRow("5") << 5 << "Two of Hearts";
        QTest::newRow("38") << 38 << "Ten of Diamonds";
        QTest::newRow("51") << 51 << "King of Clubs";
        QTest::newRow("back") << 54 << "Card back 54";
        QTest::newRow("picture") << 66 << "Picture card 66";
        // One past the last card number, 68: the name is empty.
        QTest::newRow("none") << 69 << "";
    }
    void cardNames()
    {
        QFETCH(int, card);
        QFETCH(QString, name);
        QCOMPARE(CardNames::name(card), name);
    }

    void randomBelowNeverReachesTheCount()
    {
        // 0.999999999 * 52 is just under 52 and is cut to 51. A source value of 1.0 would give 52,
        // one too many, and has to be held at 51.
        ScopedRandom<SequenceRandom> rnd(QList<double>{0.0, 0.999999999, 1.0});
        QCOMPARE(randomBelow(52), 0);
        QCOMPARE(randomBelow(52), 51);
        QCOMPARE(randomBelow(52), 51);
    }
};

// Runs without a GUI application, as no test here opens a window.
QTEST_GUILESS_MAIN(TestMainMod)
#include "test_mainmod.moc"
