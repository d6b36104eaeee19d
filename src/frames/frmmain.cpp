#include "frames/frmmain.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "app/mainmod.h"
#include "app/startup.h"
#include "frames/cardplace.h"
#include "frames/controls.h"
#include "frames/focusring.h"
#include "frames/games.h"
#include "frames/gamewindow.h"
#include "frames/shell.h"
#include "frames/slots.h"
#include "frames/style.h"
#include "frames/surface.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {
const QSize kClient(600, 439);

// The design caption of the label under each slot, which a slot with no game keeps (hidden);
// a game's label reads its name and shows. The hidden label of slot 3 has always read "Game 7".
constexpr const char* kChoiceCaptions[SelectionSlots::kSlots + 1] = {
    "", QT_TRANSLATE_NOOP("FrmMain", "Game 1"), QT_TRANSLATE_NOOP("FrmMain", "Game 2"),
    QT_TRANSLATE_NOOP("FrmMain", "Game 7"), QT_TRANSLATE_NOOP("FrmMain", "Game 4"),
    QT_TRANSLATE_NOOP("FrmMain", "Game 5"), QT_TRANSLATE_NOOP("FrmMain", "Game 6")};

// The New Game and How to Play entry of a slot: the game's caption, or the placeholder's.
QString entryCaption(int slot)
{
    const Game* game = Games::current().bySlot(slot);
    return game ? game->menuCaption : FrmMain::tr("Game &%1").arg(slot);
}

// Puts the window's whole frame, title bar included, in the middle of the screen's free area.
void centreFrame(QWidget* window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    if (frame.topLeft() != window->pos())
        window->move(frame.topLeft());
}

// A translated heading, sized to its own text, keeps the centre the English one has.
void keepEnglishCentre(Label* label, const QString& english)
{
    if (label->text() == english)
        return;
    Label probe(english, nullptr);
    probe.setFont(label->font());
    probe.setAlignment(label->alignment());
    probe.setAutoSize(true);
    probe.setCaption(english);
    label->move(label->x() + (probe.width() - label->width()) / 2, label->y());
}
} // namespace

QWidget* FrmMain::createControls()
{
    auto* u = new Ui;
    auto* window = new QMainWindow;
    u->window = window;
    window->setWindowTitle(QStringLiteral("Pastrel"));
    // The icon's images are read, with Qt's image plugins, only once the first window is on
    // screen; a window made later has it at once.
    if (!QApplication::windowIcon().isNull())
        window->setWindowIcon(Style::appIcon());

    u->surface = new Surface(Style::kTable, kClient, window);
    window->setCentralWidget(u->surface);
    connect(u->surface, &Surface::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF pos) { Form_MouseMove(pos); });
    connect(u->surface, &Surface::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF pos) { Form_MouseDown(pos); });
    connect(u->surface, &Surface::pictureLost, this, &FrmMain::Form_Paint);
    connect(u->surface, &Surface::firstShown, this, [window] {
        // What the first frame could do without: the icon, and the card shapes the next
        // window will draw.
        if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(Style::appIcon());
        window->setWindowIcon(Style::appIcon());
        builtInCardLibrary().prepare();
    });
    u->surface->setAccessibleName(tr("Select a game"));

    // The heading's face holds every letter its caption has in each language: without merging,
    // the font needs no list of faces to fall back on, which fontconfig sorts at start-up.
    QFont heading = Style::courierNew(24, true, true);
    heading.setStyleStrategy(QFont::NoFontMerging);
    u->Label1 = makeLabel(u->surface, tr("Select a game"), 176, 0, 248, 36, heading, Style::kWhite,
                          Qt::AlignHCenter | Qt::AlignTop, true);
    keepEnglishCentre(u->Label1, QStringLiteral("Select a game"));
    for (int i = 1; i <= SelectionSlots::kSlots; ++i) {
        const QRect at = SelectionSlots::labelAt(i);
        const Game* game = Games::current().bySlot(i);
        u->lblGameChoice[i] = makeLabel(u->surface, game ? game->name : tr(kChoiceCaptions[i]), at.x(), at.y(),
                                        at.width(), at.height(), Style::msSansSerif(8.25), Style::kWhite,
                                        Qt::AlignHCenter | Qt::AlignTop, true, game != nullptr);
        u->lblGameChoice[i]->setObjectName(QStringLiteral("lblGameChoice(%1)").arg(i));
    }

    // Each game's card for the keyboard and screen readers: Tab and the arrows move among
    // them, Return or Space opens the game, and the highlight follows the focus as it follows
    // the pointer.
    QList<CardPlace*> cards;
    for (const Game& game : Games::current().all()) {
        auto* place = new CardPlace(QAccessible::Button, u->surface);
        place->setObjectName(QStringLiteral("card(%1)").arg(game.slot));
        place->setGeometry(QRect(SelectionSlots::cardAt(game.slot), QSize(Cards::kWidth, Cards::kHeight)));
        place->setName(game.name);
        const std::int16_t slot = game.slot;
        connect(place, &CardPlace::activated, this, [this, slot] { LoadGame(slot); });
        connect(place, &CardPlace::focusedByKey, this, [this, slot] { Form_Focus(slot); });
        cards << place;
    }
    CardPlace::linkArrows(cards);
    FocusRing::attach(window);

    QMenu* mnuFile = window->menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QMenu* mnuNewGame = mnuFile->addMenu(tr("&New Game "));
    mnuNewGame->menuAction()->setObjectName(QStringLiteral("mnuNewGame"));
    for (int i = 1; i <= 6; ++i) {
        QAction* a = mnuNewGame->addAction(entryCaption(i), this, [this, i] { LoadGame(static_cast<std::int16_t>(i)); });
        a->setObjectName(QStringLiteral("mnuStartGame(%1)").arg(i));
        a->setVisible(Games::current().bySlot(i) != nullptr);
    }
    QAction* options = mnuFile->addAction(tr("&Options ..."), this, &FrmMain::mnuOptions_Click);
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction* exitAction = mnuFile->addAction(tr("E&xit"), this, &FrmMain::mnuExit_Click);
    exitAction->setObjectName(QStringLiteral("mnuExit"));

    QMenu* mnuHelp = window->menuBar()->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QMenu* mnuHowToPlay = mnuHelp->addMenu(tr("&How to Play"));
    mnuHowToPlay->menuAction()->setObjectName(QStringLiteral("mnuHowToPlay"));
    for (int i = 1; i <= 6; ++i) {
        QAction* a = mnuHowToPlay->addAction(entryCaption(i), this, [this, i] { mnuHTP_Click(i); });
        a->setObjectName(QStringLiteral("mnuHTP(%1)").arg(i));
        a->setVisible(Games::current().bySlot(i) != nullptr);
    }
    QAction* about = mnuHelp->addAction(tr("&About"), this, &FrmMain::mnuAbout_Click);
    about->setObjectName(QStringLiteral("mnuAbout"));

    const QSize outer(kClient.width(), kClient.height() + Style::menuBarHeight(window->menuBar(), kClient.width()));
    window->resize(outer);
    // Centred on the screen when shown, frame included. The native window is made now, so
    // that a platform which draws the frame itself (Windows) knows its size before it shows.
    window->winId();
    centreFrame(window);
    // A window manager that draws the frame gives its size only once the window is on the
    // screen: centred again when that changed the frame, unless the window went to another
    // screen meanwhile.
    connect(u->surface, &Surface::firstShown, window, [window, placed = window->frameGeometry().size()] {
        if (window->frameGeometry().size() != placed && window->screen() == QGuiApplication::primaryScreen())
            centreFrame(window);
    });
    ui = u;
    connect(window, &QObject::destroyed, [u] { delete u; });
    return window;
}

void FrmMain::releaseControls()
{
    ui = nullptr;
}

QMainWindow* FrmMain::mainWindow() const { return ui ? ui->window : nullptr; }
Surface* FrmMain::surface() const { return ui ? ui->surface : nullptr; }
Label* FrmMain::Label1() const { return ui ? ui->Label1 : nullptr; }
Label* FrmMain::lblGameChoice(int index) const
{
    return ui && index >= 1 && index <= 6 ? ui->lblGameChoice[index] : nullptr;
}

QAction* FrmMain::action(const QString& name) const
{
    return ui ? ui->window->findChild<QAction*>(name) : nullptr;
}

void FrmMain::Form_Load()
{
    ui->window->show();
    MainMod::InitGlobals();
    Form_Paint();
    intHover = 0;
}

void FrmMain::Form_Paint()
{
    if (!ui)
        return;
    ++m_paintCount;
    Surface* s = ui->surface;
    s->image().fill(s->background());
    QPainter p(&s->image());
    // One card per game, highlighted while the pointer is over its slot; and for screen
    // readers, what the picture shows.
    QStringList shown;
    QString highlighted;
    for (const Game& game : Games::current().all()) {
        const bool hovered = intHover == game.slot;
        const QPoint at = SelectionSlots::cardAt(game.slot);
        cdtDraw(&p, at.x(), at.y(), game.card, hovered ? Cards::kModeHighlight : Cards::kModeFace, Cards::kWhite);
        shown.append(tr("%1: %2").arg(game.name, CardNames::name(game.card)));
        if (hovered)
            highlighted = tr("; %1 highlighted").arg(game.name);
    }
    p.end();
    s->present();
    s->setAccessibleDescription(shown.join(QStringLiteral("; ")) + highlighted);
}

void FrmMain::Form_MouseMove(QPointF pos)
{
    const std::int16_t previous = intHover;
    intHover = static_cast<std::int16_t>(
        SelectionSlots::slotAt(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y()))));
    if (intHover != previous)
        Form_Paint();
}

void FrmMain::Form_Focus(std::int16_t slot)
{
    // As the pointer entering the card: one repaint when the highlight moves.
    const std::int16_t previous = intHover;
    intHover = slot;
    if (intHover != previous)
        Form_Paint();
}

void FrmMain::Form_MouseDown(QPointF pos)
{
    const auto slot = static_cast<std::int16_t>(
        SelectionSlots::slotAt(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y()))));
    if (slot != 0)
        LoadGame(slot);
}

void FrmMain::LoadGame(std::int16_t intGame)
{
    MainMod::intCurGame = intGame;
    const Game* game = Games::current().bySlot(intGame);
    if (!game)
        return; // a slot without a game: recorded, nothing opens
    GameWindow& window = game->window();
    window.load();
    hide();
    window.show();
    unload();
}

void FrmMain::mnuOptions_Click()
{
    // Always for the first game, whichever game was played last.
    Shell::current().openOptions(MainMod::kPoker);
}

void FrmMain::mnuExit_Click()
{
    EndApplication();
}

void FrmMain::mnuHTP_Click(int index)
{
    Shell::current().openHowToPlay(static_cast<std::int16_t>(index));
}

void FrmMain::mnuAbout_Click()
{
    Shell::current().openAbout();
}
