/*
 * Drives the real Solitaire window and checks its layout, its painting, what it tells screen
 * readers, and that only New Game deals cards. Every test builds its own TestApp and opens the
 * window through openSolitaire(). Tests that deal install a random source before New Game, so the
 * cards are repeatable. Painting is checked in two ways: app.cards records the card draws, which
 * are compared with a list rebuilt from the window's tableau, and grabbed pixels show the outlines
 * and the table. The recording builds up, so it is cleared just before the action whose draws are
 * to be counted.
 */
#include "app/mainmod.h"
#include "frames/controls.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "frames/surface.h"
#include "solitaire/frmsolitaire.h"
#include "solitaire/outline.h"
#include "testapp.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QAccessible>
#include <QApplication>
#include <QtTest/QtTest>

namespace {
using Draw = RecordingCardLibrary::Draw;

// Opens the Solitaire window the way the selection window does. True when it is on screen.
[[nodiscard]] bool openSolitaire(TestApp& app)
{
    if (!app.start())
        return false;
    frmMain().LoadGame(MainMod::kSolitaire);
    TestApp::settle();
    if (!frmSolitaire().isLoaded()) {
        qWarning("the Solitaire window did not load");
        return false;
    }
    // A loaded window may not be on screen yet, and the callers go on to grab pixels and send
    // input.
    if (!QTest::qWaitForWindowExposed(frmSolitaire().widget())) {
        qWarning("the Solitaire window was not exposed");
        return false;
    }
    return true;
}

// The draws the paint must make for the window's current tableau.
QList<Draw> expectedDraws(const FrmSolitaire& w, int back)
{
    // Draws are matched by device address too, so a card painted anywhere but on the surface's own
    // image does not match.
    const QPaintDevice* device = &w.surface()->image();
    QList<Draw> out;
    for (int c = 1; c <= 7; ++c)
        for (int r = 0; r < c; ++r) {
            // Columns count from 1 and rows from 0, and column c holds c cards, which makes 28
            // entries. The list is compared in order, so the paint must go column by column, each
            // from its top card down.
            const int card = w.rules().intTableau[c][r];
            const bool faceUp = r == c - 1;
            // Column 3 starts at x = 170. Its rows 0 and 1 are backs in mode 1 at y = 125 and 135,
            // and row 2 is the card's face in mode 0 at y = 145.
            out.append({device, 85 * (c - 1), 125 + 10 * r, faceUp ? card : back, faceUp ? 0 : 1, 0xFFFFFF});
        }
    return out;
}

// Grabs the surface together with its child widgets, so outlines and title are in the picture,
// which surface()->image() alone would not give. Pixel positions equal widget positions only at a
// device pixel ratio of 1.
QImage grabClient(const FrmSolitaire& w)
{
    return w.surface()->grab().toImage();
}
} // namespace

class TestSolitaire : public QObject {
    Q_OBJECT
private slots:
    void windowLayout();
    void outlines_data();
    void outlines();
    void outlinesStayAbovePaintedPictures();
    void noCardsBeforeNewGame();
    void newGamePaintsTheTableau();
    void newGameDealsAFreshTableau();
    void facesDownShowTheBackOfTheMoment();
    void pointerChangesNothing();
    void gameSurvivesAReturnToTheMainMenu();
    void screenReadersHearTheTableau();
    void columnsForTheKeyboard();
};

void TestSolitaire::screenReadersHearTheTableau()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(w.surface());
    QVERIFY(ai);
    QCOMPARE(ai->text(QAccessible::Name), QStringLiteral("Solitaire tableau"));
    QCOMPARE(ai->text(QAccessible::Description), QStringLiteral("No cards dealt"));
    // Cards 0 to 27 in dealing order.
    QList<double> values;
    for (int c = 0; c < 28; ++c)
        values.append(drawFor(c));
    // Must be in place before New Game is triggered, with one value for each of the 28 cards.
    ScopedRandom<SequenceRandom> random(values);
    w.action("mnuNew")->trigger();
    // Column c ends with card c(c+1)/2 - 1 of the deal. For column 4 that is card 9: 9 / 4 = 2
    // gives the third rank, and 9 % 4 = 1 the second suit in the order Spades, Hearts, Diamonds,
    // Clubs, hence Three of Hearts.
    QCOMPARE(ai->text(QAccessible::Description),
             QStringLiteral("Column 1: 0 face down, Ace of Spades; Column 2: 1 face down, Ace of Diamonds; "
                            "Column 3: 2 face down, Two of Hearts; Column 4: 3 face down, Three of Hearts; "
                            "Column 5: 4 face down, Four of Diamonds; Column 6: 5 face down, Six of Spades; "
                            "Column 7: 6 face down, Seven of Clubs"));
    // The deal's seven face-up cards are said, in column order.
    auto* announcer = w.surface()->findChild<QWidget*>(QStringLiteral("announcer"));
    QVERIFY(announcer && announcer->isVisible());
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(said->role(), QAccessible::Notification);
    QCOMPARE(said->text(QAccessible::Name),
             QStringLiteral("Ace of Spades, Ace of Diamonds, Two of Hearts, Three of Hearts, Four of Diamonds, "
                            "Six of Spades, Seven of Clubs"));
}

void TestSolitaire::columnsForTheKeyboard()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    const auto column = [&w](int c) { return w.surface()->findChild<QWidget*>(QStringLiteral("column(%1)").arg(c)); };
    QVERIFY(!column(1)->isVisible()); // nothing dealt, nothing to read
    QList<double> values;
    for (int c = 0; c < 28; ++c)
        values.append(drawFor(c));
    ScopedRandom<SequenceRandom> random(values);
    w.action("mnuNew")->trigger();
    // Keyboard focus takes effect only in the active window; without this focusWidget() could be
    // null below.
    w.mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.mainWindow()));
    QAccessibleInterface* third = QAccessible::queryAccessibleInterface(column(3));
    QCOMPARE(third->text(QAccessible::Name), QStringLiteral("Column 3: 2 face down, Two of Hearts"));
    // Two covered cards show 10 pixels each above one whole card of 71 by 96, so the column is 116
    // high.
    QCOMPARE(third->rect().size(), QSize(71, 96 + 2 * 10)); // the column as drawn
    QVERIFY(third->state().focusable);
    // Tab reaches the first column; the arrows go along the others and around the ends.
    column(7)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(column(7), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), column(1));
    QTest::keyClick(column(1), Qt::Key_Right);
    QTest::keyClick(column(2), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), column(3));
    // The columns only tell: no key or click of theirs changes the tableau.
    const QString before = QAccessible::queryAccessibleInterface(w.surface())->text(QAccessible::Description);
    QTest::keyClick(column(3), Qt::Key_Space);
    QTest::keyClick(column(3), Qt::Key_Return);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.surface())->text(QAccessible::Description), before);
    // Having no action interface is fine, and so is one with other actions such as taking focus;
    // only a press must not be offered.
    QVERIFY(third->actionInterface() == nullptr || !third->actionInterface()->actionNames().contains(
                                                      QAccessibleActionInterface::pressAction()));
}

void TestSolitaire::windowLayout()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    QCOMPARE(w.surface()->size(), QSize(581, 509));
    QCOMPARE(w.widget()->windowTitle(), QStringLiteral("Solitaire"));
    QCOMPARE(w.lblGame()->text(), QStringLiteral("Solitaire"));
    // QRect::bottom() is the last row inside the rectangle, so 508 is the lowest row of a surface
    // 509 high.
    QCOMPARE(w.lblGame()->geometry().bottom(), 508);
    QCOMPARE(w.action("mnuHowToPlay")->text(), QStringLiteral("How To Play Solitaire"));
    QCOMPARE(w.blnPlaying, kFalse);
}

void TestSolitaire::outlines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("x");
    QTest::newRow("Deck") << "Deck" << 0;
    QTest::newRow("Discard") << "Discard" << 80;
    // The suit boxes stand 80 apart and are 73 wide, which leaves 7 pixels between them: the first
    // ends before 337 and the next begins at 344.
    QTest::newRow("SuitsBox(1)") << "SuitsBox(1)" << 264;
    QTest::newRow("SuitsBox(2)") << "SuitsBox(2)" << 344;
    QTest::newRow("SuitsBox(3)") << "SuitsBox(3)" << 424;
    QTest::newRow("SuitsBox(4)") << "SuitsBox(4)" << 504;
}

void TestSolitaire::outlines()
{
    QFETCH(QString, name);
    QFETCH(int, x);
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    auto* o = w.surface()->findChild<Outline*>(name);
    QVERIFY(o);
    QCOMPARE(o->parentWidget(), static_cast<QWidget*>(w.surface()));
    QCOMPARE(o->geometry(), QRect(x, 0, 73, 100));
    QVERIFY(o->isVisible());
    // Presses on an outline go through to the surface beneath it.
    QVERIFY(o->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A one-pixel white border, the table inside.
    const QImage img = grabClient(w);
    const QColor white(255, 255, 255);
    const QColor table(0, 64, 0);
    // A box 73 by 100 has its far corner at (x + 72, 99). The points one pixel further in must
    // already be table, which proves the border is one pixel thick, and row 100 is the first below
    // the box.
    QCOMPARE(img.pixelColor(x, 0), white);
    QCOMPARE(img.pixelColor(x + 72, 0), white);
    QCOMPARE(img.pixelColor(x, 99), white);
    QCOMPARE(img.pixelColor(x + 72, 99), white);
    QCOMPARE(img.pixelColor(x + 36, 99), white);
    QCOMPARE(img.pixelColor(x + 1, 1), table);
    QCOMPARE(img.pixelColor(x + 36, 50), table);
    QCOMPARE(img.pixelColor(x + 71, 98), table);
    QCOMPARE(img.pixelColor(x + 36, 100), table);
}

void TestSolitaire::outlinesStayAbovePaintedPictures()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    // Whatever is painted on the table, the outlines show over it; the paint's clear keeps them.
    w.surface()->image().fill(Qt::red);
    w.surface()->present();
    QImage img = grabClient(w);
    QCOMPARE(img.pixelColor(264, 0), QColor(255, 255, 255));
    // This point lies inside SuitsBox(1), which spans 264 to 336, so it shows whatever is painted
    // under the outline.
    QCOMPARE(img.pixelColor(300, 50), QColor(255, 0, 0));
    w.Form_Paint();
    img = grabClient(w);
    QCOMPARE(img.pixelColor(264, 0), QColor(255, 255, 255));
    QCOMPARE(img.pixelColor(300, 50), QColor(0, 64, 0));
    QCOMPARE(w.SuitsBox(4), w.surface()->findChild<Outline*>("SuitsBox(4)"));
    QCOMPARE(w.Deck()->objectName(), QStringLiteral("Deck"));
    QCOMPARE(w.Discard()->objectName(), QStringLiteral("Discard"));
}

void TestSolitaire::noCardsBeforeNewGame()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    for (int i = 0; i < 3; ++i) {
        w.Form_Paint();
        w.widget()->repaint();
        w.widget()->hide();
        w.widget()->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.widget()));
    }
    // The recording has not been cleared since the start, so this covers the opening of the window
    // as well as the three rounds of painting, hiding and showing.
    QVERIFY(app.cards.drawsOn(&w.surface()->image()).isEmpty());
    // The table is all green apart from the outlines and the title.
    const QImage img = grabClient(w);
    // The first and last points would be covered by columns 1 and 4 if a tableau were drawn; the
    // middle one is below the end of column 7.
    for (const QPoint p : {QPoint(40, 200), QPoint(550, 300), QPoint(300, 130)})
        QCOMPARE(img.pixelColor(p), QColor(0, 64, 0));
}

void TestSolitaire::newGamePaintsTheTableau()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    ScopedRandom<SeededRandom> random(4242u);
    app.cards.clear();
    // The back is a program-wide setting, and both comparisons below count on 54.
    QCOMPARE(MainMod::intCardBack, std::int16_t(54));
    w.action("mnuNew")->trigger();
    QCOMPARE(w.blnPlaying, kTrue);
    const QList<Draw> draws = app.cards.draws;
    QCOMPARE(draws.size(), 28);
    QCOMPARE(draws, expectedDraws(w, 54));
    // The last card of each column shows its face; the others the chosen back.
    int faces = 0;
    for (const Draw& d : draws)
        faces += d.mode == 0;
    QCOMPARE(faces, 7);
    // A repaint draws the same again.
    app.cards.clear();
    w.Form_Paint();
    QCOMPARE(app.cards.draws, expectedDraws(w, 54));
}

void TestSolitaire::newGameDealsAFreshTableau()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    // One generator serves both deals. The second goes on where the first stopped; seeding again
    // in between would deal the same cards.
    ScopedRandom<SeededRandom> random(17u);
    QTest::keyClick(w.widget(), Qt::Key_F2);
    const auto first = w.rules().intTableau;
    QCOMPARE(w.rules().cardsInColumn(7), 7);
    QTest::keyClick(w.widget(), Qt::Key_F2);
    QVERIFY(w.rules().intTableau != first);
    QCOMPARE(w.rules().cardsInColumn(1), 1);
    QCOMPARE(w.rules().cardsInColumn(7), 7);
    int dealt = 0;
    // A false flag marks a card that has left the deck. The count is 28 after two deals because
    // the second starts from a full deck; flags kept from the first would raise it.
    for (Flag f : w.rules().blnInDeck)
        dealt += f == kFalse;
    QCOMPARE(dealt, 28);
}

void TestSolitaire::facesDownShowTheBackOfTheMoment()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    ScopedRandom<SeededRandom> random(5u);
    MainMod::intCardBack = 60;
    app.cards.clear();
    w.mnuNew_Click();
    QCOMPARE(app.cards.draws, expectedDraws(w, 60));
    // A design chosen later shows from the next paint, on the same tableau.
    MainMod::intCardBack = 63;
    app.cards.clear();
    w.Form_Paint();
    // Only the 21 covered cards change to 63; the seven faces keep their card numbers.
    QCOMPARE(app.cards.draws, expectedDraws(w, 63));
}

void TestSolitaire::pointerChangesNothing()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    FrmSolitaire& w = frmSolitaire();
    ScopedRandom<SeededRandom> random(8u);
    w.mnuNew_Click();
    // A copy of the whole rules object, so nothing the window does later can alter what it is
    // compared with.
    const SolitaireRules before = w.rules();
    app.cards.clear();
    // The points hit column 1's card, the face-up card of column 7 (which starts at y = 185), the
    // insides of Deck and SuitsBox(1), and the table near the bottom edge.
    for (const QPoint p : {QPoint(10, 130), QPoint(520, 190), QPoint(1, 1), QPoint(300, 50), QPoint(290, 480)}) {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mouseClick(w.surface(), b, {}, p);
            QTest::mouseDClick(w.surface(), b, {}, p);
        }
        QTest::mouseMove(w.surface(), p + QPoint(5, 5));
    }
    QTest::keyClick(w.surface(), Qt::Key_Space);
    QTest::keyClick(w.surface(), Qt::Key_Return);
    QCOMPARE(w.rules().intTableau, before.intTableau);
    QCOMPARE(w.rules().intFaceDown, before.intFaceDown);
    QCOMPARE(w.rules().blnInDeck, before.blnInDeck);
    QVERIFY(app.cards.draws.isEmpty());
    QVERIFY(w.isLoaded());
}

void TestSolitaire::gameSurvivesAReturnToTheMainMenu()
{
    TestApp app;
    QVERIFY(openSolitaire(app));
    ScopedRandom<SeededRandom> random(3u);
    frmSolitaire().mnuNew_Click();
    const auto dealt = frmSolitaire().rules().intTableau;
    // The answer has to be waiting before mnuMain_Click(), since leaving a game under way asks for
    // confirmation.
    app.boxes.answers = {Msg::Answer::Yes};
    frmSolitaire().mnuMain_Click();
    TestApp::settle();
    QVERIFY(!frmSolitaire().isLoaded());
    // The form object outlives its window, and the rules live in the form, so the tableau can
    // still be read after the unload.
    QCOMPARE(frmSolitaire().rules().intTableau, dealt);
    // Opened again: the state is kept but nothing shows until New Game.
    app.cards.clear();
    frmMain().LoadGame(MainMod::kSolitaire);
    TestApp::settle();
    QCOMPARE(frmSolitaire().blnPlaying, kFalse);
    QVERIFY(app.cards.drawsOn(&frmSolitaire().surface()->image()).isEmpty());
    QCOMPARE(frmSolitaire().rules().intTableau, dealt);
}

QTEST_MAIN(TestSolitaire)
#include "test_solitaire.moc"
