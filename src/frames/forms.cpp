#include "frames/forms.h"

#include "cards/cards.h"
#include "app/settings.h"
#include "dialogs/frmabout.h"
#include "dialogs/frmhowtoplay.h"
#include "dialogs/frmoptions.h"
#include "frames/frmbasecardgame.h"
#include "frames/frmmain.h"
#include "poker/frmpoker.h"
#include "solitaire/frmsolitaire.h"

#include <QApplication>
#include <QWidget>

namespace {
Forms* g_instance = nullptr;

void leaveEventLoop(int status)
{
    // Nothing of any window runs after this: the loop returns without handling another event.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(status);
}

ProcessEnder& ender()
{
    static ProcessEnder e = leaveEventLoop;
    return e;
}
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
};

Forms::Forms()
    : m_store(std::make_unique<Store>()),
      main(m_store->main),
      baseCardGame(m_store->baseCardGame),
      poker(m_store->poker),
      solitaire(m_store->solitaire),
      options(m_store->options),
      howToPlay(m_store->howToPlay),
      about(m_store->about)
{
    g_instance = this;
    const Form* all[] = {&main, &baseCardGame, &poker, &solitaire, &options, &howToPlay, &about};
    for (const Form* f : all)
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

bool Forms::anyLoaded() const
{
    const Form* all[] = {&main, &baseCardGame, &poker, &solitaire, &options, &howToPlay, &about};
    for (const Form* f : all)
        if (f->isLoaded())
            return true;
    return false;
}

void Forms::windowUnloaded()
{
    // The last window gone, whichever way (its close box, Close, OK, Esc, a return), ends the
    // program, without releasing the card library: nothing may run on with no window to end it.
    if (!anyLoaded())
        ender()(0);
}

FrmMain& frmMain() { return Forms::instance().main; }
FrmBaseCardGame& frmBaseCardGame() { return Forms::instance().baseCardGame; }
FrmPoker& frmPoker() { return Forms::instance().poker; }
FrmSolitaire& frmSolitaire() { return Forms::instance().solitaire; }
FrmOptions& frmOptions() { return Forms::instance().options; }
FrmHowToPlay& frmHowToPlay() { return Forms::instance().howToPlay; }
FrmAbout& frmAbout() { return Forms::instance().about; }

void EndApplication()
{
    cdtTerm();
    ender()(0);
}

ProcessEnder setProcessEnder(ProcessEnder e)
{
    ProcessEnder previous = std::move(ender());
    ender() = e ? std::move(e) : ProcessEnder(leaveEventLoop);
    return previous;
}
