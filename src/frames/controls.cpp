#include "frames/controls.h"

#include "frames/style.h"

#include <QFont>
#include <QKeyEvent>
#include <QPushButton>

Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        adjustSize();
}

void Label::setCaption(const QString& text)
{
    setText(text);
    if (m_autoSize)
        adjustSize();
}

void Label::setTextColor(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, c);
    setPalette(pal);
}

QColor Label::textColor() const
{
    return palette().color(QPalette::WindowText);
}

Label* makeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
                 const QColor& colour, Qt::Alignment align, bool autoSize, bool visible)
{
    auto* label = new Label(text, parent);
    label->setFont(font);
    label->setTextColor(colour);
    label->setAlignment(align);
    label->setGeometry(x, y, w, h);
    label->setAutoSize(autoSize);
    label->setVisible(visible);
    return label;
}

DialogWindow::DialogWindow() : QDialog(nullptr, Qt::Dialog) {}

void DialogWindow::reject()
{
    // Esc: what the dialog's Close button does; a dialog without one only hides.
    if (onCancel)
        onCancel();
    else
        QDialog::reject();
}

void DialogWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

DialogWindow* makeDialogWindow(const QString& objectName, const QString& caption, const QSize& client)
{
    auto* window = new DialogWindow;
    window->setObjectName(objectName);
    window->setWindowTitle(caption);
    window->setWindowIcon(Style::appIcon());
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Style::kTable);
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->resize(client);
    return window;
}
