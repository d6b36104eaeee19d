#pragma once
#include <QAccessible>
#include <QList>
#include <QWidget>

// A place on a drawn table that the keyboard and a screen reader can reach: a card of the
// selection window, a slot of the Poker hand, a pile, a design of the back picker. It draws
// nothing and lets every pointer event through to the table under it, so the table's own
// pointer handling stays as it is; it only takes the focus, the keys and the accessible name,
// role and states of what is drawn there.
class CardPlace : public QWidget {
    Q_OBJECT
public:
    // role: what a screen reader calls it (Button, CheckBox, RadioButton, StaticText, ...). A
    // StaticText place takes no focus unless it is given a focus policy.
    CardPlace(QAccessible::Role role, QWidget* table);

    QAccessible::Role accessibleRole() const { return m_role; }
    // A checkable place (a slot that can be held) has the checked state.
    bool isCheckable() const { return m_role == QAccessible::CheckBox || m_role == QAccessible::RadioButton; }
    bool isChecked() const { return m_checked; }
    void setChecked(bool on);
    // Name and description, each changed (and announced) only when it differs.
    void setName(const QString& name);
    void setDescription(const QString& description);

    // Places that the arrow keys move among, in order: Left and Up go to the one before,
    // Right and Down to the next, around the ends. `columns` > 0 makes Up and Down move by
    // that many (rows of a grid), stopping at the ends.
    static void linkArrows(const QList<CardPlace*>& places, int columns = 0);

signals:
    // Space on the place (Return too, except on a check box), or the accessible Press (a
    // button) or Toggle (a check box, a radio button) action.
    void activated();
    // The place received the focus from a key (Tab, Shift+Tab, an arrow), not from the
    // window becoming active.
    void focusedByKey();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QAccessible::Role m_role;
    bool m_checked = false;
    QList<CardPlace*> m_row; // the places the arrows move among (this one included)
    int m_columns = 0;
};

// Installs, once, the accessible interfaces of the program's own objects (card places, the
// announcer). Safe to call more than once.
void installAccessibleObjects();
