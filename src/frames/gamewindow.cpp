/*
 * Builds the window frame that the games share and runs it from load to leaving. createControls
 * makes the menus, title and surface, records them in m_frame and then lets the subclass add its
 * controls; Form_Load runs the steps the subclass lists, in its order. The menu commands go to the
 * game through NewGame, or to Shell for the dialogs and the selection window. MainMod::intCurGame
 * must hold the game's slot before the load, and goes back to 0 on return to the selection window.
 */
#include "frames/gamewindow.h"

#include "app/mainmod.h"
#include "app/settings.h"
#include "frames/controls.h"
#include "frames/frmmain.h"
#include "frames/shell.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <cmath>

namespace {
// The texts are looked up when used: the translator is installed after static start-up.
QString designCaption() { return GameWindow::tr("Card Game"); }
QString quitQuestion() { return GameWindow::tr("Are you sure you want to quit?"); }
QString returnQuestion()
{
    return GameWindow::tr("Are you sure you want to return to the main menu, it will end the game?");
}
} // namespace

struct GameWindow::Frame {
    QMainWindow* window = nullptr;
    Surface* surface = nullptr;
    Label* lblGame = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuMain = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuHowToPlay = nullptr;
    QAction* mnuAbout = nullptr;
};

QWidget* GameWindow::createControls()
{
    auto* f = new Frame;
    // The frame record lives as long as the window.
    auto* window = new QMainWindow;
    f->window = window;
    window->setWindowTitle(designCaption());
    window->setWindowIcon(Style::appIcon());

    const QSize client = clientSize();
    f->surface = new Surface(Style::kTable, client, window);
    window->setCentralWidget(f->surface);

    f->lblGame = makeLabel(f->surface, designCaption(), 0, 0, 269, 60, Style::arial(39), Style::kTitle,
                           Qt::AlignHCenter | Qt::AlignTop, true);

    QMenu* mnuFile = window->menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    f->mnuNew = mnuFile->addAction(tr("&New Game"), this, &GameWindow::mnuNew_Click);
    f->mnuNew->setShortcut(QKeySequence(Qt::Key_F2));
    f->mnuOptions = mnuFile->addAction(tr("&Options..."), this, &GameWindow::mnuOptions_Click);
    // The two entries that ask run after the menu, the key or the screen reader has had its answer.
    f->mnuMain = mnuFile->addAction(tr("&Return to Main Menu"), this,
                                    [this] { runAfterTrigger(this, "mnuMain", [this] { mnuMain_Click(); }); });
    f->mnuMain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    f->mnuExit = mnuFile->addAction(tr("E&xit"), this,
                                    [this] { runAfterTrigger(this, "mnuExit", [this] { mnuExit_Click(); }); });

    QMenu* mnuHelp = window->menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    f->mnuHowToPlay = mnuHelp->addAction(tr("&How to Play..."), this, &GameWindow::mnuHowToPlay_Click);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("Sep2"));
    f->mnuAbout = mnuHelp->addAction(tr("&About"), this, &GameWindow::mnuAbout_Click);

    // action() finds the entries by these object names, so a changed name makes its lookup return
    // nullptr.
    f->mnuNew->setObjectName(QStringLiteral("mnuNew"));
    f->mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    f->mnuMain->setObjectName(QStringLiteral("mnuMain"));
    f->mnuExit->setObjectName(QStringLiteral("mnuExit"));
    f->mnuHowToPlay->setObjectName(QStringLiteral("mnuHowToPlay"));
    f->mnuAbout->setObjectName(QStringLiteral("mnuAbout"));

    // The menu bar takes its height from the window, so it is added to the client height to leave
    // the surface its full size.
    window->resize(client.width(), client.height() + Style::menuBarHeight(window->menuBar(), client.width()));
    // Set before the game adds its controls, so that surface() and lblGame() already answer inside
    // createGameControls.
    m_frame = f;
    createGameControls(f->surface);
    // A table shows the back design chosen at the moment: a new choice repaints it at once.
    if (Settings* settings = Settings::current())
        connect(settings, &Settings::cardBackChanged, window, [this] {
            // The connection lasts until the window is destroyed, so the loaded state is checked
            // at each change.
            if (isLoaded())
                Form_Paint();
        });
    // Keep the record until the window is gone.
    QObject::connect(window, &QObject::destroyed, [f] { delete f; });
    return window;
}

void GameWindow::releaseControls()
{
    // The game lets go of its controls first, while m_frame still reaches the shared ones.
    releaseGameControls();
    // Only the pointer is dropped here; the record is deleted when the window is destroyed.
    m_frame = nullptr;
}

QMainWindow* GameWindow::mainWindow() const { return m_frame ? m_frame->window : nullptr; }
Surface* GameWindow::surface() const { return m_frame ? m_frame->surface : nullptr; }
Label* GameWindow::lblGame() const { return m_frame ? m_frame->lblGame : nullptr; }

QAction* GameWindow::action(const char* name) const
{
    if (!m_frame)
        return nullptr;
    return m_frame->window->findChild<QAction*>(QString::fromLatin1(name));
}

void GameWindow::Form_Load()
{
    // PlaceTitle has to come before HowToPlayCaption in the list, since the Help entry is built
    // from the strGame it sets.
    for (LoadStep step : loadSteps())
        runStep(step);
}

void GameWindow::runStep(LoadStep step)
{
    switch (step) {
    case LoadStep::PlaceTitle: {
        strGame = MainMod::strGameName[MainMod::intCurGame];
        m_frame->window->setWindowTitle(strGame);
        m_frame->lblGame->setCaption(strGame);
        // Centred on the bottom edge of the client area, placed once.
        const QSize client = clientSize();
        const QSize label = m_frame->lblGame->size();
        // With a client of 581 by 537 and a label of 200 by 60, the left edge is 290.5 - 100 =
        // 190.5, rounded to 191, and the top is 477.
        m_frame->lblGame->move(static_cast<int>(std::lround(client.width() / 2.0 - label.width() / 2.0)),
                               client.height() - label.height());
        break;
    }
    case LoadStep::HowToPlayCaption:
        m_frame->mnuHowToPlay->setText(tr("How To Play %1").arg(strGame));
        break;
    case LoadStep::NotPlaying:
        // The object outlives its window, so without this step a flag left from the previous load
        // would still make Return to Main Menu ask.
        blnPlaying = kFalse;
        break;
    case LoadStep::Show:
        m_frame->window->show();
        break;
    case LoadStep::Paint:
        Form_Paint();
        break;
    }
}

void GameWindow::mnuNew_Click()
{
    // Raised before NewGame runs, so the game's own code already sees it and may change it.
    blnPlaying = kTrue;
    NewGame();
}

void GameWindow::mnuOptions_Click()
{
    Shell::current().openOptions(MainMod::intCurGame);
}

void GameWindow::mnuMain_Click()
{
    // Asks only while the flag is set; a refusal leaves the window and the shared state untouched.
    if (blnPlaying == kTrue && !askYesNo(widget(), returnQuestion(), strGame))
        return;
    // Runs while intCurGame still names this game.
    finishBeforeLeaving();
    MainMod::intCurGame = 0;
    FrmMain& selection = Shell::current().selectionWindow();
    // The selection window is loaded before this one is unloaded, so the program is not left
    // without a loaded window, which would end the process.
    selection.load();
    hide();
    selection.show();
    unload();
}

void GameWindow::mnuExit_Click()
{
    // Unlike the return to the menu, this asks whether or not a game has been started.
    if (!askYesNo(widget(), quitQuestion(), strGame))
        return;
    finishBeforeLeaving();
    EndApplication();
}

void GameWindow::mnuHowToPlay_Click()
{
    Shell::current().openHowToPlay(MainMod::intCurGame);
}

void GameWindow::mnuAbout_Click()
{
    Shell::current().openAbout();
}
