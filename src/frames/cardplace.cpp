#include "frames/cardplace.h"

#include "frames/announcer.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <mutex>

namespace {

// What a screen reader sees of a place: its role, its checked state and the action that does
// what Space does.
class CardPlaceAccessible final : public QAccessibleWidget {
public:
    explicit CardPlaceAccessible(CardPlace* place) : QAccessibleWidget(place, place->accessibleRole()) {}

    CardPlace* place() const { return static_cast<CardPlace*>(widget()); }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // An unavailable place cannot be checked either.
        if (place()->isCheckable() && place()->isEnabled()) {
            s.checkable = true;
            s.checked = place()->isChecked();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        // Hidden, a place offers nothing (and does nothing, below).
        if (!place()->isVisible())
            return {};
        QStringList names;
        if (place()->isCheckable())
            names << toggleAction();
        else if (place()->accessibleRole() == QAccessible::Button)
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() || name == toggleAction()) {
            if (place()->isEnabled() && place()->isVisible())
                emit place()->activated();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A message for screen readers: a notification that is spoken when it shows.
class AnnouncerAccessible final : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

QAccessibleInterface* programObjects(const QString& className, QObject* object)
{
    if (className == QLatin1String("CardPlace"))
        return new CardPlaceAccessible(static_cast<CardPlace*>(object));
    if (className == QLatin1String("Announcer"))
        return new AnnouncerAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
} // namespace

void installAccessibleObjects()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(programObjects); });
}

CardPlace::CardPlace(QAccessible::Role role, QWidget* table) : QWidget(table), m_role(role)
{
    installAccessibleObjects();
    // The table under it takes every pointer event, exactly as before the place existed.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(role == QAccessible::StaticText ? Qt::NoFocus : Qt::TabFocus);
    // It draws nothing: the table shows through it. So it takes no part in the paints of the
    // table beneath, and being shown, focused or moved asks for none.
    setUpdatesEnabled(false);
}

void CardPlace::setChecked(bool on)
{
    if (m_checked == on)
        return;
    m_checked = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void CardPlace::setName(const QString& name)
{
    if (accessibleName() != name)
        setAccessibleName(name);
}

void CardPlace::setDescription(const QString& description)
{
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

void CardPlace::linkArrows(const QList<CardPlace*>& places, int columns)
{
    for (CardPlace* p : places) {
        p->m_row = places;
        p->m_columns = columns;
    }
}

void CardPlace::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A check box does not take them: they go on to the window (its default button).
        if (m_role == QAccessible::CheckBox)
            break;
        [[fallthrough]];
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            emit activated();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int n = static_cast<int>(m_row.size());
        const int here = static_cast<int>(m_row.indexOf(this));
        if (n < 2 || here < 0)
            break;
        const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up;
        const bool vertical = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
        int next = here;
        if (vertical && m_columns > 0) {
            next = here + (back ? -m_columns : m_columns);
            if (next < 0 || next >= n)
                return; // no row there
        } else {
            next = (here + (back ? n - 1 : 1)) % n;
        }
        // Past places that cannot take the focus now.
        for (int tries = 0; tries < n; ++tries) {
            CardPlace* p = m_row[next];
            if (p->isVisible() && p->isEnabled() && p->focusPolicy() != Qt::NoFocus) {
                p->setFocus(Qt::OtherFocusReason);
                return;
            }
            next = (next + (back ? n - 1 : 1)) % n;
        }
        return;
    }
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void CardPlace::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const Qt::FocusReason why = event->reason();
    if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::OtherFocusReason)
        emit focusedByKey();
}
