#include "frames/frmmain.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "app/mainmod.h"
#include "app/startup.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "frames/controls.h"
#include "frames/forms.h"
#include "frames/slots.h"
#include "frames/style.h"
#include "frames/surface.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {
const QSize kClient(600, 439);
const QPoint kPokerCard(120, 56);
const QPoint kSolitaireCard(265, 56);

struct ChoiceLabel {
    const char* caption;
    int x, y, w, h;
    bool visible;
};
// The hidden label of slot 3 has always read "Game 7".
constexpr ChoiceLabel kChoices[7] = {
    {"", 0, 0, 0, 0, false},
    {"Poker", 136, 168, 28, 13, true},
    {"Solitaire", 282, 168, 37, 13, true},
    {"Game 7", 431, 168, 38, 13, false},
    {"Game 4", 131, 358, 38, 13, false},
    {"Game 5", 281, 357, 38, 13, false},
    {"Game 6", 431, 357, 38, 13, false},
};
} // namespace

QWidget* FrmMain::createControls()
{
    auto* u = new Ui;
    auto* window = new QMainWindow;
    u->window = window;
    window->setWindowTitle(QStringLiteral("Pastrel"));
    window->setWindowIcon(Style::appIcon());

    u->surface = new Surface(Style::kTable, kClient, window);
    window->setCentralWidget(u->surface);
    connect(u->surface, &Surface::mouseMoved, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF pos) { Form_MouseMove(pos); });
    connect(u->surface, &Surface::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF pos) { Form_MouseDown(pos); });
    connect(u->surface, &Surface::pictureLost, this, &FrmMain::Form_Paint);
    u->surface->setAccessibleName(QStringLiteral("Select a game"));

    u->Label1 = makeLabel(u->surface, QStringLiteral("Select a game"), 176, 0, 248, 36,
                          Style::courierNew(24, true, true), Style::kWhite, Qt::AlignHCenter | Qt::AlignTop, true);
    for (int i = 1; i <= 6; ++i) {
        const ChoiceLabel& c = kChoices[i];
        u->lblGameChoice[i] = makeLabel(u->surface, QString::fromLatin1(c.caption), c.x, c.y, c.w, c.h,
                                        Style::msSansSerif(8.25), Style::kWhite, Qt::AlignHCenter | Qt::AlignTop,
                                        true, c.visible);
        u->lblGameChoice[i]->setObjectName(QStringLiteral("lblGameChoice(%1)").arg(i));
    }

    QMenu* mnuFile = window->menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QMenu* mnuNewGame = mnuFile->addMenu(QStringLiteral("&New Game "));
    mnuNewGame->menuAction()->setObjectName(QStringLiteral("mnuNewGame"));
    for (int i = 1; i <= 6; ++i) {
        const QString caption = i == 1 ? QStringLiteral("&Poker")
                                : i == 2 ? QStringLiteral("&Solitaire")
                                         : QStringLiteral("Game &%1").arg(i);
        QAction* a = mnuNewGame->addAction(caption, this, [this, i] { LoadGame(static_cast<std::int16_t>(i)); });
        a->setObjectName(QStringLiteral("mnuStartGame(%1)").arg(i));
        a->setVisible(i <= 2);
    }
    QAction* options = mnuFile->addAction(QStringLiteral("&Options ..."), this, &FrmMain::mnuOptions_Click);
    options->setObjectName(QStringLiteral("mnuOptions"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSep1"));
    QAction* exitAction = mnuFile->addAction(QStringLiteral("E&xit"), this, &FrmMain::mnuExit_Click);
    exitAction->setObjectName(QStringLiteral("mnuExit"));

    QMenu* mnuHelp = window->menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QMenu* mnuHowToPlay = mnuHelp->addMenu(QStringLiteral("&How to Play"));
    mnuHowToPlay->menuAction()->setObjectName(QStringLiteral("mnuHowToPlay"));
    for (int i = 1; i <= 6; ++i) {
        const QString caption = i == 1 ? QStringLiteral("&Poker")
                                : i == 2 ? QStringLiteral("&Solitaire")
                                         : QStringLiteral("Game &%1").arg(i);
        QAction* a = mnuHowToPlay->addAction(caption, this, [this, i] { mnuHTP_Click(i); });
        a->setObjectName(QStringLiteral("mnuHTP(%1)").arg(i));
        a->setVisible(i <= 2);
    }
    QAction* about = mnuHelp->addAction(QStringLiteral("&About"), this, &FrmMain::mnuAbout_Click);
    about->setObjectName(QStringLiteral("mnuAbout"));

    const QSize outer(kClient.width(), kClient.height() + window->menuBar()->sizeHint().height());
    window->resize(outer);
    // Centred on the screen when shown.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        window->move(avail.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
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
Label* FrmMain::label1() const { return ui ? ui->Label1 : nullptr; }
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
    cdtDraw(&p, kPokerCard.x(), kPokerCard.y(), 0, intHover == 1 ? Cards::kModeHighlight : Cards::kModeFace,
            Cards::kWhite);
    cdtDraw(&p, kSolitaireCard.x(), kSolitaireCard.y(), 1,
            intHover == 2 ? Cards::kModeHighlight : Cards::kModeFace, Cards::kWhite);
    p.end();
    s->present();
    // What the picture shows, for screen readers.
    QString shown = QStringLiteral("Poker: %1; Solitaire: %2").arg(CardNames::name(0), CardNames::name(1));
    if (intHover == 1 || intHover == 2)
        shown += QStringLiteral("; %1 highlighted").arg(MainMod::strGameName[intHover]);
    s->setAccessibleDescription(shown);
}

void FrmMain::Form_MouseMove(QPointF pos)
{
    const std::int16_t previous = intHover;
    intHover = static_cast<std::int16_t>(
        SelectionSlots::slotAt(static_cast<int>(std::floor(pos.x())), static_cast<int>(std::floor(pos.y()))));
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
    GameWindow* game = nullptr;
    if (intGame == MainMod::kPoker)
        game = &frmPoker();
    else if (intGame == MainMod::kSolitaire)
        game = &frmSolitaire();
    if (!game)
        return;
    game->load();
    hide();
    game->show();
    unload();
}

void FrmMain::mnuOptions_Click()
{
    frmOptions().open(QStringLiteral("Options - ") + MainMod::strGameName[1], 0);
}

void FrmMain::mnuExit_Click()
{
    EndApplication();
}

void FrmMain::mnuHTP_Click(int index)
{
    frmHowToPlay().open(MainMod::strHowToPlay[index], QStringLiteral("How to Play ... ") + MainMod::strGameName[index]);
}

void FrmMain::mnuAbout_Click()
{
    frmAbout().open();
}
