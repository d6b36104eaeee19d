#include "frames/focusring.h"

#include "frames/cardplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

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
    setObjectName(QStringLiteral("focusRing"));
    // The focus events tell why the focus moved; the application sees them all first.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
}

void FocusRing::follow(QWidget* now)
{
    const bool marked = m_byKeyboard && now && now->window() == m_window
                        && (qobject_cast<QAbstractButton*>(now) || qobject_cast<CardPlace*>(now));
    setWidget(marked ? now : nullptr);
    place();
}

void FocusRing::place()
{
    QWidget* w = widget();
    if (!w)
        return;
    setGeometry(w->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    clearMask();
    // Above the widget: the place of a card draws nothing, the card shows through, and the
    // inside of the mark is left undrawn.
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched->isWidgetType()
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
        default: // the window became active, a menu closed: as it was
            break;
        }
        follow(static_cast<QWidget*>(watched));
    }
    const bool handled = QFocusFrame::eventFilter(watched, event);
    if (watched == widget() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        place();
    return handled;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    if (!widget())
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
