#include "forms.h"

#include "app/mainmod.h"
#include "app/settings.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "frames/frmbasecardgame.h"
#include "frames/frmmain.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"

#include <QCoreApplication>

namespace {
Forms* g_instance = nullptr;
} // namespace

struct Forms::Store {
    Settings settings; // first: every window may listen to it
    FrmMain main;
    FrmBaseCardGame baseCardGame;
    FrmPoker poker;
    FrmSolitaire solitaire;
    FrmOptions options;
    FrmHowToPlay howToPlay;
    FrmAbout about;
    Games games;

    explicit Store(QList<Game> more) : games(withStandardGames(std::move(more))) {}

    // The games of the program: the slot (which places its card and label on the selection
    // window), the name, the caption of its menu entries, its rules text, the card that stands
    // for it, its window.
    QList<Game> withStandardGames(QList<Game> more)
    {
        const QString poker = QCoreApplication::translate("Games", "Poker");
        const QString solitaire = QCoreApplication::translate("Games", "Solitaire");
        QList<Game> all{
            {1, poker, QCoreApplication::translate("Games", "&Poker"), MainMod::HowToPlayText(poker), 0,
             [this]() -> GameWindow& { return this->poker; }},
            {2, solitaire, QCoreApplication::translate("Games", "&Solitaire"), MainMod::HowToPlayText(solitaire), 1,
             [this]() -> GameWindow& { return this->solitaire; }},
        };
        all += more;
        return all;
    }
};

Forms::Forms(QList<Game> moreGames)
    : m_store(std::make_unique<Store>(std::move(moreGames))),
      settings(m_store->settings),
      main(m_store->main),
      baseCardGame(m_store->baseCardGame),
      poker(m_store->poker),
      solitaire(m_store->solitaire),
      options(m_store->options),
      howToPlay(m_store->howToPlay),
      about(m_store->about),
      games(m_store->games)
{
    g_instance = this;
    for (const Form* f : allForms())
        QObject::connect(f, &Form::unloaded, [this] { windowUnloaded(); });
}

Forms::~Forms()
{
    if (g_instance == this)
        g_instance = nullptr;
}

Forms& Forms::instance()
{
    Q_ASSERT_X(g_instance, "Forms::instance", "no window objects: create a Forms first");
    return *g_instance;
}

QList<Form*> Forms::allForms() const
{
    QList<Form*> forms{&main, &baseCardGame};
    for (const Game& game : games.all())
        if (!forms.contains(&game.window()))
            forms.append(&game.window());
    forms << &options << &howToPlay << &about;
    return forms;
}

bool Forms::anyLoaded() const
{
    for (const Form* f : allForms())
        if (f->isLoaded())
            return true;
    return false;
}

void Forms::windowUnloaded()
{
    // The last window gone, whichever way (its close box, Close, OK, Esc, a return), ends the
    // program, without releasing the card library: nothing may run on with no window to end it.
    if (!anyLoaded())
        endProcess(0);
}

FrmMain& Forms::selectionWindow() { return main; }
void Forms::openOptions(std::int16_t slot) { options.openFor(slot); }
void Forms::openHowToPlay(std::int16_t slot) { howToPlay.openFor(slot); }
void Forms::openAbout() { about.open(); }

FrmMain& frmMain() { return Forms::instance().main; }
FrmBaseCardGame& frmBaseCardGame() { return Forms::instance().baseCardGame; }
FrmPoker& frmPoker() { return Forms::instance().poker; }
FrmSolitaire& frmSolitaire() { return Forms::instance().solitaire; }
FrmOptions& frmOptions() { return Forms::instance().options; }
FrmHowToPlay& frmHowToPlay() { return Forms::instance().howToPlay; }
FrmAbout& frmAbout() { return Forms::instance().about; }
