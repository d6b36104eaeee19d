#pragma once
#include "cards/pixels.h"

#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QImage>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <functional>

class QFont;

// A label as the windows use it: transparent, placed in client pixels, optionally sized to
// its text (it keeps its left and top edges and grows or shrinks to the right and down).
//
// A label painted again with nothing changed keeps its text as drawn, a picture at the screen's
// device pixel ratio, and each later repaint (a card passing beneath it, a window uncovered)
// only copies that picture: the text is laid out and drawn again only when something it
// depends on changed (the text, font, palette, size, alignment, ratio, enabled state, style). Between whole device pixels (ratio 1.5) a
// label's edge may lie inside a device pixel, where a copy would not fall on the pixels that
// drawing the text gives; there, and for a label with a frame, margin or indent, it draws as
// QLabel does.
class Label : public QLabel {
    Q_OBJECT
public:
    Label(const QString& text, QWidget* parent);
    void setAutoSize(bool on);
    bool autoSize() const { return m_autoSize; }
    void setCaption(const QString& text);
    void setTextColor(const QColor& c);
    QColor textColor() const;
    // A label that is painted again and again (one over moving cards, or one whose caption
    // changes as a game goes on) keeps its picture from the first paint of each look on, and
    // the pictures of its last few looks; others keep one look, from its second paint, as
    // most are painted once.
    void setKeepsFirstPaint(bool on) { m_keepsFirstPaint = on; }

    // How often the text was drawn into a kept picture since the label was made.
    int textDraws() const { return m_textDraws; }
    // How often an auto-sized label measured its text (the rest of its sizes it remembered).
    int measures() const { return m_measures; }

    // A plain line of text (no frame, margins, indent, wrapping, buddy or selection) measures
    // as the bounding rectangle of its text, as QLabel measures it, and only that: QLabel also
    // works out its minimum size, measuring the text twice more, which an auto-sized label
    // that takes a new caption at every deal never needs.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool plainLine() const;
    // Puts the picture of the text where the paint is clipped to `region`.
    void drawPicture(const QRegion& region, qreal ratio);
    // What the text's drawing depends on.
    struct Look {
        QString text;
        QFont font;
        QSize size;
        qreal ratio = 0;
        qint64 palette = 0;
        int colourGroup = 0;
        bool enabled = false;
        int flags = 0;
        QRect box;
        bool operator==(const Look&) const = default;
    };
    bool drawsFromPicture(qreal ratio) const;
    void forgetSizes();

    bool m_autoSize = false;
    bool m_keepsFirstPaint = false;
    Look m_look;             // what was last painted
    // Nothing but the text, the size and the ratio can have changed since the look was read:
    // cleared by every change event (font, palette, style, enabled, activation ...).
    bool m_lookCurrent = false;
    // What sends no change event when it changes, as it was when the look was read.
    struct Plain {
        int alignment = 0;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        int interaction = 0;
        int format = 0;
        const QWidget* buddy = nullptr;
        bool operator==(const Plain&) const = default;
    };
    Plain plain() const;
    Plain m_plain;
    Pixels::Overlay m_picture; // the text's pixels, premultiplied, at the look's ratio; null for none
    QPoint m_pictureAt;      // where the picture's top-left device pixel lies in the label
    bool m_pictureValid = false;
    int m_textDraws = 0;
    // A label that keeps its first paint also keeps the pictures of its last few looks before
    // the present one, the most recent first.
    struct Earlier {
        Look look;
        Pixels::Overlay picture;
        QPoint at;
    };
    static constexpr int kEarlierLooks = 16;
    QList<Earlier> m_earlier;
    // An auto-sized label's size for each caption it has had, while the font, the margins
    // and the screen stay: a caption seen before (a pile's count) is not measured again.
    QHash<QString, QSize> m_sizes;
    int m_measures = 0;
};

// A push button and a check box as the windows use them. To assistive technology (AT-SPI, UI
// Automation) they offer their actions only while they are visible: a hidden control, which no
// pointer or key can reach, cannot be pressed or toggled through them either.
//
// A button keeps the faces it has drawn (the last few looks: its caption, state, focus, size,
// palette, font, ratio, style), each a picture at the screen's device pixel ratio, and a
// repaint in a look it has drawn before only copies that picture: a card passing beneath it,
// or the same few looks taking turns over a game, lay out and draw nothing again. Between
// whole device pixels (ratio 1.5), and in a style that animates its buttons, it draws as
// QPushButton does.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const QString& text, QWidget* parent);

    // How often a face was drawn into a kept picture since the button was made.
    int faceDraws() const { return m_faceDraws; }
    // Whether the style draws faces that can be kept (one that animates them draws each paint).
    bool keepsFaces() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Face {
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        QSize size;
        qreal ratio = 0;
        qint64 palette = 0;
        QFont font;
        int state = 0;
        int features = 0;
        int direction = 0;
        const QStyle* style = nullptr;
        bool operator==(const Face&) const = default;
    };
    struct Kept {
        Face face;
        Pixels::Overlay pixels; // premultiplied, at ratio 1: put one to one onto device pixels
    };
    static constexpr int kKeptFaces = 6;
    QList<Kept> m_faces; // the most recently shown first
    int m_faceDraws = 0;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(const QString& text, QWidget* parent);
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

// Shows a widget that is hidden. show() on a shown widget is no change, but still asks the
// platform for a window state: the tables call this for every caption at every repaint.
void showIfHidden(QWidget* widget);

// Builds a label at (x, y) of size w x h with the given look.
Label* makeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h, const QFont& font,
                 const QColor& colour, Qt::Alignment align, bool autoSize, bool visible = true);
