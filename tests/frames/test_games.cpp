// Adding a game is one row in the table of games plus its own window: a third game, known only
// to this test, is named by its row in every menu, label, caption, tab and text of the
// program, is drawn where its row says, is one of the program's windows, and opens and leaves
// like the others.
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
const QString kName = QStringLiteral("Cribbage");
const QString kRules = QStringLiteral("Peg out first: 121 holes, twice round the board.");
} // namespace

class TestGames : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        cleanup(); // what a failed init() left, since Qt Test then skips cleanup()
        m_app = std::make_unique<TestApp>();
        m_third = std::make_unique<FrmBaseCardGame>();
        m_app->forms.reset();
        m_app->forms = std::make_unique<Forms>(QList<Game>{
            {3, kName, QStringLiteral("&Cribbage"), kRules, 2,
             [this]() -> GameWindow& { return *m_third; }}});
        QVERIFY(m_app->start());
    }
    void cleanup()
    {
        m_app.reset();
        m_third.reset();
    }

    void theSharedStateNamesIt();
    void theSelectionWindowOffersIt_data();
    void theSelectionWindowOffersIt();
    void itsHowToPlayFromTheSelectionWindow();
    void itsCardIsDrawnAndHighlighted();
    void theOptionsDialogHasItsTab();
    void itOpensAndReturnsLikeTheOthers();

private:
    std::unique_ptr<TestApp> m_app;
    std::unique_ptr<FrmBaseCardGame> m_third;
};

void TestGames::theSelectionWindowOffersIt_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Poker") << 1 << true << "&Poker";
    QTest::newRow("Solitaire") << 2 << true << "&Solitaire";
    QTest::newRow("the third game") << 3 << true << "&Cribbage";
    QTest::newRow("slot 4, no game") << 4 << false << "Game &4";
    QTest::newRow("slot 6, no game") << 6 << false << "Game &6";
}

void TestGames::theSelectionWindowOffersIt()
{
    QFETCH(int, slot);
    QFETCH(bool, offered);
    QFETCH(QString, caption);
    for (const QString& entry : {QStringLiteral("mnuStartGame(%1)"), QStringLiteral("mnuHTP(%1)")}) {
        QAction* a = frmMain().action(entry.arg(slot));
        QVERIFY(a);
        QCOMPARE(a->isVisible(), offered);
        QCOMPARE(a->text(), caption);
    }
    QCOMPARE(frmMain().lblGameChoice(slot)->isVisible(), offered);
}

void TestGames::theSharedStateNamesIt()
{
    QCOMPARE(MainMod::strGameName[3], kName);
    QCOMPARE(MainMod::strHowToPlay[3], kRules);
    QCOMPARE(MainMod::strGameName[4], QStringLiteral("Game 4"));
    QCOMPARE(MainMod::strHowToPlay[4], QStringLiteral("This is how to play Game 4"));
    for (const Game& game : Forms::instance().games.all()) {
        QCOMPARE(MainMod::strGameName[game.slot], game.name);
        QCOMPARE(MainMod::strHowToPlay[game.slot], game.howToPlay);
        QVERIFY(Forms::instance().allForms().contains(&game.window()));
    }
    QVERIFY(Forms::instance().allForms().contains(m_third.get()));
}

void TestGames::itsHowToPlayFromTheSelectionWindow()
{
    frmMain().action(QStringLiteral("mnuHTP(3)"))->trigger();
    QCOMPARE(frmHowToPlay().txtHowToPlay()->toPlainText(), kRules);
    QCOMPARE(frmHowToPlay().widget()->windowTitle(), QStringLiteral("How to Play ... Cribbage"));
}

void TestGames::itsCardIsDrawnAndHighlighted()
{
    const QPaintDevice* picture = &frmMain().surface()->image();
    QVERIFY(m_app->cards.drawsOn(picture).contains(Draw{picture, 415, 56, 2, 0, 0xFFFFFF}));
    QCOMPARE(frmMain().lblGameChoice(3)->text(), kName);
    auto* place = frmMain().widget()->findChild<QWidget*>(QStringLiteral("card(3)"));
    QVERIFY(place);
    QCOMPARE(place->accessibleName(), kName);
    m_app->cards.clear();
    frmMain().Form_MouseMove(QPointF(450, 100));
    QCOMPARE(frmMain().intHover, std::int16_t(3));
    QList<Draw> expected;
    for (const Game& game : Forms::instance().games.all())
        expected.append({picture, SelectionSlots::cardAt(game.slot).x(), SelectionSlots::cardAt(game.slot).y(),
                         game.card, game.slot == 3 ? 2 : 0, 0xFFFFFF});
    QCOMPARE(m_app->cards.drawsOn(picture), expected);
    QVERIFY(frmMain().surface()->accessibleDescription().endsWith(QStringLiteral("; Cribbage highlighted")));
    QVERIFY(frmMain().surface()->accessibleDescription().contains(QStringLiteral("Cribbage: ")));
}

void TestGames::theOptionsDialogHasItsTab()
{
    frmMain().mnuOptions_Click();
    QTabWidget* tabs = frmOptions().tabOptions();
    QCOMPARE(tabs->count(), 4);
    const QStringList captions{"Poker", "Solitaire", "Cribbage", "General"};
    for (int t = 0; t < tabs->count(); ++t)
        QCOMPARE(tabs->tabText(t), captions[t]);
    QCOMPARE(tabs->currentIndex(), 0);
    tabs->setCurrentIndex(Forms::instance().games.indexOf(3));
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - Cribbage"));
    QVERIFY(!frmOptions().picBacks()->isVisibleTo(frmOptions().widget()));
    tabs->setCurrentIndex(frmOptions().generalTab());
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - General"));
    QVERIFY(frmOptions().picBacks()->isVisibleTo(frmOptions().widget()));
}

void TestGames::itOpensAndReturnsLikeTheOthers()
{
    frmMain().Form_MouseDown(QPointF(420, 60));
    TestApp::settle();
    QCOMPARE(MainMod::intCurGame, std::int16_t(3));
    QVERIFY(m_third->isLoaded());
    QVERIFY(!frmMain().isLoaded());
    QCOMPARE(m_third->widget()->windowTitle(), kName);
    QCOMPARE(m_third->lblGame()->text(), kName);
    QCOMPARE(m_third->action("mnuHowToPlay")->text(), QStringLiteral("How To Play Cribbage"));

    m_third->mnuOptions_Click();
    QCOMPARE(frmOptions().widget()->windowTitle(), QStringLiteral("Options - Cribbage"));
    QCOMPARE(frmOptions().tabOptions()->currentIndex(), Forms::instance().games.indexOf(3));
    m_third->mnuHowToPlay_Click();
    QCOMPARE(frmHowToPlay().txtHowToPlay()->toPlainText(), kRules);
    QCOMPARE(frmHowToPlay().widget()->windowTitle(), QStringLiteral("How to Play ... Cribbage"));

    m_third->mnuMain_Click();
    TestApp::settle();
    QVERIFY(!m_third->isLoaded());
    QVERIFY(frmMain().isLoaded());
    QCOMPARE(m_app->endCalls, 0);
}

QTEST_MAIN(TestGames)
#include "test_games.moc"
