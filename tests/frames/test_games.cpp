// Adding a game is one row in the table of games plus its own window: a game known only to
// this test, in the first slot the program leaves free, is named by its row in every menu,
// label, caption, tab and text of the program, is drawn in its slot's place, is one of the
// program's windows, and opens and leaves like the others.
#include "app/mainmod.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "forms.h"
#include "frames/controls.h"
#include "frames/frmbasecardgame.h"
#include "frames/frmmain.h"
#include "frames/slots.h"
#include "frames/surface.h"
#include "testapp.h"

#include <QAction>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QtTest/QtTest>

using Draw = RecordingCardLibrary::Draw;

namespace {
// The name has no ampersand. The row's menu caption is the separate "&Cribbage", so the checks can
// tell which of the two fields a text came from.
const QString kName = QStringLiteral("Cribbage");
const QString kRules = QStringLiteral("Peg out first: 121 holes, twice round the board.");
} // namespace

// Each test starts from a fresh program whose table has one extra row, for which init() picks a
// slot and builds a window. The tests then compare the texts, drawings and windows with games(),
// the live table, and with literals, since a comparison with the table alone would pass if both
// were wrong alike.
class TestGames : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        cleanup(); // what a failed init() left, since Qt Test then skips cleanup()
        m_app = std::make_unique<TestApp>();
        m_slot = 0;
        // The search reads the table TestApp came with, so it must run before that table is
        // replaced below. It stops at the first free slot: with 1 to 3 taken, m_slot becomes 4.
        for (std::int16_t slot = 1; slot <= MainMod::kSlots && m_slot == 0; ++slot)
            if (!Forms::instance().games.bySlot(slot))
                m_slot = slot;
        QVERIFY2(m_slot != 0, "the program leaves no slot free");
        m_extra = std::make_unique<FrmBaseCardGame>();
        // The old Forms is destroyed first; assigning directly would construct the new one while
        // the old one still existed.
        m_app->forms.reset();
        m_app->forms = std::make_unique<Forms>(QList<Game>{
            {m_slot, kName, QStringLiteral("&Cribbage"), kRules, 2, [this]() -> GameWindow& { return *m_extra; }}});
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        // The app goes first because its row's function dereferences m_extra. Left to the
        // destructor, the members would go in reverse order of declaration, the window before the
        // app.
        m_app.reset();
        m_extra.reset();
    }

    void theSharedStateNamesIt();
    void theSelectionWindowOffersIt();
    void itsHowToPlayFromTheSelectionWindow();
    void itsCardIsDrawnAndHighlighted();
    void theOptionsDialogHasItsTab();
    void itOpensAndReturnsLikeTheOthers();

private:
    // Looked up afresh on each call, since init() replaces Forms and a kept reference would
    // dangle.
    const Games& games() const { return Forms::instance().games; }
    // The position in the table, not the slot number, because the options tabs follow the order of
    // games().all().
    int tab() const { return games().indexOf(m_slot); }

    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FrmBaseCardGame> m_extra;
    // 0 means no free slot was found, as slots count from 1.
    std::int16_t m_slot = 0;
};

void TestGames::theSelectionWindowOffersIt()
{
    // Each slot's entries and label: a game's from its row, offered; the others' placeholders,
    // hidden.
    for (int slot = 1; slot <= MainMod::kSlots; ++slot) {
        const Game* game = games().bySlot(slot);
        const QString caption = game ? game->menuCaption : QStringLiteral("Game &%1").arg(slot);
        for (const QString& entry : {QStringLiteral("mnuStartGame(%1)"), QStringLiteral("mnuHTP(%1)")}) {
            QAction* a = frmMain().action(entry.arg(slot));
            // The action must exist even for an empty slot, where it is only hidden.
            QVERIFY(a);
            QCOMPARE(a->isVisible(), game != nullptr);
            QCOMPARE(a->text(), caption);
        }
        QCOMPARE(frmMain().lblGameChoice(slot)->isVisible(), game != nullptr);
    }
    QCOMPARE(frmMain().action(QStringLiteral("mnuStartGame(1)"))->text(), QStringLiteral("&Poker"));
    QCOMPARE(frmMain().action(QStringLiteral("mnuStartGame(%1)").arg(m_slot))->text(), QStringLiteral("&Cribbage"));
    QCOMPARE(frmMain().lblGameChoice(m_slot)->text(), kName);
}

void TestGames::theSharedStateNamesIt()
{
    QCOMPARE(MainMod::strGameName[m_slot], kName);
    QCOMPARE(MainMod::strHowToPlay[m_slot], kRules);
    for (int slot = 1; slot <= MainMod::kSlots; ++slot) {
        const Game* game = games().bySlot(slot);
        QCOMPARE(MainMod::strGameName[slot], game ? game->name : QStringLiteral("Game %1").arg(slot));
        QCOMPARE(MainMod::strHowToPlay[slot], game ? game->howToPlay : QStringLiteral("This is how to play Game %1").arg(slot));
        if (game)
            QVERIFY(Forms::instance().allForms().contains(&game->window()));
    }
    // The loop compares the table with itself; this proves that the listed window is the very
    // object the test owns.
    QVERIFY(Forms::instance().allForms().contains(m_extra.get()));
}

void TestGames::itsHowToPlayFromTheSelectionWindow()
{
    frmMain().action(QStringLiteral("mnuHTP(%1)").arg(m_slot))->trigger();
    QCOMPARE(frmHowToPlay().txtHowToPlay()->toPlainText(), kRules);
    QCOMPARE(frmHowToPlay().widget()->windowTitle(), QStringLiteral("How to Play ... Cribbage"));
}

void TestGames::itsCardIsDrawnAndHighlighted()
{
    const QPaintDevice* picture = &frmMain().surface()->image();
    const QPoint at = SelectionSlots::cardAt(m_slot);
    // The 2 is the card from the row in init(), and the 0 after it is the mode of a card that is
    // not highlighted.
    QVERIFY(m_app->cards.drawsOn(picture).contains(Draw{picture, at.x(), at.y(), 2, 0, 0xFFFFFF}));
    auto* place = frmMain().widget()->findChild<QWidget*>(QStringLiteral("card(%1)").arg(m_slot));
    QVERIFY(place);
    QCOMPARE(place->accessibleName(), kName);
    QCOMPARE(place->geometry(), QRect(at, QSize(71, 96)));
    // Drops the drawings made at start, so that the comparison below sees only those caused by the
    // hover.
    m_app->cards.clear();
    frmMain().Form_MouseMove(QPointF(at + QPoint(30, 40)));
    QCOMPARE(frmMain().intHover, m_slot);
    // The lists must match in order and length: one drawing for each game in table order, mode 2
    // for the hovered card and 0 for the others.
    QList<Draw> expected;
    for (const Game& game : games().all())
        expected.append({picture, SelectionSlots::cardAt(game.slot).x(), SelectionSlots::cardAt(game.slot).y(),
                         game.card, game.slot == m_slot ? 2 : 0, 0xFFFFFF});
    QCOMPARE(m_app->cards.drawsOn(picture), expected);
    QVERIFY(frmMain().surface()->accessibleDescription().endsWith(QStringLiteral("; Cribbage highlighted")));
    QVERIFY(frmMain().surface()->accessibleDescription().contains(QStringLiteral("Cribbage: ")));
}

void TestGames::theOptionsDialogHasItsTab()
{
    frmMain().mnuOptions_Click();
    QTabWidget* tabs = frmOptions().tabOptions();
    QCOMPARE(tabs->count(), games().all().size() + 1);
    for (int t = 0; t < games().all().size(); ++t)
        QCOMPARE(tabs->tabText(t), games().all()[t].name);
    QCOMPARE(tabs->tabText(tab()), kName);
    // Opened from the selection window, the dialog starts on the first game's tab.
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(tab());
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - Cribbage"));
    // isVisibleTo() asks about visibility relative to the dialog, so the answer doesn't depend on
    // the dialog itself being on screen.
    QVERIFY(!frmOptions().picBacks()->isVisibleTo(frmOptions().widget()));
    tabs->setCurrentIndex(frmOptions().generalTab());
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - General"));
    QVERIFY(frmOptions().picBacks()->isVisibleTo(frmOptions().widget()));
}

void TestGames::itOpensAndReturnsLikeTheOthers()
{
    // The offset (5, 4) lies just inside the card's top left corner.
    frmMain().Form_MouseDown(QPointF(SelectionSlots::cardAt(m_slot) + QPoint(5, 4)));
    TestApp::settle();
    QCOMPARE(MainMod::intCurGame, m_slot);
    QVERIFY(m_extra->isLoaded());
    QVERIFY(!frmMain().isLoaded());
    QCOMPARE(m_extra->widget()->windowTitle(), kName);
    QCOMPARE(m_extra->lblGame()->text(), kName);
    QCOMPARE(m_extra->action("mnuHowToPlay")->text(), QStringLiteral("How To Play Cribbage"));

    m_extra->mnuOptions_Click();
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - Cribbage"));
    // Opened from a game, the dialog starts on that game's tab, not on tab 0.
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), tab());
    m_extra->mnuHowToPlay_Click();
    QCOMPARE(frmHowToPlay().txtHowToPlay()->toPlainText(), kRules);
    QCOMPARE(frmHowToPlay().widget()->windowTitle(), QStringLiteral("How to Play ... Cribbage"));

    m_extra->mnuMain_Click();
    TestApp::settle();
    QVERIFY(!m_extra->isLoaded());
    QVERIFY(frmMain().isLoaded());
    // Leaving the game must lead back to the selection window without ending the program.
    QCOMPARE(m_app->endCalls, 0);
}

// The moc include has to follow the class, because Q_OBJECT is used in a source file and not in a
// header.
QTEST_MAIN(TestGames)
#include "test_games.moc"
