/*
 * Drives the card program's windows from the outside and checks what they show, draw and record.
 * Tests that need the whole program start a TestApp, send pointer, key, menu or accessibility
 * input to its forms, then compare the forms' state, MainMod's globals and what the app has
 * recorded: card draws, message boxes and end calls. The selection window and a game window take
 * each other's place, so widgets must be looked up again after each change. The records add up
 * within a test, so they are cleared just before a step whose draws are counted. Other tests need
 * no program and check the slot geometry, fonts, the built-in card library or single controls by
 * themselves.
 */
#include "app/cardnames.h"
#include "app/mainmod.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "forms.h"
#include "frames/frmbasecardgame.h"
#include "frames/frmmain.h"
#include "frames/slots.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"
#include "testapp.h"

#include <QAccessible>
#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QtTest/QtTest>

namespace {
// The two questions a game window can ask, compared to the letter: kQuit on Exit, kReturn on going
// back to the selection window.
const QString kQuit = QStringLiteral("Are you sure you want to quit?");
const QString kReturn = QStringLiteral("Are you sure you want to return to the main menu, it will end the game?");

// Notes what a game window looks like at the moment it is first shown.
class ShowProbe : public QObject {
public:
    // The filter sits on the application, not on the window's widget, because the probe is made
    // before load() builds that widget. Events for every object then pass through eventFilter,
    // which picks out the window's own.
    explicit ShowProbe(GameWindow& w) : m_window(w) { qApp->installEventFilter(this); }
    ~ShowProbe() override { qApp->removeEventFilter(this); }
    bool shown = false;
    // This and the captions below mean something only once `shown` is true.
    Flag playingAtShow = 0;
    QString helpAtShow;
    QString captionAtShow;

protected:
    // Looks up widget() anew at each event, since it changes when the window is loaded.
    // Application filters run before the widget handles the event, so the values are those that
    // held as show() was called. Only the first Show counts; a later one would overwrite them with
    // the state after loading. Returning false lets every event go on to its receiver.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!shown && e->type() == QEvent::Show && o == m_window.widget()) {
            shown = true;
            playingAtShow = m_window.blnPlaying;
            helpAtShow = m_window.action("mnuHowToPlay")->text();
            captionAtShow = m_window.widget()->windowTitle();
        }
        return false;
    }

private:
    // Held by reference, so the window object must outlive the probe.
    GameWindow& m_window;
};

} // namespace

// QtTest runs the private slots in the order declared here, and one with a _data partner once for
// each row. A test defined below but not declared here as a private slot would not run. TestApp is
// a local in the tests that use it, so each of those starts the program afresh.
class TestFrames : public QObject {
    Q_OBJECT
private slots:
    void hiddenControlsOfferNoAction_data();
    void hiddenControlsOfferNoAction();
    void slotBounds_data();
    void slotBounds();
    void slotsMatchTheirEdges_data();
    void slotsMatchTheirEdges();
    void startUpLoadsTheSelectionWindow();
    void libraryStartsAfterTheWindowIsShown();
    void iconComesOnceTheWindowIsOnScreen();
    void hiddenSlotsStayHidden();
    void menuCaptions();
    void fontsNameTheFacesShown_data();
    void fontsNameTheFacesShown();
    void oneRepaintPerSlotChange();
    void pressOnSlotsOpensTheirGames_data();
    void pressOnSlotsOpensTheirGames();
    void emptySlotRecordsItsNumberOnly();
    void highlightSurvivesTheReturn();
    void gameWindowLoad_data();
    void gameWindowLoad();
    void loadStepOrder_data();
    void loadStepOrder();
    void returnAsksOnlyWhilePlaying();
    void returnRestoresTheStartValues();
    void exitAsksInEveryGameWindow_data();
    void exitAsksInEveryGameWindow();
    void exitFromSelectionWindowAsksNothing();
    void closeBoxOfLastWindowEndsWithoutRelease();
    void newGameTwiceAsksNothing();
    void pictureSurvivesRepaints();
    void repeatedInitCostsNothing();
    void screenReadersHearTheCards();
    void cardsForTheKeyboard();
    void keysOpenTheGames_data();
    void keysOpenTheGames();
    void focusMarkFollowsTheKeys();
    void focusMarkShowsOnceTheKeyboardIsUsed();
};

// Builds the expected description from the table of games, so another game needs no change here,
// and moves the pointer to see the highlight added and taken away.
void TestFrames::screenReadersHearTheCards()
{
    TestApp app;
    QVERIFY(app.start());
    Surface* s = frmMain().surface();
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(s);
    QVERIFY(ai);
    QCOMPARE(ai->text(QAccessible::Name), QStringLiteral("Select a game"));
    // Each game's name and card, in slot order.
    QStringList cards;
    for (const Game& game : Forms::instance().games.all())
        cards << game.name + QStringLiteral(": ") + CardNames::name(static_cast<std::int16_t>(game.card));
    const QString all = cards.join(QStringLiteral("; "));
    // The expected text comes from the same table the program reads; these literal words also pin
    // the table's first two rows and the card names.
    QVERIFY(all.startsWith(QStringLiteral("Poker: Ace of Spades; Solitaire: Ace of Hearts")));
    QCOMPARE(ai->text(QAccessible::Description), all);
    // First a point left of all the cards, so that the next move, to x 300 within 265 to 336 and y
    // 100 within 56 to 152, is an entry into slot 2.
    QTest::mouseMove(s, QPoint(50, 300));
    QTest::mouseMove(s, QPoint(300, 100));
    QCOMPARE(ai->text(QAccessible::Description), all + QStringLiteral("; Solitaire highlighted"));
    QTest::mouseMove(s, QPoint(50, 300));
    QCOMPARE(ai->text(QAccessible::Description), all);
}

// Follows the focus through the whole ring of cards and counts repaints on the way, so a move that
// repaints twice or not at all shows up in the total.
void TestFrames::cardsForTheKeyboard()
{
    TestApp app;
    QVERIFY(app.start());
    QMainWindow* w = frmMain().mainWindow();
    w->activateWindow();
    // Focus and key clicks depend on the window being active, so nothing is asked before it is.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // A card for each game, in slot order, named by its row.
    QList<CardPlace*> places;
    for (const Game& game : Forms::instance().games.all()) {
        auto* place = w->findChild<CardPlace*>(QStringLiteral("card(%1)").arg(game.slot));
        QVERIFY(place);
        QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(place);
        QCOMPARE(ai->role(), QAccessible::Button);
        QCOMPARE(ai->text(QAccessible::Name), game.name);
        QVERIFY(ai->state().focusable);
        QVERIFY(ai->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        places << place;
    }
    // value() gives null for an index beyond the list, so a missing game fails the check below
    // instead of asserting inside QList.
    CardPlace* poker = places.value(0);
    CardPlace* solitaire = places.value(1);
    QVERIFY(poker && solitaire);
    QCOMPARE(poker->accessibleName(), QStringLiteral("Poker"));
    // The window gives the first card the focus by itself: that highlights nothing, repaints nothing.
    QCOMPARE(QApplication::focusWidget(), poker);
    // 0 stands for no slot highlighted, although Poker already has the focus.
    QCOMPARE(frmMain().intHover, std::int16_t(0));
    const int paints = frmMain().paintCount();
    // Forgets the draws of the start, so that index 1 below is the second card, Solitaire, of the
    // first repaint a key causes.
    app.cards.clear();
    // By the keys, the highlight follows the focus as it follows the pointer: one repaint a move.
    QTest::keyClick(poker, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), solitaire);
    // intHover holds a slot number counted from 1, while `places` counts from 0: Solitaire is slot
    // 2 at index 1.
    QCOMPARE(frmMain().intHover, std::int16_t(2));
    QCOMPARE(frmMain().paintCount(), paints + 1);
    QCOMPARE(app.cards.draws[1].mode, 2);
    // Starts at 2 because the first Right has already reached index 1. With only two games the
    // loop does nothing, and the last card is Solitaire.
    for (qsizetype i = 2; i < places.size(); ++i) {
        QTest::keyClick(places[i - 1], Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), places[i]);
    }
    QTest::keyClick(places.last(), Qt::Key_Right); // around the end
    QCOMPARE(QApplication::focusWidget(), poker);
    QTest::keyClick(poker, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), solitaire);
    QTest::keyClick(solitaire, Qt::Key_Backtab);
    QCOMPARE(frmMain().intHover, std::int16_t(1));
    // One repaint for the first Right, n - 2 in the loop, and one each for the wrap, Tab and
    // Backtab: n + 2 in all, so 4 with two games.
    QCOMPARE(frmMain().paintCount(), paints + places.size() + 2);
    // The pointer still rules the picture where it moves.
    QTest::mouseMove(frmMain().surface(), QPoint(300, 100));
    // The focus is still on Poker; the pointer over slot 2 decides the highlight alone.
    QCOMPARE(frmMain().intHover, std::int16_t(2));
    // The card's widget must let pointer events through to what lies beneath it, or moves and
    // presses over a card would stop there.
    QVERIFY(poker->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Compares the ring's place with the focused card's and then reads pixels, both from the surface
// as shown and from its stored picture.
void TestFrames::focusMarkFollowsTheKeys()
{
    TestApp app;
    app.cards.forward = true; // real art
    QVERIFY(app.start());
    QMainWindow* w = frmMain().mainWindow();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto* ring = w->findChild<FocusRing*>();
    QVERIFY(ring);
    auto* poker = w->findChild<CardPlace*>(QStringLiteral("card(1)"));
    auto* solitaire = w->findChild<CardPlace*>(QStringLiteral("card(2)"));
    // The focus the window gives by itself shows nothing: the pointer's window looks as before.
    QCOMPARE(QApplication::focusWidget(), poker);
    QVERIFY(!ring->isVisible());
    QTest::keyClick(poker, Qt::Key_Tab);
    QVERIFY(ring->isVisible());
    const int m = FocusRing::kMargin;
    // The ring is larger than the card by its margin on all four sides, so the whole mark lies
    // around the card.
    QCOMPARE(ring->geometry(), solitaire->geometry().adjusted(-m, -m, m, m));
    // Yellow just outside the card, on the green table and off the card's own pixels.
    const QImage shot = frmMain().surface()->grab().toImage();
    // Row 40 is partway down the 96 pixel card, clear of the ring's corners. Column -m is the
    // ring's outermost, column -1 the last before the card: yellow outside, black next to the
    // card.
    const QPoint corner = solitaire->geometry().topLeft();
    QCOMPARE(shot.pixelColor(corner + QPoint(-m, 40)), QColor(255, 214, 0));
    QCOMPARE(shot.pixelColor(corner + QPoint(-1, 40)), QColor(0, 0, 0));
    // grab() renders the surface with its child widgets, image() is the picture alone. The table's
    // green there shows that the ring lies on top and can move without the cards being drawn
    // again.
    QCOMPARE(frmMain().surface()->image().pixelColor(corner + QPoint(-m, 40)), QColor(0, 64, 0)); // not drawn into the picture
    QTest::keyClick(solitaire, Qt::Key_Left);
    QCOMPARE(ring->geometry(), poker->geometry().adjusted(-m, -m, m, m));
}

// Takes three ways to the selection window, at the start, back by a key and back by the menu, and
// checks that the ring shows only where the keyboard was used last.
void TestFrames::focusMarkShowsOnceTheKeyboardIsUsed()
{
    TestApp app;
    QVERIFY(app.start());
    // Gives the selection window once it is active, or null if it never becomes so. It must be
    // called again after each return from a game: the window is a new one then, and the old `w`,
    // `ring` and `poker` must not be used.
    const auto window = [] {
        QMainWindow* w = frmMain().mainWindow();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w) ? w : nullptr;
    };
    QMainWindow* w = window();
    QVERIFY(w);
    auto* ring = w->findChild<FocusRing*>();
    auto* poker = w->findChild<CardPlace*>(QStringLiteral("card(1)"));
    QVERIFY(!ring->isVisible());
    // A key that moves nothing shows where the focus is.
    QTest::keyClick(poker, Qt::Key_Shift);
    QVERIFY(ring->isVisible());
    QCOMPARE(ring->target(), poker);

    // Back from a game by its key: the selection window shows the mark as it comes, no key needed.
    frmMain().LoadGame(2);
    QWidget* game = frmSolitaire().widget();
    game->activateWindow();
    // The menu's shortcut reaches the game window only while that window is active.
    QVERIFY(QTest::qWaitForWindowActive(game));
    // Ctrl+M is the shortcut of Return to Main Menu. No game was begun, so no question is asked on
    // the way.
    QTest::keyClick(game, Qt::Key_M, Qt::ControlModifier);
    TestApp::settle();
    w = window();
    QVERIFY(w);
    ring = w->findChild<FocusRing*>();
    QVERIFY(ring->isVisible());
    // The focus starts at the first card again, even though the game left was Solitaire.
    QCOMPARE(ring->target(), w->findChild<CardPlace*>(QStringLiteral("card(1)")));

    // Back from a game the pointer opened, by its menu: no mark, as a window used with the
    // pointer always looked.
    QTest::mouseClick(frmMain().surface(), Qt::LeftButton, {}, QPoint(300, 100)); // Solitaire's card
    TestApp::settle();
    QVERIFY(frmSolitaire().widget());
    // Triggered directly, without Alt or a shortcut, so that no key event comes between the click
    // on the card and the return.
    frmSolitaire().action("mnuMain")->trigger();
    TestApp::settle();
    w = window();
    QVERIFY(w);
    ring = w->findChild<FocusRing*>();
    QVERIFY(!ring->isVisible());
}

void TestFrames::keysOpenTheGames_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("key"); // 0: the screen reader's Press action
    QTest::newRow("Return on Poker") << 1 << int(Qt::Key_Return);
    QTest::newRow("Space on Solitaire") << 2 << int(Qt::Key_Space);
    QTest::newRow("Press on Solitaire") << 2 << 0;
}

// Sends the key to the card's widget itself, or calls its accessible Press action without any key
// or pointer event, and expects the same outcome as a pointer press on the slot.
void TestFrames::keysOpenTheGames()
{
    QFETCH(int, slot);
    QFETCH(int, key);
    TestApp app;
    QVERIFY(app.start());
    auto* place = frmMain().mainWindow()->findChild<CardPlace*>(QStringLiteral("card(%1)").arg(slot));
    if (key)
        QTest::keyClick(place, Qt::Key(key));
    else
        QAccessible::queryAccessibleInterface(place)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    TestApp::settle();
    QCOMPARE(MainMod::intCurGame, std::int16_t(slot));
    QVERIFY(!frmMain().isLoaded());
    // Both branches are cast to Form& because the two form classes differ and the conditional
    // needs one common type.
    QVERIFY((slot == 1 ? static_cast<Form&>(frmPoker()) : static_cast<Form&>(frmSolitaire())).isLoaded());
}

// The points sit on and one step beyond the inclusive edges. Slot 1 takes x 120 to 191 and y 56 to
// 152, that is 72 by 97 points, one more each way than the 71 by 96 card. The row names count
// cards from 0, the slots count from 1, and 0 means no slot.
void TestFrames::slotBounds_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("slot");
    QTest::newRow("top left of card 0") << 120 << 56 << 1;
    QTest::newRow("bottom right of card 0") << 191 << 152 << 1;
    QTest::newRow("left of card 0") << 119 << 100 << 0;
    QTest::newRow("right of card 0") << 192 << 100 << 0;
    QTest::newRow("below card 0") << 150 << 153 << 0;
    QTest::newRow("above card 0") << 150 << 55 << 0;
    QTest::newRow("card 1 top left") << 336 << 56 << 2;
    QTest::newRow("card 1 left edge") << 265 << 100 << 2;
    QTest::newRow("between 2 and 3") << 400 << 100 << 0;
    QTest::newRow("slot 3") << 415 << 100 << 3;
    QTest::newRow("slot 3 right edge") << 486 << 152 << 3;
    QTest::newRow("right of slot 3") << 487 << 100 << 0;
    QTest::newRow("between the rows") << 150 << 244 << 0;
    QTest::newRow("slot 4 top") << 150 << 245 << 4;
    QTest::newRow("slot 5 bottom") << 300 << 341 << 5;
    QTest::newRow("slot 6") << 450 << 300 << 6;
    QTest::newRow("below the second row") << 150 << 342 << 0;
}

void TestFrames::slotBounds()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, slot);
    QCOMPARE(SelectionSlots::slotAt(x, y), slot);
}

// The slots' one description gives the edges of the table of slots (bounds inclusive: the
// columns' x, the rows' y), the cards' corners and the labels' places as designed.
void TestFrames::slotsMatchTheirEdges_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QRect>("edges"); // left, top to right, bottom, inclusive
    QTest::addColumn<QRect>("label");
    // Entry 0 of each table is a filler, so that columns and rows can be counted from 1.
    const int x[4][2] = {{0, 0}, {120, 191}, {265, 336}, {415, 486}};
    const int y[3][2] = {{0, 0}, {56, 152}, {245, 341}};
    // Indexed by slot, with an empty rectangle for 0. Slot 4's label stands at y 358 and those of
    // 5 and 6 at 357, so a label's place does not follow from its row alone.
    const QRect labels[7] = {{},
                             {136, 168, 28, 13}, {282, 168, 37, 13}, {431, 168, 38, 13},
                             {131, 358, 38, 13}, {281, 357, 38, 13}, {431, 357, 38, 13}};
    for (int slot = 1; slot <= 6; ++slot) {
        // Slot 5, for example, gives column 4 % 3 + 1 = 2 and row 4 / 3 + 1 = 2: x 265 to 336, y
        // 245 to 341.
        const int column = (slot - 1) % 3 + 1, row = (slot - 1) / 3 + 1;
        // A QRect made of two points includes both, so its right() and bottom() give back the
        // table's numbers.
        QTest::addRow("slot %d", slot) << slot << QRect(QPoint(x[column][0], y[row][0]), QPoint(x[column][1], y[row][1]))
                                       << labels[slot];
    }
}

// Checks that the ways to ask about a slot agree: its band, its card's corner, its label, and
// slotAt for points on the edges and one step beyond.
void TestFrames::slotsMatchTheirEdges()
{
    QFETCH(int, slot);
    QFETCH(QRect, edges);
    QFETCH(QRect, label);
    QCOMPARE(SelectionSlots::band(slot), edges);
    QCOMPARE(SelectionSlots::cardAt(slot), edges.topLeft());
    QCOMPARE(SelectionSlots::labelAt(slot), label);
    // All four corners belong to the slot, which holds only while every bound is inclusive.
    for (const QPoint corner : {edges.topLeft(), edges.topRight(), edges.bottomLeft(), edges.bottomRight()})
        QCOMPARE(SelectionSlots::slotAt(corner.x(), corner.y()), slot);
    const QPoint middle = edges.center();
    // Asks only that the point is not this slot's, so a neighbouring slot would be accepted here;
    // slotBounds pins the gaps to 0.
    QVERIFY(SelectionSlots::slotAt(edges.left() - 1, middle.y()) != slot);
    QVERIFY(SelectionSlots::slotAt(edges.right() + 1, middle.y()) != slot);
    QVERIFY(SelectionSlots::slotAt(middle.x(), edges.top() - 1) != slot);
    QVERIFY(SelectionSlots::slotAt(middle.x(), edges.bottom() + 1) != slot);
    // The label the window builds stands there.
    TestApp app;
    QVERIFY(app.start());
    // Only the place is compared; the built label's size is left open.
    QCOMPARE(frmMain().lblGameChoice(slot)->geometry().topLeft(), label.topLeft());
}

void TestFrames::startUpLoadsTheSelectionWindow()
{
    TestApp app;
    QVERIFY(app.start());
    QVERIFY(frmMain().isLoaded());
    auto* w = frmMain().mainWindow();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Pastrel"));
    QCOMPARE(frmMain().surface()->size(), QSize(600, 439));
    // 7 lies outside the slots 1 to 6: the start value, with no game chosen.
    QCOMPARE(MainMod::intCurGame, std::int16_t(7));
    QCOMPARE(frmMain().intHover, std::int16_t(0));
    // Centred on the screen.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // Centres are whole pixels, so a small difference from rounding is let through.
    QVERIFY(qAbs(w->geometry().center().x() - avail.center().x()) <= 2);
    QVERIFY(qAbs(w->geometry().center().y() - avail.center().y()) <= 2);
    // The first paint draws every game's card plain, where its row says: Poker's ace of spades
    // and Solitaire's ace of hearts.
    QList<RecordingCardLibrary::Draw> expected;
    // The first member is the address of the surface's picture: cards must be drawn into it, not
    // straight onto the widget. Mode 0 is the plain look, mode 2 the highlighted one.
    for (const Game& game : Forms::instance().games.all())
        expected.append({&frmMain().surface()->image(), SelectionSlots::cardAt(game.slot).x(),
                         SelectionSlots::cardAt(game.slot).y(), game.card, 0, 0xFFFFFF});
    QCOMPARE(app.cards.draws, expected);
    // Literal values, because the expected list is made from the same tables the window uses and
    // would follow a mistake in them.
    QCOMPARE(expected.value(0).x, 120);
    QCOMPARE(expected.value(1).card, 1);
    Label* title = frmMain().Label1();
    QCOMPARE(title->text(), QStringLiteral("Select a game"));
    QVERIFY(title->font().bold() && title->font().underline());
    QCOMPARE(title->font().pixelSize(), 32);
    QCOMPARE(title->pos(), QPoint(176, 0));
    QCOMPARE(title->textColor(), QColor(255, 255, 255));
}

void TestFrames::libraryStartsAfterTheWindowIsShown()
{
    // A library that notes whether the window was on screen when it was started.
    struct Probe final : CardLibrary {
        // What init() and draw() noted, read only after start() has returned.
        bool visibleAtInit = false;
        int draws = 0;
        int drawsBeforeInit = 0;
        bool inited = false;
        // Hands back the card size through the references, as the program needs it for its layout,
        // and answers 1 for success.
        std::int32_t init(std::int32_t& w, std::int32_t& h) override
        {
            w = 71;
            h = 96;
            inited = true;
            // The window may not be built yet when init() is called; the null test then leaves the
            // answer false instead of crashing the test.
            visibleAtInit = frmMain().widget() && frmMain().widget()->isVisible();
            return 1;
        }
        std::int32_t draw(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override
        {
            ++draws;
            if (!inited)
                ++drawsBeforeInit;
            return 1;
        }
        std::int32_t term() override { return 1; }
    } probe;
    TestApp app;
    // Put in place after TestApp is made and before start(), so that the probe is the library the
    // program starts with.
    CardLibrary* previous = setCardLibrary(&probe);
    const bool started = app.start();
    // Put back before any check. A failed QVERIFY leaves the function at once, and the library in
    // use would then be a local object that no longer exists.
    setCardLibrary(previous);
    QVERIFY(started);
    QVERIFY(probe.visibleAtInit);
    QCOMPARE(probe.drawsBeforeInit, 0);
    // A single paint at start: a second one would double the count.
    QCOMPARE(probe.draws, Forms::instance().games.all().size()); // one card for each game
}

void TestFrames::iconComesOnceTheWindowIsOnScreen()
{
    TestApp app;
    QVERIFY(app.start());
    // Set through the event loop after the first paint: the window and the application.
    QTRY_VERIFY(!frmMain().widget()->windowIcon().isNull());
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(frmMain().widget()->windowIcon().availableSizes().size(), 5);
    // Back from a game, the new selection window has it from the start.
    frmMain().LoadGame(1);
    frmPoker().mnuMain_Click();
    QVERIFY(frmMain().widget());
    // No waiting this time: the icon must already be set when the window is back.
    QVERIFY(!frmMain().widget()->windowIcon().isNull());
    QVERIFY(!frmPoker().isLoaded());
}

// Compares the label and both menu entries of each slot with the table of games, so it holds
// however many slots are filled.
void TestFrames::hiddenSlotsStayHidden()
{
    TestApp app;
    QVERIFY(app.start());
    // Only the slots the table of games fills show their label and entries.
    for (int i = 1; i <= 6; ++i) {
        const bool game = Forms::instance().games.bySlot(i) != nullptr;
        QCOMPARE(frmMain().lblGameChoice(i)->isVisible(), game);
        QCOMPARE(frmMain().action(QStringLiteral("mnuStartGame(%1)").arg(i))->isVisible(), game);
        QCOMPARE(frmMain().action(QStringLiteral("mnuHTP(%1)").arg(i))->isVisible(), game);
    }
    // The caption's number is not the slot's: slot 3 reads Game 7. A game in this slot brings its
    // own name, hence the condition.
    if (!Forms::instance().games.bySlot(3))
        QCOMPARE(frmMain().lblGameChoice(3)->text(), QStringLiteral("Game 7"));
    QCOMPARE(frmMain().lblGameChoice(1)->text(), QStringLiteral("Poker"));
    QCOMPARE(frmMain().lblGameChoice(2)->pos(), QPoint(282, 168));
    QCOMPARE(frmMain().lblGameChoice(6)->pos(), QPoint(431, 357));
}

void TestFrames::fontsNameTheFacesShown_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("face");
    // Must come before the rows, because each row builds its font as it is added.
    Style::installFonts();
    QTest::newRow("MS Sans Serif") << Style::msSansSerif(8.25) << QStringLiteral("Liberation Sans");
    // The text before the comma must be the face's own name: the test reads it back from the row
    // name. What follows the comma is free.
    QTest::newRow("MS Sans Serif, bold") << Style::msSansSerif(12, true) << QStringLiteral("Liberation Sans");
    QTest::newRow("Arial") << Style::arial(10) << QStringLiteral("Liberation Sans");
    QTest::newRow("Courier New") << Style::courierNew(24, true, true) << QStringLiteral("Liberation Mono");
}

// Where the faces the windows name are missing, their fonts name the installed faces of the
// same metrics: the face shown is the face named, so Qt never asks the system to sort every
// installed face for one to stand in for it.
void TestFrames::fontsNameTheFacesShown()
{
    QFETCH(QFont, font);
    QFETCH(QString, face);
#ifdef Q_OS_WIN
    // QSKIP leaves the function, so nothing below runs on Windows.
    QSKIP("Windows has the faces the windows name, or finds their stand-ins itself");
#endif
    // The row name up to its first comma is the face asked for: "MS Sans Serif, bold" gives "MS
    // Sans Serif". Where that face is installed no substitute is needed and there is nothing to
    // check.
    if (QFontDatabase::families().contains(QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0)))
        QSKIP("the face the window names is installed");
    if (!QFontDatabase::families().contains(face))
        QSKIP("the Liberation faces are not installed");
    QCOMPARE(font.family(), face);
    // family() is only the name asked for; QFontInfo gives the face Qt really found. Both must
    // match, or Qt has put in another face.
    QCOMPARE(QFontInfo(font).family(), face);
    QCOMPARE(QApplication::font().family(), Style::msSansSerif(8.25).family());
}

// Reads the selection window's menus first and a game window's after it, since loading the game
// takes the selection window away.
void TestFrames::menuCaptions()
{
    TestApp app;
    QVERIFY(app.start());
    const QStringList expected{"&File", "&Help"};
    QStringList top;
    for (QAction* a : frmMain().mainWindow()->menuBar()->actions())
        top << a->text();
    QCOMPARE(top, expected);
    // Captions are compared to the letter. The space at the end here and the one before the dots
    // of Options belong to this window; the game window's captions have neither.
    QCOMPARE(frmMain().action("mnuNewGame")->text(), QStringLiteral("&New Game "));
    // A slot without a game keeps its number's caption (hidden).
    for (int i = 1; i <= 6; ++i)
        if (!Forms::instance().games.bySlot(i))
            QCOMPARE(frmMain().action(QStringLiteral("mnuStartGame(%1)").arg(i))->text(), QStringLiteral("Game &%1").arg(i));
    QCOMPARE(frmMain().action("mnuOptions")->text(), QStringLiteral("&Options ..."));
    QCOMPARE(frmMain().action("mnuExit")->text(), QStringLiteral("E&xit"));
    QCOMPARE(frmMain().action("mnuHowToPlay")->text(), QStringLiteral("&How to Play"));
    QCOMPARE(frmMain().action("mnuHTP(2)")->text(), QStringLiteral("&Solitaire"));
    QCOMPARE(frmMain().action("mnuAbout")->text(), QStringLiteral("&About"));

    frmMain().LoadGame(1);
    GameWindow& g = frmPoker();
    QCOMPARE(g.action("mnuNew")->text(), QStringLiteral("&New Game"));
    // Other tests send F2 and Ctrl+M to the game windows and rely on these two shortcuts.
    QCOMPARE(g.action("mnuNew")->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(g.action("mnuOptions")->text(), QStringLiteral("&Options..."));
    QCOMPARE(g.action("mnuMain")->text(), QStringLiteral("&Return to Main Menu"));
    QCOMPARE(g.action("mnuMain")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    QCOMPARE(g.action("mnuExit")->text(), QStringLiteral("E&xit"));
    QCOMPARE(g.action("mnuAbout")->text(), QStringLiteral("&About"));
}

// Walks the pointer through a fixed path and compares the paint count after every move, so a
// failure points to the step that caused it.
void TestFrames::oneRepaintPerSlotChange()
{
    TestApp app;
    QVERIFY(app.start());
    Surface* s = frmMain().surface();
    const int base = frmMain().paintCount();
    app.cards.clear();
    // A point to move to, and how many repaints the move must cause: 1 when the slot under the
    // pointer changes, 0 when it stays the same. Moving from slot 2 to slot 3 is one change, not a
    // leaving and an entering.
    struct Step {
        QPoint at;
        int paints;
    };
    // Into card 0, around inside it, out, into card 1, into slot 3 (a game's, or a repaint that
    // changes nothing), out.
    const Step steps[] = {{{50, 300}, 0}, {{120, 56}, 1}, {{150, 100}, 0}, {{191, 152}, 0},
                          {{192, 152}, 1}, {{300, 100}, 1}, {{265, 56}, 0},  {{450, 100}, 1},
                          {{420, 120}, 0}, {{500, 100}, 1}, {{500, 10}, 0}};
    int expected = base;
    for (const Step& step : steps) {
        QTest::mouseMove(s, step.at);
        expected += step.paints;
        QCOMPARE(frmMain().paintCount(), expected);
    }
    // Each repaint drew every game's card; the hovered one highlighted.
    const qsizetype n = Forms::instance().games.all().size();
    // The path causes 5 repaints, so with two games 10 draws are recorded.
    QCOMPARE(app.cards.draws.size(), n * (expected - base));
    QCOMPARE(app.cards.draws[0].mode, 2);     // card 0 under the pointer
    QCOMPARE(app.cards.draws[1].mode, 0);
    QCOMPARE(app.cards.draws[n].mode, 0);     // left
    // Draw number p * n + g is card g of repaint p, both from 0. The third repaint is the entry
    // into slot 2, so its second card is at 2 * n + 1, which is 5 with two games.
    QCOMPARE(app.cards.draws[2 * n + 1].mode, 2); // card 1
}

// The points include the first and the last one of a slot's inclusive bounds, and each row uses
// another mouse button.
void TestFrames::pressOnSlotsOpensTheirGames_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::newRow("left on card 0") << QPoint(120, 56) << int(Qt::LeftButton) << "Poker";
    QTest::newRow("right on card 1") << QPoint(300, 100) << int(Qt::RightButton) << "Solitaire";
    QTest::newRow("middle on card 1") << QPoint(336, 152) << int(Qt::MiddleButton) << "Solitaire";
}

void TestFrames::pressOnSlotsOpensTheirGames()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(QString, caption);
    TestApp app;
    QVERIFY(app.start());
    // Only the press is sent, never a release: the game must open on the press, whatever the
    // button and even with Shift held.
    QTest::mousePress(frmMain().surface(), Qt::MouseButton(button), Qt::ShiftModifier, at);
    TestApp::settle();
    QVERIFY(!frmMain().isLoaded());
    // One cast is enough here: the other form converts to GameWindow& by itself.
    GameWindow& game = caption == "Poker" ? static_cast<GameWindow&>(frmPoker()) : frmSolitaire();
    QVERIFY(game.isLoaded());
    QVERIFY(game.widget()->isVisible());
    QCOMPARE(game.widget()->windowTitle(), caption);
    QCOMPARE(MainMod::intCurGame, std::int16_t(caption == "Poker" ? 1 : 2));
}

// Presses the middle of each slot that has no game, and expects the slot's number in intCurGame
// but no window change and no repaint.
void TestFrames::emptySlotRecordsItsNumberOnly()
{
    TestApp app;
    QVERIFY(app.start());
    QList<QPoint> empty; // a point in each slot without a game
    for (int slot = 1; slot <= 6; ++slot)
        if (!Forms::instance().games.bySlot(slot))
            empty.append(SelectionSlots::band(slot).center());
    // Without an empty slot the loop below would check nothing and still pass.
    QVERIFY(!empty.isEmpty());
    for (const QPoint at : std::as_const(empty)) {
        const int paints = frmMain().paintCount();
        QTest::mousePress(frmMain().surface(), Qt::LeftButton, {}, at);
        QCOMPARE(MainMod::intCurGame, std::int16_t(SelectionSlots::slotAt(at.x(), at.y())));
        QVERIFY(frmMain().isLoaded());
        QVERIFY(!frmPoker().isLoaded() && !frmSolitaire().isLoaded());
        QCOMPARE(frmMain().paintCount(), paints);
    }
    // A press beside the cards records nothing.
    MainMod::intCurGame = 7;
    QTest::mousePress(frmMain().surface(), Qt::LeftButton, {}, QPoint(192, 100));
    QCOMPARE(MainMod::intCurGame, std::int16_t(7));
    // The cards still work.
    QTest::mousePress(frmMain().surface(), Qt::LeftButton, {}, QPoint(130, 60));
    QVERIFY(frmPoker().isLoaded());
}

void TestFrames::highlightSurvivesTheReturn()
{
    TestApp app;
    QVERIFY(app.start());
    QTest::mouseMove(frmMain().surface(), QPoint(150, 100));
    QTest::mousePress(frmMain().surface(), Qt::LeftButton, {}, QPoint(150, 100));
    TestApp::settle();
    QCOMPARE(frmMain().intHover, std::int16_t(1)); // kept while unloaded
    // Leaves only the draws of the returning window's first paint to be read below.
    app.cards.clear();
    frmPoker().mnuMain_Click();                      // not playing: no question
    TestApp::settle();
    QVERIFY(app.boxes.shown.isEmpty());
    QVERIFY(frmMain().isLoaded());
    // One draw for each game, so the window was painted once and clearing the highlight caused no
    // second paint.
    QCOMPARE(app.cards.draws.size(), Forms::instance().games.all().size());
    QCOMPARE(app.cards.draws[0].mode, 2);            // painted with the old hover
    QCOMPARE(frmMain().intHover, std::int16_t(0));   // then cleared
    // Moving outside the slots repaints nothing; entering one does.
    const int paints = frmMain().paintCount();
    // The highlight is already cleared, so a point outside the slots changes nothing, although the
    // picture still shows Poker highlighted.
    QTest::mouseMove(frmMain().surface(), QPoint(50, 300));
    QCOMPARE(frmMain().paintCount(), paints);
    QTest::mouseMove(frmMain().surface(), QPoint(450, 100));
    QCOMPARE(frmMain().paintCount(), paints + 1);
}

void TestFrames::gameWindowLoad_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("client");
    QTest::newRow("poker") << 1 << "Poker" << QSize(581, 389);
    QTest::newRow("solitaire") << 2 << "Solitaire" << QSize(581, 509);
}

// Opens each game the way the selection window does, through LoadGame, and checks the frame that
// the game windows share.
void TestFrames::gameWindowLoad()
{
    QFETCH(int, game);
    QFETCH(QString, name);
    QFETCH(QSize, client);
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(static_cast<std::int16_t>(game));
    GameWindow& g = game == 1 ? static_cast<GameWindow&>(frmPoker()) : frmSolitaire();
    QCOMPARE(g.strGame, name);
    QCOMPARE(g.widget()->windowTitle(), name);
    QCOMPARE(g.surface()->size(), client);
    QCOMPARE(g.action("mnuHowToPlay")->text(), QStringLiteral("How To Play ") + name);
    Label* title = g.lblGame();
    QCOMPARE(title->text(), name);
    QCOMPARE(title->textColor(), QColor(9, 81, 0));
    QCOMPARE(title->font().pixelSize(), 52);
    // Centred on the bottom edge.
    QVERIFY(qAbs(title->x() + title->width() / 2.0 - client.width() / 2.0) <= 1);
    // The title's lower edge meets the window's exactly, whatever height the font gives the label.
    QCOMPARE(title->y() + title->height(), client.height());
    QCOMPARE(g.blnPlaying, kFalse);
}

// The letters in the row names fit the columns when A sets the caption, B the Help caption, C
// clears blnPlaying and D shows the window. Poker has B and C before D, so both are done at the
// first show; Solitaire has them after it; the bare frame has no C and never clears the flag.
void TestFrames::loadStepOrder_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("playingClearedBeforeShow");
    QTest::addColumn<bool>("helpSetBeforeShow");
    QTest::addColumn<bool>("everCleared");
    QTest::addColumn<QSize>("client");
    QTest::newRow("poker ABCDE") << 1 << true << true << true << QSize(581, 389);
    QTest::newRow("solitaire ADCEB") << 2 << false << false << true << QSize(581, 509);
    QTest::newRow("bare frame ADEB") << 3 << false << false << false << QSize(581, 537);
}

void TestFrames::loadStepOrder()
{
    QFETCH(int, window);
    QFETCH(bool, playingClearedBeforeShow);
    QFETCH(bool, helpSetBeforeShow);
    QFETCH(bool, everCleared);
    QFETCH(QSize, client);
    TestApp app;
    QVERIFY(app.start());
    GameWindow& g = window == 1 ? static_cast<GameWindow&>(frmPoker())
                    : window == 2 ? static_cast<GameWindow&>(frmSolitaire())
                                  : static_cast<GameWindow&>(frmBaseCardGame());
    // The bare frame has no slot of its own and runs under game 1's number.
    MainMod::intCurGame = static_cast<std::int16_t>(window == 3 ? 1 : window);
    // Starting from true makes the clearing visible; from false, a window that never clears the
    // flag would look the same as one that does.
    g.blnPlaying = kTrue; // as left by an earlier visit
    // Made before load(), because the Show event is sent during it.
    ShowProbe probe(g);
    g.load();
    QVERIFY(probe.shown);
    QCOMPARE(probe.captionAtShow, g.strGame); // A comes first everywhere
    QCOMPARE(probe.playingAtShow, playingClearedBeforeShow ? kFalse : kTrue);
    QCOMPARE(probe.helpAtShow == QStringLiteral("How To Play ") + g.strGame, helpSetBeforeShow);
    // Whatever the order, the Help caption is set by the time load() returns.
    QCOMPARE(g.action("mnuHowToPlay")->text(), QStringLiteral("How To Play ") + g.strGame);
    QCOMPARE(g.blnPlaying, everCleared ? kFalse : kTrue);
    QCOMPARE(g.surface()->size(), client);
}

// Answers No and then Yes to the same question: No must leave all as it was, Yes must close the
// game and bring back the selection window.
void TestFrames::returnAsksOnlyWhilePlaying()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(2);
    frmSolitaire().mnuNew_Click();
    QCOMPARE(frmSolitaire().blnPlaying, kTrue);
    // The answers for the boxes to come; nobody is there to press a button.
    app.boxes.answers = {Msg::Answer::No};
    frmSolitaire().mnuMain_Click();
    QCOMPARE(app.boxes.shown.size(), 1);
    QCOMPARE(app.boxes.shown[0].text, kReturn);
    QCOMPARE(app.boxes.shown[0].title, QStringLiteral("Solitaire"));
    QVERIFY(app.boxes.shown[0].buttons == Msg::Buttons::YesNo);
    QVERIFY(app.boxes.shown[0].icon == Msg::Icon::None);
    QVERIFY(frmSolitaire().isLoaded());
    QVERIFY(!frmMain().isLoaded());
    QCOMPARE(MainMod::intCurGame, std::int16_t(2));
    QCOMPARE(frmSolitaire().blnPlaying, kTrue);

    app.boxes.answers = {Msg::Answer::Yes};
    frmSolitaire().mnuMain_Click();
    TestApp::settle();
    // The list still holds the first box, so 2 means one more question.
    QCOMPARE(app.boxes.shown.size(), 2);
    QVERIFY(!frmSolitaire().isLoaded());
    QVERIFY(frmMain().isLoaded() && frmMain().widget()->isVisible());
    // Going back closes a window, but that must not count as the end of the program.
    QCOMPARE(app.endCalls, 0);
}

void TestFrames::returnRestoresTheStartValues()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(1);
    // Values other than those at the start, so that putting them back can be seen.
    MainMod::blnAnimate = kFalse;
    MainMod::intCardBack = 60;
    frmPoker().mnuMain_Click();
    TestApp::settle();
    QCOMPARE(MainMod::intCurGame, std::int16_t(7));
    QCOMPARE(MainMod::blnAnimate, kTrue);
    QCOMPARE(MainMod::intCardBack, std::int16_t(54));
    // Once at the start and once on the return. The card library is not released in between, so
    // its init must bear being called again; repeatedInitCostsNothing checks that for the built-in
    // one.
    QCOMPARE(app.cards.inits, 2);
    QCOMPARE(app.cards.terms, 0);
    // Opened again, the game window keeps its own variables but rebuilds its controls.
    frmMain().LoadGame(1);
    QCOMPARE(frmPoker().widget()->windowTitle(), QStringLiteral("Poker"));
    QCOMPARE(frmPoker().blnPlaying, kFalse);
}

void TestFrames::exitAsksInEveryGameWindow_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<bool>("newGameFirst");
    QTest::newRow("poker, before New Game") << 1 << false;
    QTest::newRow("poker, playing") << 1 << true;
    QTest::newRow("solitaire, before New Game") << 2 << false;
    QTest::newRow("solitaire, playing") << 2 << true;
}

// Unlike the return to the main menu, Exit asks whether or not a game has begun. The test clicks
// it twice in one window, first answered No, then Yes.
void TestFrames::exitAsksInEveryGameWindow()
{
    QFETCH(int, game);
    QFETCH(bool, newGameFirst);
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(static_cast<std::int16_t>(game));
    GameWindow& g = game == 1 ? static_cast<GameWindow&>(frmPoker()) : frmSolitaire();
    if (newGameFirst)
        g.mnuNew_Click();
    app.boxes.answers = {Msg::Answer::No, Msg::Answer::Yes};
    g.mnuExit_Click();
    QCOMPARE(app.boxes.shown.size(), 1);
    QCOMPARE(app.boxes.shown[0].text, kQuit);
    QCOMPARE(app.boxes.shown[0].title, g.strGame);
    QCOMPARE(app.cards.terms, 0);
    QCOMPARE(app.endCalls, 0);
    QVERIFY(g.isLoaded());
    g.mnuExit_Click();
    // Yes releases the card library once and ends the program once.
    QCOMPARE(app.cards.terms, 1);
    QCOMPARE(app.endCalls, 1);
    QCOMPARE(app.lastEndStatus, 0);
}

void TestFrames::exitFromSelectionWindowAsksNothing()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().action("mnuExit")->trigger();
    QVERIFY(app.boxes.shown.isEmpty());
    QCOMPARE(app.cards.terms, 1);
    QCOMPARE(app.endCalls, 1);
}

// Closing the window itself takes another path than Exit: no question and no release of the card
// library, but still one end of the program.
void TestFrames::closeBoxOfLastWindowEndsWithoutRelease()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(1);
    TestApp::settle();
    frmPoker().widget()->close();
    TestApp::settle();
    QVERIFY(!frmPoker().isLoaded());
    QVERIFY(app.boxes.shown.isEmpty());
    QCOMPARE(app.endCalls, 1);
    QCOMPARE(app.cards.terms, 0);
}

void TestFrames::newGameTwiceAsksNothing()
{
    TestApp app;
    QVERIFY(app.start());
    frmMain().LoadGame(2);
    QWidget* w = frmSolitaire().widget();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // F2 is New Game's shortcut and needs the active window awaited above; the second game is
    // started by the menu entry, so both ways are tried.
    QTest::keyClick(w, Qt::Key_F2);
    QCOMPARE(frmSolitaire().blnPlaying, kTrue);
    frmSolitaire().action("mnuNew")->trigger();
    QCOMPARE(frmSolitaire().blnPlaying, kTrue);
    QVERIFY(app.boxes.shown.isEmpty());
}

// Keeps a copy of the picture with Poker highlighted, then compares it with the screen and with
// the picture after the pointer has left.
void TestFrames::pictureSurvivesRepaints()
{
    TestApp app;
    app.cards.forward = true; // real art
    QVERIFY(app.start());
    Surface* s = frmMain().surface();
    QTest::mouseMove(s, QPoint(50, 300));
    QTest::mouseMove(s, QPoint(150, 100));
    QCOMPARE(frmMain().intHover, std::int16_t(1));
    const QImage picture = s->image().copy();
    const int paints = frmMain().paintCount();
    // The window system's redraws copy the picture; they do not run Form_Paint.
    for (int i = 0; i < 3; ++i)
        s->repaint();
    // A repaint of the surface alone must not draw the cards again; only a change of the highlight
    // does.
    QCOMPARE(frmMain().paintCount(), paints);
    // Between the title and the game labels the screen shows the picture exactly.
    const QRect band(0, 40, 600, 120);
    // Both sides are brought to one format, because grab() may give another than the picture's and
    // QImage compares equal only by what it holds in a like format.
    const QImage onScreen = s->grab(band).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(onScreen, picture.copy(band).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The highlighted card differs from its plain self.
    QTest::mouseMove(s, QPoint(50, 300));
    // Leaving the slot has repainted the card plain, while `picture` still holds it highlighted.
    // The area is slot 1's card, 71 by 96 from (120, 56).
    QVERIFY(s->image().copy(120, 56, 71, 96) != picture.copy(120, 56, 71, 96));
}

void TestFrames::repeatedInitCostsNothing()
{
    VectorCardLibrary& lib = builtInCardLibrary();
    std::int32_t w = 0, h = 0;
    lib.init(w, h);
    QImage surface(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&surface);
    // One card is drawn first, so that the images counted below are those of a library in use.
    lib.draw(&p, 0, 0, 5, 0, 0xFFFFFF);
    const int cached = lib.cachedImages();
    for (int i = 0; i < 10; ++i)
        lib.init(w, h);
    // The same count after ten more calls: init() neither adds images nor drops those it has.
    QCOMPARE(lib.cachedImages(), cached);
    QCOMPARE(w, 71);
    QCOMPARE(h, 96);
    p.end();
}

void TestFrames::hiddenControlsOfferNoAction_data()
{
    // A control, shown or hidden and enabled or not: what assistive technology is offered,
    // and whether its action reaches the control's handler.
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("carriedOut");
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString focus = QAccessibleActionInterface::setFocusAction();
    // The order of the actions matters too, as the lists are compared whole. A control that is
    // hidden or disabled offers an empty list.
    QTest::newRow("button shown") << false << true << true << QStringList{press, focus} << true;
    QTest::newRow("button hidden") << false << false << true << QStringList{} << false;
    QTest::newRow("button shown, disabled") << false << true << false << QStringList{} << false;
    QTest::newRow("check box shown") << true << true << true << QStringList{toggle, focus} << true;
    QTest::newRow("check box hidden") << true << false << true << QStringList{} << false;
}

// Reads the control through its accessible interface, then asks for the action even where none is
// offered, and counts what reaches the control's signals.
void TestFrames::hiddenControlsOfferNoAction()
{
    QFETCH(bool, checkBox);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    QFETCH(QStringList, actions);
    QFETCH(bool, carriedOut);
    QWidget window;
    window.resize(200, 100);
    QAbstractButton* control = checkBox ? static_cast<QAbstractButton*>(new CheckBox(QStringLiteral("Show &Card"), &window))
                                        : new Button(QStringLiteral("&System Info..."), &window);
    control->setVisible(shown);
    control->setEnabled(enabled);
    int handled = 0;
    // A check box sends both toggled and clicked for one action, a plain button only clicked; so
    // the test asks whether anything arrived, not how often.
    connect(control, &QAbstractButton::toggled, this, [&handled] { ++handled; });
    connect(control, &QAbstractButton::clicked, this, [&handled] { ++handled; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    QVERIFY(a && a->actionInterface());
    QCOMPARE(a->role(), checkBox ? QAccessible::CheckBox : QAccessible::Button);
    // The ampersand that marks the access key must not be part of the name read out.
    QCOMPARE(a->text(QAccessible::Name), checkBox ? QStringLiteral("Show Card") : QStringLiteral("System Info..."));
    QCOMPARE(a->state().invisible, !shown);
    QCOMPARE(a->actionInterface()->actionNames(), actions);
    // Asked all the same, as any client may.
    a->actionInterface()->doAction(checkBox ? QAccessibleActionInterface::toggleAction()
                                            : QAccessibleActionInterface::pressAction());
    QTest::qWait(300); // a press is an animated click
    QCOMPARE(handled > 0, carriedOut);
}

// Makes the QApplication before any test runs, which the tests that build widgets or fonts without
// a TestApp depend on. The .moc file is included after it because a Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(TestFrames)
#include "test_frames.moc"
