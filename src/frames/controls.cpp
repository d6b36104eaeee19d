#include "frames/controls.h"

#include "frames/style.h"
#include "frames/surface.h"
#include "cards/pixels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFont>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMovie>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// What a screen reader sees of a Button or a CheckBox: Qt's own button as far as it goes (the
// caption without its access-key marker, the access key, the default and checked states, Press
// or Toggle), but no action at all while the control is hidden, and none is carried out then.
class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, qobject_cast<QCheckBox*>(button) ? QAccessible::CheckBox : QAccessible::Button)
    {
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    bool reachable() const { return button()->isVisible() && button()->isEnabled(); }
    bool toggles() const { return role() == QAccessible::CheckBox || button()->isCheckable(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMarker(button()->text());
        if (t == QAccessible::Accelerator)
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isDown();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        if (const auto* push = qobject_cast<const QPushButton*>(button()))
            s.defaultButton = push->isDefault();
        return s;
    }

    QStringList actionNames() const override
    {
        if (!button()->isVisible())
            return {};
        QStringList names;
        if (button()->isEnabled())
            names << (toggles() ? toggleAction() : pressAction());
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (!button()->isVisible())
            return;
        if (name == pressAction() || name == toggleAction()) {
            if (!reachable())
                return;
            if (name == toggleAction())
                button()->toggle();
            else
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() || name == toggleAction()) {
            const QKeySequence key = QKeySequence::mnemonic(button()->text());
            if (!key.isEmpty())
                return {key.toString(QKeySequence::NativeText)};
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    // "&Deal" is read "Deal"; "&&" is a plain "&".
    static QString withoutMarker(const QString& caption)
    {
        QString out;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&')) {
                if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                    out += caption[++i];
                continue;
            }
            out += caption[i];
        }
        return out;
    }
};

QAccessibleInterface* buttons(const QString& className, QObject* object)
{
    if (className == QLatin1String("Button") || className == QLatin1String("CheckBox"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    return nullptr;
}

void installButtons()
{
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(buttons); });
}
} // namespace

Button::Button(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    installButtons();
}

bool Button::keepsFaces() const
{
    // Fusion draws a face from the option alone. Other styles may animate one (a hover's fade,
    // a default button's pulse), which a kept picture would freeze.
    return style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

void Button::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatio();
    if (ratio != std::floor(ratio) || !keepsFaces()) {
        m_faces.clear();
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const Face face{opt.text,
                    opt.icon.isNull() ? 0 : opt.icon.cacheKey(),
                    opt.iconSize,
                    size(),
                    ratio,
                    opt.palette.cacheKey(),
                    font(),
                    static_cast<int>(opt.state),
                    static_cast<int>(opt.features),
                    static_cast<int>(opt.direction),
                    style()};
    const auto kept = std::find_if(m_faces.begin(), m_faces.end(), [&](const Kept& k) { return k.face == face; });
    if (kept != m_faces.end()) {
        if (kept != m_faces.begin())
            std::rotate(m_faces.begin(), kept, kept + 1);
    } else {
        // The face drawn as QPushButton draws it, on clear pixels of the button's size.
        QImage drawn(QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        if (drawn.isNull())
            return;
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.setFont(font());
            p.setPen(palette().color(foregroundRole()));
            style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
        }
        drawn.setDevicePixelRatio(1);
        ++m_faceDraws;
        if (m_faces.size() >= kKeptFaces)
            m_faces.removeLast();
        m_faces.prepend(Kept{face, Pixels::Overlay(std::move(drawn))});
    }
    // Into the window's image straight, blended as the painter would, where it can be.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (Surface::blendStraight(device, offset, sharedPainter() != nullptr, ratio, m_faces.front().pixels, QPoint(),
                               event->region(), rect()))
        return;
    QPainter p(this);
    // One to one onto whole device pixels.
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    p.drawImage(QPoint(0, 0), m_faces.front().pixels.image);
}

void Button::changeEvent(QEvent* event)
{
    // A new style may draw the same look otherwise; the rest of what a face depends on is compared.
    if (event->type() == QEvent::StyleChange)
        m_faces.clear();
    QPushButton::changeEvent(event);
}

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    installButtons();
}

Label::Label(const QString& text, QWidget* parent) : QLabel(parent)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextFormat(Qt::PlainText);
    // The text is set here, not by QLabel's constructor: setting it tells accessibility, which
    // makes and keeps the label's accessible interface for the class the object has at that
    // moment. Made while QLabel's constructor runs, that interface would be replaced by a
    // Label's at the next look and never be freed, one for every label a window ever made.
    setText(text);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        setCaption(text());
}

void Label::setCaption(const QString& text)
{
    setText(text);
    if (!m_autoSize)
        return;
    // The size depends on the text, the word wrap, the margins and indent (all in the key),
    // the font, the style, the frame and the screen (which clear the remembered sizes).
    const QString key = QString::number(margin()) + QLatin1Char(' ') + QString::number(indent())
                        + (wordWrap() ? QStringLiteral(" w ") : QStringLiteral(" - ")) + text;
    if (const auto known = m_sizes.constFind(key); known != m_sizes.constEnd()) {
        resize(*known);
        return;
    }
    adjustSize();
    ++m_measures;
    if (m_sizes.size() >= 128)
        m_sizes.clear();
    m_sizes.insert(key, size());
}

Label::Plain Label::plain() const
{
    return {static_cast<int>(alignment()), wordWrap(), margin(), indent(), static_cast<int>(textInteractionFlags()),
            static_cast<int>(textFormat()), buddy()};
}

void Label::forgetSizes()
{
    m_sizes.clear();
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

bool Label::plainLine() const
{
    return textFormat() == Qt::PlainText && frameShape() == QFrame::NoFrame && margin() == 0 && indent() <= 0
           && contentsMargins().isNull() && !buddy()
           && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable));
}

bool Label::drawsFromPicture(qreal ratio) const
{
    return ratio == std::floor(ratio) && plainLine();
}

QSize Label::sizeHint() const
{
    // (An empty label QLabel measures as a character.)
    if (text().isEmpty() || wordWrap() || !plainLine() || !pixmap().isNull() || !picture().isNull() || movie())
        return QLabel::sizeHint();
    ensurePolished();
    // As QLabel measures plain text: its alignment as the text's direction shows it, less the
    // centring (which only moves the rectangle), tabs expanded, in a box 2000 pixels wide.
    const QString& caption = text();
    const Qt::LayoutDirection direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = (static_cast<int>(QStyle::visualAlignment(direction, alignment()))
                       & ~(Qt::AlignVCenter | Qt::AlignHCenter))
                      | Qt::TextExpandTabs;
    const int width = std::max(2000, minimumWidth());
    return fontMetrics().boundingRect(0, 0, width, 2000, flags, caption).size().expandedTo(minimumSize());
}

void Label::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatio();
    const Plain now = plain();
    if (m_pictureValid && m_lookCurrent && m_plain == now && m_look.ratio == ratio && m_look.size == size()
        && m_look.text == text()) {
        // Nothing it depends on changed: only the copy.
        drawPicture(event->region(), ratio);
        return;
    }
    m_lookCurrent = false;
    if (!drawsFromPicture(ratio)) {
        m_pictureValid = false;
        m_picture = {};
        QLabel::paintEvent(event);
        return;
    }
    QStyleOption opt;
    opt.initFrom(this);
    const QString& caption = text();
    const Qt::LayoutDirection direction = caption.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    int flags = static_cast<int>(QStyle::visualAlignment(direction, alignment())) | Qt::TextExpandTabs
                | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const Look look{caption,
                    font(),
                    size(),
                    ratio,
                    opt.palette.cacheKey(),
                    static_cast<int>(opt.palette.currentColorGroup()),
                    isEnabled(),
                    flags,
                    contentsRect()};
    m_lookCurrent = true;
    m_plain = now;
    if (!(look == m_look)) {
        if (m_keepsFirstPaint && m_pictureValid) {
            // Kept for when the label shows this look again (a pile's count comes back).
            if (m_earlier.size() >= kEarlierLooks)
                m_earlier.removeLast();
            m_earlier.prepend(Earlier{m_look, m_picture, m_pictureAt});
        }
        m_look = look;
        m_pictureValid = false;
        m_picture = {};
        const auto earlier =
            std::find_if(m_earlier.begin(), m_earlier.end(), [&](const Earlier& e) { return e.look == look; });
        if (earlier != m_earlier.end()) {
            m_picture = earlier->picture;
            m_pictureAt = earlier->at;
            m_pictureValid = true;
            m_earlier.erase(earlier);
        } else if (!m_keepsFirstPaint) {
            // A new look is drawn as QLabel draws it, and kept only when it is painted again:
            // most labels are painted once, and their pictures would only take memory.
            QLabel::paintEvent(event);
            return;
        }
    }
    if (!m_pictureValid) {
        // The text drawn as QLabel draws it, on clear pixels of the label's size, then cut to
        // the device pixels it touched.
        QImage whole(QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        m_picture = {};
        if (!whole.isNull()) {
            whole.setDevicePixelRatio(ratio);
            whole.fill(Qt::transparent);
            {
                QPainter p(&whole);
                p.setFont(font());
                style()->drawItemText(&p, look.box, flags, opt.palette, isEnabled(), caption, foregroundRole());
            }
            const int w = whole.width(), h = whole.height();
            int top = h, bottom = -1, left = w, right = -1;
            for (int y = 0; y < h; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
                for (int x = 0; x < w; ++x) {
                    if (line[x] != 0) {
                        top = std::min(top, y);
                        bottom = y;
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            if (bottom >= 0) {
                QImage cut = whole.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
                cut.setDevicePixelRatio(1);
                m_picture = Pixels::Overlay(std::move(cut));
                m_pictureAt = QPoint(left, top);
            }
        }
        m_pictureValid = true;
        ++m_textDraws;
    }
    drawPicture(event->region(), ratio);
}

void Label::drawPicture(const QRegion& region, qreal ratio)
{
    if (m_picture.isNull())
        return;
    // Into the window's image straight, blended as the painter would, where it can be.
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    if (Surface::blendStraight(device, offset, sharedPainter() != nullptr, ratio, m_picture, m_pictureAt, region, rect()))
        return;
    QPainter p(this);
    // One to one onto whole device pixels.
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    p.drawImage(m_pictureAt, m_picture.image);
}

void Label::changeEvent(QEvent* event)
{
    // A new style may draw text otherwise; the rest of what the drawing depends on is compared
    // when the look is read again.
    m_lookCurrent = false;
    if (event->type() == QEvent::StyleChange) {
        m_pictureValid = false;
        m_earlier.clear();
    }
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        forgetSizes();
    QLabel::changeEvent(event);
}

bool Label::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ContentsRectChange: // margins: the size around the text
    case QEvent::ScreenChangeInternal: // another screen may measure the font otherwise
        m_lookCurrent = false;
        forgetSizes();
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void showIfHidden(QWidget* widget)
{
    if (widget->isHidden())
        widget->show();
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
