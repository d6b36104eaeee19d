/*
 * Speaks a message by renaming one tiny hidden widget and showing it again.
 */
#include "frames/announcer.h"

#include "frames/cardplace.h"

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    installAccessibleObjects();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& message)
{
    if (message.isEmpty())
        return;
    // Without this, show() on a still visible widget does nothing and later messages go unspoken.
    hide();
    setAccessibleName(message);
    show();
}
