#pragma once
#include <QFocusFrame>
#include <QPointer>

// A focus mark that a player can follow: a bright outline around the button or card place that
// has the keyboard focus in one window, drawn just outside it. It shows once the focus has
// moved by the keyboard (Tab, an arrow, a key that moves it) and not for the focus a window
// gives its first control by itself, so a window used with the pointer looks as it always
// did. It follows the focus by itself and takes no pointer events. (A focus frame, so that
// screen readers do not count it among the window's objects; it places itself.)
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    // Follows the focus inside `window` (a top-level window); owned by it.
    static FocusRing* attach(QWidget* window);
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
    bool m_byKeyboard = false; // the focus in this window has moved by the keyboard
};
