#include "imagediff.h"
#include "app/cardnames.h"
#include "app/mainmod.h"
#include "cards/cards.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/frmmain.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "poker/cardflight.h"
#include "poker/frmpoker.h"
#include "testapp.h"

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QFrame>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTextLayout>
#include <QtTest/QtTest>
#include <optional>

namespace {
const QString kDeal = QStringLiteral("&Deal");
const QString kRedraw = QStringLiteral("Re&draw");
constexpr int kBack = 54;


struct Spot {
    int x, y;
};
constexpr Spot kSlot[6] = {{0, 0}, {100, 270}, {195, 270}, {290, 270}, {385, 270}, {480, 270}};

QList<RecordingCardLibrary::Draw> backsAt(int y0, int count, bool rightPile)
{
    QList<RecordingCardLibrary::Draw> out;
    for (int k = 1; k <= count; ++k)
        out.append({nullptr, rightPile ? 510 - 5 * (k - 1) : 5 * (k - 1), y0, kBack, 1, 0xFFFFFF});
    return out;
}
} // namespace

class TestFrmPoker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void beforeNewGameOnlyTheTitle();
    void newGameLaysOutTheTable();
    void dealAndRedrawDrawing();
    void holdBands_data();
    void holdBands();
    void clickWhileDealChangesNothing();
    void results_data();
    void results();
    void outOfMoney_data();
    void outOfMoney();
    void currency_data();
    void currency();
    void moneyKeepsItsReadingOrder_data();
    void moneyKeepsItsReadingOrder();
    void enterPressesTheButton();
    void digitKeysHoldLikeClicks();
    void screenReadersHearTheTable();
    void keyboardHoldsUnderTheClicksRule();
    void slotsAndPilesForScreenReaders();
    void handPlacesWaitForTheDealToEnd();
    void facesAreMadeWhileTheTableWaits();
    void dealGivesTheFocusBack_data();
    void dealGivesTheFocusBack();
    void changesAreAnnounced();
    void newGameWhileHoldingDealsNext();
    void handsLabelShowsTheTrueCount();
    void paintIsSafeWhenUnloaded();

    void animatedDealFlightPositions();
    void everyFlightFrameWaits();
    void clicksDuringTheFlights();
    void newGameDuringADeal();
    void returnDuringADeal_data();
    void returnDuringADeal();
    void exitDuringARedrawCompletesAndScores();
    void closeBoxDuringADeal();
    void animationSwitchCountsFromTheNextSlot();
    void dialogsOpenDuringADeal();

private:
    FrmPoker& poker() { return frmPoker(); }
    Surface* surface() { return poker().surface(); }
    QList<RecordingCardLibrary::Draw> draws()
    {
        QList<RecordingCardLibrary::Draw> out = app->cards.drawsOn(&surface()->image());
        for (auto& d : out)
            d.surface = nullptr;
        return out;
    }
    void useCards(const QList<int>& cards)
    {
        rnd.reset();
        QList<double> values;
        for (int c : cards)
            values.append(drawFor(c));
        // Then every card in order, so that a draw always finds one still in the deck.
        for (int c = 0; c < 52; ++c)
            values.append(drawFor(c));
        rnd.emplace(values);
    }
    void newGame() { poker().action("mnuNew")->trigger(); }
    void click(int slot, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(surface(), b, {}, QPoint(kSlot[slot].x, kSlot[slot].y));
    }
    void press() { QTest::mouseClick(poker().cmdGo(), Qt::LeftButton); }
    // The hand by name, from the left, as the announcer joins it.
    QString handNames()
    {
        QStringList names;
        for (int i = 1; i <= 5; ++i)
            names << CardNames::name(poker().rules().intHand[i]);
        return names.join(QStringLiteral(", "));
    }
    // True when the deal under way has ended within five seconds.
    [[nodiscard]] bool waitDeal()
    {
        return QTest::qWaitFor([this] { return !poker().isDealing(); }, 5000);
    }
    std::optional<TestApp> app;
    std::optional<ScopedRandom<SequenceRandom>> rnd;
};

void TestFrmPoker::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFrmPoker::init()
{
    app.emplace();
    QVERIFY(app->start());
    frmMain().LoadGame(1);
    TestApp::settle();
    MainMod::blnAnimate = kFalse;
    app->cards.clear();
}

void TestFrmPoker::cleanup()
{
    rnd.reset();
    app.reset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestFrmPoker::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QSize>("size"); // empty: sized to its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible"); // after Load, whose paint hides the table
    QTest::addColumn<qreal>("points"); // 0: the standard font
    QTest::addColumn<int>("align");
    QTest::newRow("cmdShuffle") << "cmdShuffle" << QPoint(476, 181) << QSize(81, 33) << "Shuffle" << false << 0.0 << 0;
    QTest::newRow("cmdGo") << "cmdGo" << QPoint(15, 183) << QSize(81, 33) << "&Deal" << false << 0.0 << 0;
    QTest::newRow("lblHands") << "lblHands" << QPoint(4, 372) << QSize() << "Hands Dealt: 0" << false << 0.0
                              << int(Qt::AlignLeft);
    QTest::newRow("lblHand") << "lblHand" << QPoint(15, 131) << QSize(545, 37) << "Hand - $5" << false << 9.75
                             << int(Qt::AlignHCenter);
    QTest::newRow("Label2") << "Label2" << QPoint(485, 99) << QSize() << "Discard (0)" << false << 13.5
                            << int(Qt::AlignRight);
    QTest::newRow("Label1") << "Label1" << QPoint(3, 99) << QSize() << "Deck (52)" << false << 13.5
                            << int(Qt::AlignLeft);
    QTest::newRow("lblMessage") << "lblMessage" << QPoint(240, 207) << QSize() << "Click a card to hold it" << false
                                << 0.0 << int(Qt::AlignLeft);
    QTest::newRow("lblScore") << "lblScore" << QPoint(265, 178) << QSize() << "Score" << false << 13.5
                              << int(Qt::AlignHCenter);
}

void TestFrmPoker::controls()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(qreal, points);
    QFETCH(int, align);
    auto* w = poker().widget()->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget(), static_cast<QWidget*>(surface()));
    QCOMPARE(w->pos(), place);
    if (size.isValid())
        QCOMPARE(w->size(), size);
    QCOMPARE(w->isVisible(), visible);
    if (points > 0)
        QCOMPARE(w->font().pixelSize(), Style::msSansSerif(points).pixelSize());
    else
        QCOMPARE(w->font(), surface()->font());
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        QCOMPARE(b->text(), text);
    } else {
        auto* l = qobject_cast<Label*>(w);
        QVERIFY(l);
        QCOMPARE(l->text(), text);
        QCOMPARE(l->textColor(), QColor(Qt::white));
        QCOMPARE(int(l->alignment() & Qt::AlignHorizontal_Mask), align);
        QCOMPARE(l->autoSize(), !size.isValid());
    }
    QVERIFY(poker().cmdGo()->isDefault());
    QVERIFY(!poker().Line1()->isVisible());
    QCOMPARE(poker().Line1()->y(), 226);
}

void TestFrmPoker::beforeNewGameOnlyTheTitle()
{
    QVERIFY(poker().lblGame()->isVisible());
    for (QWidget* w : std::initializer_list<QWidget*>{poker().cmdGo(), poker().cmdShuffle(), poker().lblScore(),
                                                      poker().Label1(), poker().Label2(), poker().lblHands()})
        QVERIFY(!w->isVisible());
    const int paints = poker().paintCount();
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(100, 270));
    QCOMPARE(poker().paintCount(), paints);
    QVERIFY(draws().isEmpty());
}

void TestFrmPoker::newGameLaysOutTheTable()
{
    poker().rules().lngHandsDealt = 6;
    newGame();
    QCOMPARE(poker().rules().sngMoney, std::int64_t(500));
    QCOMPARE(poker().lblScore()->text(), QStringLiteral("$500.00"));
    QCOMPARE(poker().Label1()->text(), QStringLiteral("Deck (52)"));
    QCOMPARE(poker().Label2()->text(), QStringLiteral("Discard (0)"));
    // The count is not written into the label by New Game: it keeps its design caption.
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 0"));
    QVERIFY(poker().cmdGo()->isVisible() && poker().cmdGo()->isEnabled());
    QVERIFY(poker().cmdShuffle()->isVisible() && poker().cmdShuffle()->isEnabled());
    QVERIFY(poker().lblMessage()->isVisible() && poker().lblHands()->isVisible());
    // One repaint from New Game: 52 backs from x = 0 to 255, nothing else.
    QCOMPARE(draws(), backsAt(0, 52, false));

    // Another design is drawn as soon as the table is painted again.
    MainMod::intCardBack = 60;
    app->cards.clear();
    poker().Form_Paint();
    QCOMPARE(draws().size(), 52);
    for (const auto& d : draws())
        QCOMPARE(d.card, 60);
}

void TestFrmPoker::dealAndRedrawDrawing()
{
    useCards({0, 5, 10, 15, 20, 30});
    newGame();
    press();
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
    QVERIFY(poker().cmdGo()->isEnabled() && poker().cmdShuffle()->isEnabled());
    QCOMPARE(poker().Label1()->text(), QStringLiteral("Deck (47)"));
    QCOMPARE(poker().lblScore()->text(), QStringLiteral("$450.00"));
    QVERIFY(!poker().lblHand()->isVisible());

    app->cards.clear();
    click(2);
    click(3);
    click(4);
    click(5);
    QList<RecordingCardLibrary::Draw> expected{{nullptr, 65, 226, 0, 0, 0xFFFFFF},
                                                {nullptr, 160, 226, 5, 2, 0xFFFFFF},
                                                {nullptr, 255, 226, 10, 2, 0xFFFFFF},
                                                {nullptr, 350, 226, 15, 2, 0xFFFFFF},
                                                {nullptr, 445, 226, 20, 2, 0xFFFFFF}};
    expected += backsAt(0, 47, false);
    QCOMPARE(draws().mid(draws().size() - 52), expected);

    // Slot 1 goes to the discard pile and card 30 takes its place; all faces plain again.
    app->cards.clear();
    press();
    expected = {{nullptr, 65, 226, 30, 0, 0xFFFFFF},
                {nullptr, 160, 226, 5, 0, 0xFFFFFF},
                {nullptr, 255, 226, 10, 0, 0xFFFFFF},
                {nullptr, 350, 226, 15, 0, 0xFFFFFF},
                {nullptr, 445, 226, 20, 0, 0xFFFFFF}};
    expected += backsAt(0, 46, false);
    expected += backsAt(0, 1, true);
    QCOMPARE(draws(), expected);
    QCOMPARE(poker().Label2()->text(), QStringLiteral("Discard (1)"));
    QCOMPARE(poker().cmdGo()->text(), kDeal);
    QVERIFY(poker().lblHand()->isVisible());
}

void TestFrmPoker::holdBands_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("slot"); // 0: none
    QTest::newRow("right edge of slot 1") << QPoint(136, 226) << int(Qt::LeftButton) << 1;
    QTest::newRow("just right of slot 1") << QPoint(137, 226) << int(Qt::LeftButton) << 0;
    QTest::newRow("bottom edge of slot 2") << QPoint(160, 322) << int(Qt::LeftButton) << 2;
    QTest::newRow("just below slot 2") << QPoint(200, 323) << int(Qt::LeftButton) << 0;
    QTest::newRow("just above slot 3") << QPoint(290, 225) << int(Qt::LeftButton) << 0;
    QTest::newRow("left edge of slot 1, right button") << QPoint(65, 226) << int(Qt::RightButton) << 1;
    QTest::newRow("just left of slot 1") << QPoint(64, 260) << int(Qt::LeftButton) << 0;
    QTest::newRow("slot 4, middle button") << QPoint(421, 300) << int(Qt::MiddleButton) << 4;
    QTest::newRow("right edge of slot 5") << QPoint(516, 322) << int(Qt::LeftButton) << 5;
    QTest::newRow("just right of slot 5") << QPoint(517, 300) << int(Qt::LeftButton) << 0;
}

void TestFrmPoker::holdBands()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(int, slot);
    useCards({0, 5, 10, 15, 20});
    newGame();
    press();
    for (int round = 1; round <= 2; ++round) {
        const int paints = poker().paintCount();
        QTest::mousePress(surface(), Qt::MouseButton(button), {}, at);
        QCOMPARE(poker().paintCount(), paints + 1); // repainted, mark or not
        for (int i = 1; i <= 5; ++i) {
            const bool marked = i == slot && round == 1;
            QCOMPARE(poker().rules().blnHeld[i], marked ? kTrue : kFalse);
        }
    }
}

void TestFrmPoker::clickWhileDealChangesNothing()
{
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    newGame();
    for (int hand = 0; hand < 2; ++hand) {
        QCOMPARE(poker().cmdGo()->text(), kDeal);
        const int paints = poker().paintCount();
        app->cards.clear();
        click(1);
        click(3, Qt::RightButton);
        QCOMPARE(poker().paintCount(), paints);
        QVERIFY(draws().isEmpty());
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(poker().rules().blnHeld[i], kFalse);
        press(); // deal
        press(); // redraw: the button reads "&Deal" again
    }
}

void TestFrmPoker::results_data()
{
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qint64>("money");
    // Card number 4 x face value + suit, the ace face value 0.
    QTest::newRow("royal") << QList<int>{36, 40, 44, 48, 0} << "Royal Flush - $100,000.00" << qint64(100450);
    QTest::newRow("wheel") << QList<int>{0, 5, 10, 15, 16} << "Straight - $750.00" << qint64(1200);
    QTest::newRow("pair of twos") << QList<int>{4, 5, 26, 35, 40} << "Two of a Kind - $70.00" << qint64(520);
    QTest::newRow("nothing") << QList<int>{4, 9, 14, 19, 26} << "You Lose" << qint64(450);
}

void TestFrmPoker::results()
{
    QFETCH(QList<int>, cards);
    QFETCH(QString, caption);
    QFETCH(qint64, money);
    useCards(cards);
    newGame();
    press();
    for (int i = 1; i <= 5; ++i)
        click(i);
    press();
    QCOMPARE(poker().lblHand()->text(), caption);
    QVERIFY(poker().lblHand()->isVisible());
    QCOMPARE(qint64(poker().rules().sngMoney), money);
    QCOMPARE(poker().lblScore()->text(), FrmPoker::currency(money));
    // The next deal hides the result line again.
    useCards({30, 31, 32, 33, 34});
    press();
    QVERIFY(!poker().lblHand()->isVisible());
}

void TestFrmPoker::outOfMoney_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<bool>("out");
    const QList<int> losing{4, 9, 14, 19, 26};
    const QList<int> pair{4, 5, 26, 35, 40};
    QTest::newRow("50, losing: 0, out") << qint64(50) << losing << qint64(0) << true;
    QTest::newRow("90, losing: 40, out") << qint64(90) << losing << qint64(40) << true;
    QTest::newRow("100, losing: exactly 50, not out") << qint64(100) << losing << qint64(50) << false;
    QTest::newRow("50, a pair: 70") << qint64(50) << pair << qint64(70) << false;
}

void TestFrmPoker::outOfMoney()
{
    QFETCH(qint64, before);
    QFETCH(QList<int>, cards);
    QFETCH(qint64, after);
    QFETCH(bool, out);
    useCards(cards);
    newGame();
    poker().rules().sngMoney = before;
    press();
    for (int i = 1; i <= 5; ++i)
        click(i);
    press();
    QCOMPARE(qint64(poker().rules().sngMoney), after);
    const QString result = cards.first() == 4 && cards[1] == 5 ? QStringLiteral("Two of a Kind - $70.00")
                                                                : QStringLiteral("You Lose");
    QCOMPARE(poker().lblHand()->text(),
             out ? result + QStringLiteral("\r\nYou've ran out of money.  Start a new game") : result);
    QCOMPARE(poker().cmdGo()->isEnabled(), !out);
    QVERIFY(poker().cmdShuffle()->isEnabled());
    // Said as it shows: the result, the way out of money when it comes, the bankroll.
    QCOMPARE(surface()->findChild<QWidget*>(QStringLiteral("announcer"))->accessibleName(),
             handNames() + QStringLiteral(". ") + (out ? result + QStringLiteral(" You've ran out of money. Start a new game") : result)
                 + QStringLiteral(". Bankroll ") + FrmPoker::currency(after));
    // The focus goes back to the button only when it can be pressed again.
    QCOMPARE(poker().mainWindow()->focusWidget() == poker().cmdGo(), !out);
    if (!out)
        return;
    // Enter does not get past the disabled button; Shuffle still works; New Game starts again.
    const std::int32_t hands = poker().rules().lngHandsDealt;
    QTest::keyClick(poker().mainWindow(), Qt::Key_Return);
    QCOMPARE(poker().rules().lngHandsDealt, hands);
    QTest::mouseClick(poker().cmdShuffle(), Qt::LeftButton);
    QCOMPARE(poker().CardsInDiscard(), std::int16_t(0));
    newGame();
    QCOMPARE(poker().rules().sngMoney, std::int64_t(500));
    QVERIFY(poker().cmdGo()->isEnabled());
    QCOMPARE(poker().cmdGo()->text(), kDeal);
}

void TestFrmPoker::currency_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("en_US 500") << us << qint64(500) << "$500.00";
    QTest::newRow("en_US 100000") << us << qint64(100000) << "$100,000.00";
    QTest::newRow("en_US 0") << us << qint64(0) << "$0.00";
    QTest::newRow("de_DE 500") << de << qint64(500) << QStringLiteral("500,00\u00a0\u20ac");
}

void TestFrmPoker::currency()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(FrmPoker::currency(amount), text);
    newGame();
    poker().rules().sngMoney = amount;
    poker().Form_Paint();
    QCOMPARE(poker().lblScore()->text(), text);
}

namespace {
struct Glyph {
    QString family;
    quint32 index;
    bool operator==(const Glyph&) const = default;
};

// The glyphs text is drawn with on one line in font, left to right, with their left edges; the
// paragraph's direction comes from its first strong character, as in a label.
QList<std::pair<qreal, Glyph>> glyphsOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    QList<std::pair<qreal, Glyph>> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i)
            glyphs.append({at[i].x(), Glyph{run.rawFont().familyName(), indexes[i]}});
    }
    std::stable_sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return glyphs;
}

// The visible glyphs, left to right: without what the font draws for the isolates themselves.
QList<Glyph> visibleGlyphs(const QString& text, const QFont& font)
{
    QList<Glyph> marks;
    for (QChar c : {QChar(0x2068), QChar(0x2069)})
        for (const auto& g : glyphsOf(QString(c), font))
            marks.append(g.second);
    QList<Glyph> out;
    for (const auto& g : glyphsOf(text, font))
        if (!marks.contains(g.second))
            out.append(g.second);
    return out;
}

bool isDirectionMark(QChar c)
{
    return c == QChar(0x2068) || c == QChar(0x2069);
}
} // namespace

void TestFrmPoker::moneyKeepsItsReadingOrder_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt);
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran);
    QTest::newRow("he_IL") << QLocale(QLocale::Hebrew, QLocale::Israel);
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
}

void TestFrmPoker::moneyKeepsItsReadingOrder()
{
    QFETCH(QLocale, locale);
    QLocale::setDefault(locale);
    const QString amount = locale.toCurrencyString(70.0);
    const QString caption = QStringLiteral("Two of a Kind - ");
    useCards({4, 5, 26, 35, 40});
    newGame();
    press();
    for (int i = 1; i <= 5; ++i)
        click(i);
    press();
    const QString line = poker().lblHand()->text();
    QVERIFY2(line.startsWith(caption), qPrintable(line));
    // Nothing but the amount and its isolates follows the caption.
    QString rest = line.mid(caption.size());
    rest.removeIf(isDirectionMark);
    QCOMPARE(rest, amount);

    // Drawn on one line, the caption comes first, as it is drawn alone, and the whole amount
    // follows it, drawn exactly as the amount alone: its glyphs in the same order.
    const QFont font = poker().lblHand()->font();
    const QList<Glyph> drawn = visibleGlyphs(line, font);
    const QList<Glyph> captionAlone = visibleGlyphs(caption, font);
    const QList<Glyph> amountAlone = visibleGlyphs(amount, font);
    QVERIFY(!amountAlone.isEmpty());
    QCOMPARE(drawn.size(), captionAlone.size() + amountAlone.size());
    QCOMPARE(drawn.mid(0, captionAlone.size()), captionAlone);
    QCOMPARE(drawn.mid(captionAlone.size()), amountAlone);

    // The bankroll's label and the spoken result read left to right as a whole, the amount
    // isolated inside: the label stays aligned as in English.
    QVERIFY(!poker().lblScore()->text().isRightToLeft());
    QVERIFY(!line.isRightToLeft());
    if (locale.textDirection() == Qt::LeftToRight)
        QCOMPARE(poker().lblScore()->text(), locale.toCurrencyString(70.0 + 450.0));
}

void TestFrmPoker::enterPressesTheButton()
{
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    QMainWindow* w = poker().mainWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // No shortcut takes Return or Enter before the focused control (and a screen reader) sees it.
    for (const QShortcut* shortcut : w->findChildren<QShortcut*>())
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QVERIFY(shortcut->key() != QKeySequence(key));
    for (const QAction* action : w->findChildren<QAction*>())
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
            QVERIFY(!action->shortcuts().contains(QKeySequence(key)));
    QTest::keyClick(w, Qt::Key_Return); // the button is hidden before New Game
    QCOMPARE(poker().rules().lngHandsDealt, 0);
    newGame();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // on Deal
    QCOMPARE(poker().rules().lngHandsDealt, 1);
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
    // On a card Return is not Space: it presses the default button, the redraw.
    poker().slotPlace(2)->setFocus();
    QTest::keyClick(poker().slotPlace(2), Qt::Key_Return);
    QCOMPARE(poker().rules().blnHeld[2], kFalse);
    QCOMPARE(poker().cmdGo()->text(), kDeal);
    QVERIFY(poker().lblHand()->isVisible());
    // On Shuffle Return presses Shuffle: the discard goes back, nothing is dealt or paid.
    const std::int64_t money = poker().rules().sngMoney;
    QVERIFY(poker().CardsInDiscard() > 0);
    poker().cmdShuffle()->setFocus();
    QTest::keyClick(poker().cmdShuffle(), Qt::Key_Return);
    QCOMPARE(poker().rules().lngHandsDealt, 1);
    QCOMPARE(poker().rules().sngMoney, money);
    QCOMPARE(poker().CardsInDiscard(), std::int16_t(0));
    QCOMPARE(poker().cmdGo()->text(), kDeal);
    // The keypad's Enter is Return, also with the focus on no control.
    w->focusWidget()->clearFocus();
    QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(poker().rules().lngHandsDealt, 2);
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
}

void TestFrmPoker::digitKeysHoldLikeClicks()
{
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    QMainWindow* w = poker().mainWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    newGame();
    const int paints = poker().paintCount();
    QTest::keyClick(w, Qt::Key_3); // the button reads "&Deal": nothing, not even a repaint
    QCOMPARE(poker().rules().blnHeld[3], kFalse);
    QCOMPARE(poker().paintCount(), paints);
    press();
    poker().cmdShuffle()->setFocus(); // wherever the focus is
    QTest::keyClick(w, Qt::Key_1);
    QTest::keyClick(w, Qt::Key_5);
    QTest::keyClick(w, Qt::Key_3);
    QTest::keyClick(w, Qt::Key_3); // a second press removes the mark
    QCOMPARE(poker().rules().blnHeld[1], kTrue);
    QCOMPARE(poker().rules().blnHeld[3], kFalse);
    QCOMPARE(poker().rules().blnHeld[5], kTrue);
    QCOMPARE(poker().rules().blnHeld[2], kFalse);
    const std::int16_t kept1 = poker().rules().intHand[1], kept5 = poker().rules().intHand[5];
    press(); // the redraw keeps the two held cards
    QCOMPARE(poker().rules().intHand[1], kept1);
    QCOMPARE(poker().rules().intHand[5], kept5);
    QTest::keyClick(w, Qt::Key_2); // after the redraw the keys hold nothing
    QCOMPARE(poker().rules().blnHeld[2], kFalse);
}

void TestFrmPoker::screenReadersHearTheTable()
{
    useCards({0, 37, 10, 15, 51});
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(surface());
    QVERIFY(ai);
    QCOMPARE(ai->text(QAccessible::Name), QStringLiteral("Poker table"));
    // A fresh window tells how to start, on the table and on the window.
    QCOMPARE(ai->text(QAccessible::Description), QStringLiteral("Press F2 for a new game"));
    QCOMPARE(QAccessible::queryAccessibleInterface(poker().mainWindow())->text(QAccessible::Description),
             QStringLiteral("Press F2 for a new game"));
    newGame();
    QCOMPARE(ai->text(QAccessible::Description), QStringLiteral("Deck 52, Discard 0"));
    QCOMPARE(poker().mainWindow()->accessibleDescription(), QString());
    press();
    click(1);
    QCOMPARE(ai->text(QAccessible::Description),
             QStringLiteral("Ace of Spades, held; Ten of Hearts; Three of Diamonds; Four of Clubs; King of Clubs. "
                            "Deck 47, Discard 0"));
}

void TestFrmPoker::keyboardHoldsUnderTheClicksRule()
{
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    QMainWindow* w = poker().mainWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    newGame();
    QCOMPARE(QApplication::focusWidget(), poker().cmdGo());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
    // Deal, the five cards, Shuffle, in that order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), poker().slotPlace(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(poker().rules().blnHeld[1], kTrue);
    // The arrows move among the cards and around the ends; Tab leaves them after the fifth.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), poker().slotPlace(5));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), poker().slotPlace(3));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // a second press removes the mark
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(poker().rules().blnHeld[3], kTrue);
    QCOMPARE(poker().rules().blnHeld[2], kFalse);
    QCOMPARE(poker().slotPlace(3)->isChecked(), true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), poker().cmdShuffle());
    // A screen reader's Toggle is the same press.
    QAccessibleInterface* fourth = QAccessible::queryAccessibleInterface(poker().slotPlace(4));
    QVERIFY(fourth && fourth->actionInterface());
    fourth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(poker().rules().blnHeld[4], kTrue);
    const std::int16_t kept3 = poker().rules().intHand[3];
    QTest::keyClick(w, Qt::Key_Return); // the redraw keeps the held cards
    QCOMPARE(poker().rules().intHand[3], kept3);
    // After the redraw Space holds nothing and does not repaint, as a click would not.
    const int paints = poker().paintCount();
    QTest::keyClick(poker().slotPlace(3), Qt::Key_Space);
    QCOMPARE(poker().rules().blnHeld[3], kFalse);
    QCOMPARE(poker().paintCount(), paints);
    // The places take no pointer events: a click on a card still reaches the table.
    QVERIFY(poker().slotPlace(1)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

void TestFrmPoker::slotsAndPilesForScreenReaders()
{
    useCards({0, 37, 10, 15, 51});
    const auto node = [this](const char* name) {
        return QAccessible::queryAccessibleInterface(surface()->findChild<QWidget*>(QLatin1String(name)));
    };
    QVERIFY(!poker().slotPlace(1)->isVisible()); // no game: nothing but the title
    newGame();
    QCOMPARE(node("deckPile")->text(QAccessible::Name), QStringLiteral("Deck, 52 cards"));
    QCOMPARE(node("discardPile")->text(QAccessible::Name), QStringLiteral("Discard, 0 cards"));
    QVERIFY(!poker().slotPlace(1)->isVisible()); // an empty slot is not there to reach
    press();
    const QStringList names{"Ace of Spades", "Ten of Hearts", "Three of Diamonds", "Four of Clubs", "King of Clubs"};
    for (int i = 1; i <= 5; ++i) {
        QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(poker().slotPlace(i));
        QCOMPARE(slot->role(), QAccessible::CheckBox);
        QCOMPARE(slot->text(QAccessible::Name), names[i - 1]);
        QVERIFY(slot->state().checkable && slot->state().focusable && !slot->state().checked);
        QCOMPARE(slot->rect().size(), QSize(71, 96));
    }
    click(2);
    QAccessibleInterface* second = QAccessible::queryAccessibleInterface(poker().slotPlace(2));
    QVERIFY(second->state().checked);
    QCOMPARE(second->text(QAccessible::Description), QStringLiteral("held"));
    press();
    QCOMPARE(node("deckPile")->text(QAccessible::Name), QStringLiteral("Deck, 43 cards"));
    QCOMPARE(node("discardPile")->text(QAccessible::Name), QStringLiteral("Discard, 4 cards"));
    QVERIFY(!second->state().checked);
    // From the redraw to the next deal the cards cannot be held: shown, but unavailable.
    for (int i = 1; i <= 5; ++i) {
        QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(poker().slotPlace(i));
        QVERIFY(poker().slotPlace(i)->isVisible());
        QVERIFY(slot->state().disabled && !slot->state().checkable);
    }
    press();
    for (int i = 1; i <= 5; ++i) {
        QAccessibleInterface* slot = QAccessible::queryAccessibleInterface(poker().slotPlace(i));
        QVERIFY(!slot->state().disabled && slot->state().checkable);
    }
}

void TestFrmPoker::handPlacesWaitForTheDealToEnd()
{
    useCards({0, 37, 10, 15, 51, 1, 2, 3, 4});
    MainMod::blnAnimate = kTrue;
    newGame();
    const auto shown = [this] {
        QList<bool> out;
        for (int i = 1; i <= 5; ++i)
            out << poker().slotPlace(i)->isVisible();
        return out;
    };
    const QList<bool> none{false, false, false, false, false};
    const QList<bool> all{true, true, true, true, true};
    // Frame by frame: the cards that landed are on the table, their places not yet.
    QList<QList<bool>> duringFlights;
    QList<int> landedAt;
    QSet<QString> toldDuringFlights;
    connect(&poker().flight(), &CardFlight::frameDue, this, [&] {
        duringFlights << shown();
        toldDuringFlights << surface()->accessibleDescription();
        int landed = 0;
        for (int i = 1; i <= 5; ++i)
            landed += poker().rules().intHand[i] != PokerRules::kEmpty ? 1 : 0;
        landedAt << landed;
    });
    press();
    QVERIFY(poker().isDealing());
    QVERIFY(waitDeal());
    QCOMPARE(landedAt.size(), 25);
    QCOMPARE(landedAt.last(), 4); // the fifth card was in the air
    for (const QList<bool>& frame : std::as_const(duringFlights))
        QCOMPARE(frame, none);
    QCOMPARE(shown(), all);
    for (int i = 1; i <= 5; ++i)
        QVERIFY(poker().slotPlace(i)->isEnabled());
    // The table was described as the deal began and is described as it ended.
    QCOMPARE(toldDuringFlights, QSet<QString>{QStringLiteral("Deck 52, Discard 0")});
    QCOMPARE(surface()->accessibleDescription(),
             QStringLiteral("Ace of Spades; Ten of Hearts; Three of Diamonds; Four of Clubs; King of Clubs. Deck 47, "
                            "Discard 0"));

    // The redraw: the held card stays on the table, and its place comes back with the others.
    click(3);
    duringFlights.clear();
    press();
    QVERIFY(waitDeal());
    QCOMPARE(duringFlights.size(), 20);
    for (const QList<bool>& frame : std::as_const(duringFlights))
        QCOMPARE(frame, none);
    QCOMPARE(shown(), all);
    QCOMPARE(poker().slotPlace(3)->accessibleName(), QStringLiteral("Three of Diamonds"));

    // Without the animation nothing is in the air: the places are there when the press returns.
    MainMod::blnAnimate = kFalse;
    press();
    QVERIFY(!poker().isDealing());
    QCOMPARE(shown(), all);
    // A new game in the middle of a deal leaves no place out of reach for good.
    MainMod::blnAnimate = kTrue;
    press();
    QVERIFY(poker().isDealing());
    newGame();
    QVERIFY(!poker().isDealing());
    QCOMPARE(shown(), none);
    press();
    QVERIFY(waitDeal());
    QCOMPARE(shown(), all);
}

void TestFrmPoker::facesAreMadeWhileTheTableWaits()
{
    // Once the window has been on screen and the loop has turned, every face is made at the
    // table's ratio: asking for them makes none. (The windows of the test before let all
    // images go when they closed.)
    VectorCardLibrary& library = builtInCardLibrary();
    QVERIFY(QTest::qWaitFor([&] { return library.cachedImages() >= Cards::kFaces; }, 5000));
    const int made = library.cachedImages();
    const qreal ratio = surface()->image().devicePixelRatio();
    for (int card = 0; card < Cards::kFaces; ++card)
        library.image(card, Cards::kModeFace, ratio);
    QCOMPARE(library.cachedImages(), made);
}

void TestFrmPoker::dealGivesTheFocusBack_data()
{
    QTest::addColumn<bool>("animate");
    QTest::newRow("at once") << false;
    QTest::newRow("with the flights") << true;
}

void TestFrmPoker::dealGivesTheFocusBack()
{
    QFETCH(bool, animate);
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    MainMod::blnAnimate = animate ? kTrue : kFalse;
    QMainWindow* w = poker().mainWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    newGame();
    for (const QString& caption : {kRedraw, kDeal}) {
        QTest::keyClick(poker().cmdGo(), Qt::Key_Space);
        // While the cards move the focus is nowhere on the table, not on the next control.
        if (animate) {
            QVERIFY(poker().isDealing());
            QCOMPARE(w->focusWidget(), nullptr);
        }
        QVERIFY(waitDeal());
        QCOMPARE(poker().cmdGo()->text(), caption);
        QCOMPARE(QApplication::focusWidget(), poker().cmdGo());
    }
}

void TestFrmPoker::changesAreAnnounced()
{
    useCards({0, 37, 10, 15, 51, 4, 8, 12});
    auto* announcer = surface()->findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer);
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(said->role(), QAccessible::Notification);
    newGame();
    press();
    QCOMPARE(said->text(QAccessible::Name),
             QStringLiteral("Ace of Spades, Ten of Hearts, Three of Diamonds, Four of Clubs, King of Clubs"));
    QTest::keyClick(poker().mainWindow(), Qt::Key_1);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Ace of Spades held"));
    QTest::keyClick(poker().slotPlace(1), Qt::Key_Space);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Ace of Spades not held"));
    click(1);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Ace of Spades held"));
    press();
    QVERIFY(poker().lblHand()->isVisible());
    // The new hand (the held Ace and the next four cards), the result, the bankroll.
    QCOMPARE(said->text(QAccessible::Name),
             QStringLiteral("Ace of Spades, Two of Spades, Three of Spades, Four of Spades, ") + CardNames::name(poker().rules().intHand[5])
                 + QStringLiteral(". ") + poker().lblHand()->text() + QStringLiteral(". Bankroll ") + poker().lblScore()->text());
    QTest::keyClick(poker().cmdShuffle(), Qt::Key_Space);
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("Deck shuffled: 47 cards"));
    newGame();
    QCOMPARE(said->text(QAccessible::Name), QStringLiteral("New game. Bankroll ") + FrmPoker::currency(500));
    QVERIFY(announcer->isVisible()); // shown afresh with each message: what is spoken
}

void TestFrmPoker::newGameWhileHoldingDealsNext()
{
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    newGame();
    press();
    click(2);
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
    newGame();
    QCOMPARE(poker().cmdGo()->text(), kDeal);
    QVERIFY(poker().cmdGo()->isEnabled());
    for (int i = 1; i <= 5; ++i) {
        QCOMPARE(poker().rules().blnHeld[i], kFalse);
        QCOMPARE(poker().rules().blnFill[i], kFalse);
    }
    press();
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
    QCOMPARE(poker().rules().lngHandsDealt, 2);
    QCOMPARE(poker().CardsInDiscard(), std::int16_t(0));
    QCOMPARE(poker().CardsInDeck(), std::int16_t(47));
    QVERIFY(poker().rules().handFull());
}

void TestFrmPoker::handsLabelShowsTheTrueCount()
{
    // The counter lives on through an unload; the label is rebuilt with its design caption,
    // which New Game and the repaints leave as it is, until the next deal writes the count.
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    newGame();
    press();
    press();
    press();
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 2"));
    newGame();
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 2"));
    poker().action("mnuMain")->trigger(); // Yes
    TestApp::settle();
    QVERIFY(!poker().isLoaded());
    frmMain().LoadGame(1);
    TestApp::settle();
    QVERIFY(!poker().lblHands()->isVisible());
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 0"));
    newGame();
    QVERIFY(poker().lblHands()->isVisible());
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 0"));
    poker().Form_Paint();
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 0"));
    press();
    QCOMPARE(poker().lblHands()->text(), QStringLiteral("Hands Dealt: 3"));
}

void TestFrmPoker::paintIsSafeWhenUnloaded()
{
    newGame();
    poker().action("mnuMain")->trigger();
    TestApp::settle();
    QVERIFY(!poker().isLoaded());
    const int paints = poker().paintCount();
    poker().Form_Paint();
    poker().ScoreHand();
    QCOMPARE(poker().paintCount(), paints);
}

void TestFrmPoker::animatedDealFlightPositions()
{
    const QList<int> cards{0, 5, 10, 15, 20};
    useCards(cards);
    newGame();
    MainMod::blnAnimate = kTrue;
    app->cards.clear();
    QSignalSpy finished(&poker(), &FrmPoker::dealFinished);
    // What each frame draws into the picture, where the back in flight lies over it and what
    // the deck label reads while it shows.
    QList<QList<RecordingCardLibrary::Draw>> frames;
    QList<QRect> flying;
    QStringList deckLabels;
    qsizetype seen = 0;
    connect(&poker().flight(), &CardFlight::frameDue, this, [&] {
        const auto now = draws();
        frames.append(now.mid(seen));
        seen = now.size();
        flying.append(surface()->laidRect());
        deckLabels.append(poker().Label1()->text());
    });
    press();
    QVERIFY(poker().isDealing());
    QVERIFY(!poker().cmdGo()->isEnabled() && !poker().cmdShuffle()->isEnabled());
    QCOMPARE(poker().cmdGo()->text(), kRedraw);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(frames.size(), 25);

    // Each card flies from the top of what is left of the deck, a fifth of the way a frame.
    QCOMPARE(flying.size(), 25);
    const int ys[5] = {45, 90, 136, 181, 226};
    for (int slot = 1; slot <= 5; ++slot) {
        const int fromX = 5 * (52 - slot - 1);
        const int toX = 65 + 95 * (slot - 1);
        for (int j = 1; j <= 5; ++j) {
            QCOMPARE(flying[(slot - 1) * 5 + j - 1], QRect(fromX + (toX - fromX) * j / 5, ys[j - 1], 71, 96));
            // A frame draws into the picture what changed, never the whole table, and never the
            // back in flight: that lies over the picture.
            const auto& frame = frames[(slot - 1) * 5 + j - 1];
            QVERIFY2(frame.size() < 30, qPrintable(QString::number(frame.size())));
            for (const auto& f : frame) {
                QVERIFY(f.mode != 1 || f.y == 0);
                // The card in flight shows in no place: the deck ends before it, its slot is empty.
                if (f.y == 0)
                    QVERIFY(f.x < 5 * (52 - slot));
                QVERIFY(f.card != cards[slot - 1]);
            }
            // The card landed in the slot before shows its face in the first frame of the next
            // flight; later frames leave the hand alone.
            QList<RecordingCardLibrary::Draw> faces;
            for (const auto& f : frame)
                if (f.mode != 1)
                    faces.append(f);
            if (j == 1 && slot > 1)
                QCOMPARE(faces, (QList<RecordingCardLibrary::Draw>{
                                    {nullptr, 65 + 95 * (slot - 2), 226, cards[slot - 2], 0, 0xFFFFFF}}));
            else
                QCOMPARE(faces.size(), 0);
            // The deck label already counts the card as gone.
            QCOMPARE(deckLabels[(slot - 1) * 5 + j - 1], QStringLiteral("Deck (%1)").arg(52 - slot));
        }
        QCOMPARE(flying[slot * 5 - 1].topLeft(), QPoint(toX, 226)); // the fifth frame lies on the slot
    }
    // The back is drawn once for the whole deal, and laid again at every frame.
    int backsDrawn = 0;
    for (const auto& d : app->cards.draws)
        if (d.surface != &surface()->image()) {
            QCOMPARE(d.card, kBack);
            QCOMPARE(QPoint(d.x, d.y), QPoint(0, 0));
            ++backsDrawn;
        }
    QCOMPARE(backsDrawn, 1);
    // The first frame takes away the card that left the deck: the backs to its left that it
    // covered, as they lie, and none beyond.
    const auto& first = frames.first();
    QVERIFY(!first.isEmpty());
    for (qsizetype k = 0; k < first.size(); ++k) {
        QCOMPARE(first[k].y, 0);
        QCOMPARE(first[k].x % 5, 0);
        if (k > 0)
            QCOMPARE(first[k].x, first[k - 1].x + 5);
    }
    QCOMPARE(first.last().x, 5 * 50);
    // After the last frame, the repaint draws what the landing changed: the fifth face where
    // the back lay; the rest of the table is on screen from the frames.
    QCOMPARE(draws().mid(seen), (QList<RecordingCardLibrary::Draw>{{nullptr, 445, 226, cards[4], 0, 0xFFFFFF}}));
    QVERIFY(surface()->laid().isNull());
    QVERIFY(poker().cmdGo()->isEnabled() && poker().cmdShuffle()->isEnabled());
    QVERIFY(poker().rules().invariantHolds());
    // The picture is the table a full repaint draws: the five faces and 47 backs.
    const QImage afterDeal = surface()->image().copy();
    app->cards.clear();
    poker().Form_Paint();
    QList<RecordingCardLibrary::Draw> whole;
    for (int i = 1; i <= 5; ++i)
        whole.append({nullptr, 65 + 95 * (i - 1), 226, cards[i - 1], 0, 0xFFFFFF});
    whole += backsAt(0, 47, false);
    QCOMPARE(draws(), whole);
    QVERIFY2(surface()->image() == afterDeal, firstDifference(surface()->image(), afterDeal).constData());
}

void TestFrmPoker::everyFlightFrameWaits()
{
    // Each of the 25 frames of a five-card deal waits more than 15 ms before it is drawn: a
    // lower bound that shows the wait waits, whatever the speed of the drawing.
    constexpr qint64 frameWaitNs = 15'000'000;
    useCards({0, 5, 10, 15, 20});
    newGame();
    MainMod::blnAnimate = kTrue;
    QSignalSpy finished(&poker(), &FrmPoker::dealFinished);
    // When each frame moved the back in flight to its next place.
    QElapsedTimer clock;
    clock.start();
    QList<qint64> frames;
    QRect was;
    connect(&poker().flight(), &CardFlight::frameDue, this, [&] {
        if (surface()->laidRect() != was)
            frames.append(clock.nsecsElapsed());
        was = surface()->laidRect();
    });
    const qint64 pressed = clock.nsecsElapsed();
    press();
    QVERIFY(finished.wait(5000));
    const qint64 dealt = clock.nsecsElapsed();
    QCOMPARE(frames.size(), 25);
    QVERIFY2(dealt - pressed >= 25 * frameWaitNs,
             qPrintable(QStringLiteral("the deal took %1 ms").arg((dealt - pressed) / 1e6)));
    qint64 previous = pressed;
    for (int j = 0; j < frames.size(); ++j) {
        const qint64 gap = frames[j] - previous;
        QVERIFY2(gap > frameWaitNs,
                 qPrintable(QStringLiteral("frame %1 came %2 ms after the one before").arg(j + 1).arg(gap / 1e6)));
        previous = frames[j];
    }
}

void TestFrmPoker::clicksDuringTheFlights()
{
    useCards({0, 5, 10, 15, 20});
    newGame();
    MainMod::blnAnimate = kTrue;
    press();
    // Right after the first frame of the third card's flight: the card has left the deck and
    // the table, labels included, has been drawn once since.
    {
        QEventLoop loop;
        connect(&poker().flight(), &CardFlight::frameDue, &loop, [&](int n) {
            if (n == 1 && poker().rules().flightSlot() == 3)
                loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QCOMPARE(poker().rules().flightSlot(), 3);
    QCOMPARE(poker().Label1()->text(), QStringLiteral("Deck (49)"));
    click(1); // landed
    click(3); // in flight
    click(4); // still to come
    QCOMPARE(poker().rules().blnHeld[1], kTrue);
    QCOMPARE(poker().rules().blnHeld[4], kTrue);
    QVERIFY(poker().rules().invariantHolds());
    QVERIFY(waitDeal());
    QCOMPARE(poker().rules().blnHeld[1], kTrue);
    QCOMPARE(poker().rules().blnHeld[3], kFalse);
    QCOMPARE(poker().rules().blnHeld[4], kFalse);
}

void TestFrmPoker::newGameDuringADeal()
{
    useCards({0, 5, 10, 15, 20, 25, 30, 35, 40, 45});
    newGame();
    MainMod::blnAnimate = kTrue;
    QSignalSpy finished(&poker(), &FrmPoker::dealFinished);
    press();
    QTRY_COMPARE_WITH_TIMEOUT(poker().rules().flightSlot(), 2, 5000);
    newGame();
    QVERIFY(!poker().isDealing());
    QCOMPARE(finished.size(), 1);
    QCOMPARE(poker().cmdGo()->text(), kDeal);
    QVERIFY(poker().cmdGo()->isEnabled() && poker().cmdShuffle()->isEnabled());
    QCOMPARE(poker().CardsInDeck(), std::int16_t(52));
    QVERIFY(poker().rules().invariantHolds());
    // Nothing of the dropped deal runs on.
    const int paints = poker().paintCount();
    QTest::qWait(150);
    QCOMPARE(poker().paintCount(), paints);
    QCOMPARE(poker().CardsInDeck(), std::int16_t(52));
    // And the new game deals normally.
    MainMod::blnAnimate = kFalse;
    press();
    QCOMPARE(poker().CardsInDeck(), std::int16_t(47));
    QCOMPARE(poker().rules().sngMoney, std::int64_t(450));
}

void TestFrmPoker::returnDuringADeal_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestFrmPoker::returnDuringADeal()
{
    QFETCH(bool, yes);
    useCards({0, 5, 10, 15, 20});
    newGame();
    MainMod::blnAnimate = kTrue;
    press();
    QTRY_COMPARE_WITH_TIMEOUT(poker().rules().flightSlot(), 2, 5000);
    app->boxes.answers = {yes ? Msg::Answer::Yes : Msg::Answer::No};
    poker().action("mnuMain")->trigger();
    QVERIFY(app->boxes.shown.isEmpty()); // asked once the menu entry has returned
    TestApp::runTriggered();
    QCOMPARE(app->boxes.shown.size(), 1);
    if (yes) {
        // The rest of the deal was done at once; nothing is left running.
        QVERIFY(!poker().isLoaded());
        QVERIFY(!poker().isDealing());
        TestApp::settle();
        QVERIFY(frmMain().isLoaded());
    } else {
        QVERIFY(poker().isDealing());
        QVERIFY(waitDeal());
    }
    QVERIFY(poker().rules().handFull());
    QCOMPARE(poker().CardsInDeck(), std::int16_t(47));
    QVERIFY(poker().rules().invariantHolds());
    QCOMPARE(poker().rules().intHand[5], std::int16_t(20));
}

void TestFrmPoker::exitDuringARedrawCompletesAndScores()
{
    useCards({4, 5, 26, 35, 40, 9, 14, 19});
    newGame();
    press();
    click(1);
    click(2);
    MainMod::blnAnimate = kTrue;
    press(); // the redraw: keeps the pair of twos
    QTRY_COMPARE_WITH_TIMEOUT(poker().rules().flightSlot(), 3, 5000);
    app->boxes.answers = {Msg::Answer::Yes};
    poker().action("mnuExit")->trigger();
    TestApp::runTriggered();
    QCOMPARE(app->endCalls, 1);
    QVERIFY(!poker().isDealing());
    QVERIFY(poker().rules().handFull());
    QCOMPARE(poker().lblHand()->text(), QStringLiteral("Two of a Kind - $70.00"));
    QCOMPARE(poker().rules().sngMoney, std::int64_t(520));
    QVERIFY(poker().rules().invariantHolds());
}

void TestFrmPoker::closeBoxDuringADeal()
{
    useCards({0, 5, 10, 15, 20});
    newGame();
    MainMod::blnAnimate = kTrue;
    press();
    QTRY_COMPARE_WITH_TIMEOUT(poker().rules().flightSlot(), 4, 5000);
    poker().widget()->close();
    QVERIFY(!poker().isLoaded());
    QVERIFY(!poker().isDealing());
    QVERIFY(poker().rules().handFull());
    QCOMPARE(poker().CardsInDeck(), std::int16_t(47));
    QVERIFY(poker().rules().invariantHolds());
    TestApp::settle();
    QTest::qWait(50);
    QVERIFY(poker().rules().invariantHolds());
}

void TestFrmPoker::animationSwitchCountsFromTheNextSlot()
{
    useCards({0, 5, 10, 15, 20});
    newGame();
    MainMod::blnAnimate = kTrue;
    QSignalSpy frames(&poker().flight(), &CardFlight::frameDue);
    press();
    QTRY_COMPARE_WITH_TIMEOUT(poker().rules().flightSlot(), 2, 5000);
    MainMod::blnAnimate = kFalse; // slot 2 flies on; 3 to 5 appear at once
    QVERIFY(waitDeal());
    QCOMPARE(frames.size(), 10);
    QVERIFY(poker().rules().handFull());

    // And the other way round: on from slot 4.
    press(); // redraw, no flights
    useCards({30, 31, 32, 33, 34});
    frames.clear();
    press();
    // With the animation off the deal is over at once.
    QVERIFY(!poker().isDealing());
    QCOMPARE(frames.size(), 0);
    QVERIFY(surface()->laid().isNull());
}

void TestFrmPoker::dialogsOpenDuringADeal()
{
    useCards({0, 5, 10, 15, 20});
    newGame();
    MainMod::blnAnimate = kTrue;
    press();
    QTRY_COMPARE_WITH_TIMEOUT(poker().rules().flightSlot(), 2, 5000);
    poker().action("mnuOptions")->trigger();
    poker().action("mnuHowToPlay")->trigger();
    QVERIFY(frmOptions().isLoaded());
    QVERIFY(frmHowToPlay().isLoaded());
    QVERIFY(poker().isDealing());
    QVERIFY(waitDeal());
    QVERIFY(poker().rules().handFull());
    QVERIFY(poker().rules().invariantHolds());
}

QTEST_MAIN(TestFrmPoker)
#include "test_frmpoker.moc"
