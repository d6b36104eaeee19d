#include "frames/form.h"

#include "cards/cards.h"
#include "platform/messagebox.h"

#include <QCloseEvent>
#include <QPixmapCache>
#include <QTimer>
#include <QWidget>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

Form::Form(QObject* parent) : QObject(parent) {}

Form::~Form()
{
    delete m_window.data();
}

void Form::load()
{
    if (m_window)
        return;
    QWidget* window = createControls();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->installEventFilter(this);
    m_window = window;
    Form_Load();
}

void Form::unload()
{
    if (!m_window)
        return;
    Form_Unload();
    QWidget* window = m_window;
    m_window = nullptr;
    releaseControls();
    window->removeEventFilter(this);
    // Nothing the dying controls still report (a last pointer move, a resize) reaches the form.
    window->disconnect(this);
    for (QObject* child : window->findChildren<QObject*>())
        child->disconnect(this);
    window->hide();
    // The window may be in the middle of one of its own events (a menu command), or under a
    // message box that waits: it goes once that is over.
    destroyWindow(window);
    // The style keeps what it paints for a control (a push button's face, a frame) in the
    // application's pixmap cache, under a name that takes in the control's palette, and each
    // new window's controls get palettes of their own: nothing drawn for this window is ever
    // found again. Left there, it would pile up with every window opened until the cache's
    // limit. The windows still open draw theirs again at their next paint.
    QPixmapCache::clear();
    // So with the card images: every window that shows cards draws the ones it needs, and a
    // long session would otherwise keep every card it ever showed at every ratio it used.
    builtInCardLibrary().releaseImages();
#if defined(__GLIBC__)
    // Freed pages go back to the system once the window itself is gone (its picture, its
    // backing store, its controls): trimmed now, they would still be in use, and the C
    // library's heap would keep them, a little more of it pinned by each window.
    malloc_trim(0);
    QObject::connect(window, &QObject::destroyed, [] {
        QTimer::singleShot(0, [] { malloc_trim(0); });
    });
#endif
    emit unloaded();
}

void Form::show()
{
    load();
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
}

void Form::hide()
{
    if (m_window)
        m_window->hide();
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Close) {
        event->accept();
        unload();
        emit closedByUser();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
