#pragma once
#include <QFocusFrame>
#include <QPointer>

// A focus mark that a player can follow: a bright outline around the button, card place or tab
// (the current tab of a tab bar) that has the keyboard focus in one window, drawn just outside
// it. It shows once the keyboard is used in the window: a key pressed there (any key, whether it
// moves the focus or not), or the focus moved by a key (Tab, an arrow, a key that moves it), or
// the window reached by the keyboard (it opened or came back to the front while the keyboard,
// not the pointer, was the last used). It does not show for the focus a window gives its first
// control by itself while the pointer is in use, so a window used with the pointer looks as it
// always did; a focus moved by the pointer hides it again. It follows the focus by itself and
// takes no pointer events. (A focus frame, so that screen readers do not count it among the
// window's objects; it places itself.)
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // Follows the focus inside `window` (a top-level window); owned by it.
    static FocusRing* attach(QWidget* window);
    ~FocusRing() override;
    // How far the mark stands out of the widget on each side.
    static constexpr int kMargin = 4;
    // The widget marked now, or nullptr.
    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* window);
    void follow(QWidget* now);
    void fit();
    QWidget* m_window;
    QPointer<QWidget> m_target;
    QMetaObject::Connection m_tabChange; // a tab bar marked: its current tab is followed
    bool m_byKeyboard = false; // the keyboard is in use in this window
    // The last input the program had, of all its windows, was a key (not a pointer button);
    // kept while a window with a mark is open (one always is while the program runs: the next
    // window opens before the last one closes).
    static inline bool s_keyboardLast = false;
    static inline int s_rings = 0;
};
