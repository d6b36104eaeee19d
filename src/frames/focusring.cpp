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
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The focus events tell why the focus moved, and the marked widget's moves where to go;
    // the application sees them all first.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* now)
{
    const bool marked = m_byKeyboard && now && now->window() == m_window && now->parentWidget()
                        && (qobject_cast<QAbstractButton*>(now) || qobject_cast<CardPlace*>(now));
    if (!marked) {
        m_target = nullptr;
        hide();
        return;
    }
    m_target = now;
    if (parentWidget() != now->parentWidget())
        setParent(now->parentWidget());
    fit();
    // Above the widget: a card's place draws nothing, so the card shows through, and the
    // inside of the mark is left undrawn.
    raise();
    show();
}

void FocusRing::fit()
{
    if (m_target)
        setGeometry(m_target->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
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
    } else if (watched == m_target.data()) {
        switch (event->type()) {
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
