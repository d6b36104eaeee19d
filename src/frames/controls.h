#pragma once
#include <QDialog>
#include <QLabel>
#include <functional>

class QFont;

// A label as the windows use it: transparent, placed in client pixels, optionally sized to
// its text (it keeps its left and top edges and grows or shrinks to the right and down).
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& text, QWidget* parent);
    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }
    void setCaption(const QString& text);
    void setTextColor(const QColor& c);
    QColor textColor() const;

private:
    bool m_autoSize = false;
};

// The top-level window of a modeless dialog, a dialog to screen readers too: Esc runs onCancel
// (the dialog's own Close), and Return presses the button that has the focus.
class DialogWindow : public QDialog {
    Q_OBJECT
public:
    DialogWindow();
    std::function<void()> onCancel;
    void reject() override;

protected:
    // Return and Enter press the button that has the focus and nothing else: the dialog has no
    // default button, and in its text box they are only keys.
    void keyPressEvent(QKeyEvent* event) override;
};

// A dialog window that is dark green, with the application icon, its design caption and client
// size.
DialogWindow* makeDialogWindow(const QString& objectName, const QString& caption, const QSize& client);

// Builds a label at (x, y) of size w x h with the given look.
Label* makeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
                 const QColor& colour, Qt::Alignment align, bool autoSize, bool visible = true);
