/*
 * Registers the object that answers the windows' requests, and ends the process through a
 * replaceable function, by default one that hides the top-level windows and leaves the event loop.
 */
#include "frames/shell.h"

#include "cards/cards.h"

#include <QApplication>
#include <QWidget>
#include <QtGlobal>

namespace {
Shell* g_current = nullptr;

void leaveEventLoop(int status)
{
    // Nothing of any window runs after this: the loop returns without handling another event.
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(status);
}

ProcessEnder& ender()
{
    // Built at first use, so it does not depend on the order of static start-up.
    static ProcessEnder e = leaveEventLoop;
    return e;
}
} // namespace

Shell::Shell()
{
    g_current = this;
}

Shell::~Shell()
{
    if (g_current == this)
        g_current = nullptr;
}

Shell& Shell::current()
{
    Q_ASSERT_X(g_current, "Shell::current", "no window objects: create a Forms first");
    return *g_current;
}

void EndApplication()
{
    cdtTerm();
    endProcess(0);
}

void endProcess(int status)
{
    ender()(status);
}

ProcessEnder setProcessEnder(ProcessEnder e)
{
    ProcessEnder previous = std::move(ender());
    // An empty function brings back the default, so endProcess can call without a check.
    ender() = e ? std::move(e) : ProcessEnder(leaveEventLoop);
    return previous;
}
