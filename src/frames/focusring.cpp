#include "frames/focusring.h"

#include "frames/cardplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QTabBar>

namespace {
const QColor kRing(255, 214, 0);  // bright yellow, apart from the cards' highlight
const QColor kEdge(0, 0, 0);
} // namespace

FocusRing* FocusRing::attach(QWidget* window)
{
    return new FocusRing(window);
}

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), m_window(window)
{
    ++s_rings;
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The focus events tell why the focus moved, and the marked widget's moves where to go;
    // the application sees them all first.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

FocusRing::~FocusRing()
{
    if (--s_rings == 0)
        s_keyboardLast = false;
}

void FocusRing::follow(QWidget* now)
{
    const bool marked = m_byKeyboard && now && now->window() == m_window && now->parentWidget()
                        && (qobject_cast<QAbstractButton*>(now) || qobject_cast<CardPlace*>(now)
                            || qobject_cast<QTabBar*>(now));
    if (now != m_target.data() || !marked) {
        disconnect(m_tabChange);
        m_tabChange = {};
    }
    if (!marked) {
        m_target = nullptr;
        hide();
        return;
    }
    if (auto* tabs = qobject_cast<QTabBar*>(now); tabs && now != m_target.data())
        m_tabChange = connect(tabs, &QTabBar::currentChanged, this, &FocusRing::fit);
    m_target = now;
    fit();
    show();
}

void FocusRing::fit()
{
    if (!m_target)
        return;
    QWidget* beside = m_target->parentWidget();
    // Of a tab bar, the current tab.
    QRect marked = m_target->geometry();
    if (auto* tabs = qobject_cast<QTabBar*>(m_target.data()); tabs && tabs->currentIndex() >= 0)
        marked = tabs->tabRect(tabs->currentIndex()).translated(tabs->pos());
    // A row that only holds places draws nothing, and nothing inside it would be drawn: the
    // mark goes on what is under the row.
    while (!beside->updatesEnabled() && !beside->isWindow() && beside->parentWidget()) {
        marked.translate(beside->pos());
        beside = beside->parentWidget();
    }
    QRect ring = marked.adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // Beside the widget, above it: a card's place draws nothing, so the card shows through, and
    // the inside of the mark is left undrawn. Where the widget's parent would cut the mark
    // (a tab bar at the top of its tab control), on the window instead.
    if (!beside->rect().contains(ring)) {
        ring.moveTopLeft(beside->mapTo(m_window, ring.topLeft()));
        beside = m_window;
    }
    if (parentWidget() != beside) {
        const bool shown = !isHidden();
        setParent(beside);
        setVisible(shown);
    }
    setGeometry(ring);
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A key that is a shortcut (F2, Ctrl+M) comes only as the question whether the focused
    // widget wants it; every other key comes as a press.
    if (type == QEvent::KeyPress || type == QEvent::ShortcutOverride) {
        s_keyboardLast = true;
        // Any key pressed in the window shows where the focus is, even one that does not move it.
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_window && !m_byKeyboard) {
            m_byKeyboard = true;
            follow(QApplication::focusWidget());
        }
    } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        s_keyboardLast = false;
    }
    // A dialog being shown sends its focus widget a focus event of its own, as if Tab had moved
    // there, before the widget has the focus: only the focus that really moved counts.
    if (type == QEvent::FocusIn && watched->isWidgetType() && watched == QApplication::focusWidget()
        && static_cast<QWidget*>(watched)->window() == m_window) {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            m_byKeyboard = true;
            break;
        case Qt::MouseFocusReason:
            m_byKeyboard = false;
            break;
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            // The window came to the front, or a menu closed: by the keyboard if that was the
            // last used; otherwise as it was.
            if (s_keyboardLast)
                m_byKeyboard = true;
            break;
        default:
            break;
        }
        follow(static_cast<QWidget*>(watched));
    } else if (watched == m_target.data()) {
        switch (type) {
        case QEvent::Move:
        case QEvent::Resize:
            fit();
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!m_target)
        return;
    QPainter p(this);
    // Three pixels of yellow and a black line inside them, all outside the widget: seen on the
    // green table, on a card and on a button alike.
    const auto band = [&](int from, int width, const QColor& colour) {
        const QRect outer = rect().adjusted(from, from, -from, -from);
        const QRegion ring = QRegion(outer).subtracted(QRegion(outer.adjusted(width, width, -width, -width)));
        for (const QRect& part : ring)
            p.fillRect(part, colour);
    };
    band(0, kMargin - 1, kRing);
    band(kMargin - 1, 1, kEdge);
}
