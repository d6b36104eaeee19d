#pragma once
#include "cards/pixels.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QList>
#include <QRect>
#include <QWidget>

// A window's persistent picture: an off-screen image at the widget's device pixel ratio.
// Form_Paint draws into image(); paintEvent only copies it to the screen, so an uncovered
// window shows what was last drawn, unchanged, until the picture is cleared.
class Surface : public QWidget {
    Q_OBJECT
public:
    Surface(const QColor& background, const QSize& designSize, QWidget* parent = nullptr);

    // The picture at the widget's current device pixel ratio, as large as the widget has ever
    // been: it never shrinks with the widget.
    QImage& image();
    // The picture as it stands, to read: taking it vouches for nothing and forgets nothing.
    const QImage& picture() const { return m_image; }
    // A painter on the picture, begun at its first use and kept until the picture is made anew,
    // so that a window drawing a frame at a time does not begin one for each frame. Each call
    // hands it over with no clip and no transform. While it is active, no other painter can
    // begin on the picture, and a copy of the picture is a copy of its pixels.
    QPainter& painter();
    // Clears the picture to the background colour and schedules a screen update.
    void clear();
    // Schedules the copy of the picture to the screen (after drawing into image()).
    void present();
    // Schedules the copy of part of the picture: the rectangle, in widget (logical) pixels.
    void present(const QRect& rect);
    // A picture laid over the picture and shown with it, never drawn into it: premultiplied, at
    // the picture's ratio, its top-left corner on device pixel `at` of the picture. A window
    // moves a card this way a frame at a time while the picture beneath stays as it was
    // painted. Whoever lays it, moves it or takes it off presents the places it left and took.
    void lay(const QImage& over, QPoint at);
    // Takes off the picture laid over (clear() and a picture made anew take it off too).
    void takeOff();
    // The owner's word that outside these rectangles (device pixels of the picture) the picture
    // holds nothing but the background colour, good until it next takes image() or painter():
    // the copy to the screen then fills those parts with the colour instead of reading them.
    void vouchBareOutside(const QRect* drawn, qsizetype count);
    template <typename Rects>
    void vouchBareOutside(const Rects& drawn)
    {
        vouchBareOutside(drawn.constData(), drawn.size());
    }
    // The device pixels of the picture that the picture laid over covers; empty for none.
    QRect laidRect() const { return m_over.isNull() ? QRect() : QRect(m_overAt, m_over.size()); }
    const QImage& laid() const { return m_over; }
    // Changes each time the picture is made anew (larger, or at a new device pixel ratio), so that
    // whoever remembers what it drew can tell that the picture no longer holds it.
    int generation() const { return m_generation; }
    QColor background() const { return m_background; }
    QSize sizeHint() const override { return m_designSize; }

    // The device pixels that a rectangle of logical pixels touches, at the ratio.
    static QRect deviceRect(const QRect& logical, qreal ratio);
    // The logical pixels that hold a rectangle of device pixels, at the ratio.
    static QRect logicalRect(const QRect& device, qreal ratio);

    // The image a widget's paint under way goes into, when pixels can be put there straight:
    // `device` and `offset` as the widget's redirected() gives them, `shared` when the paint
    // goes through another painter. `at` is where the widget's device pixel (0, 0) lies in it.
    // Null when the painter must draw (another device, a ratio between whole pixels).
    static QImage* paintTarget(QPaintDevice* device, QPoint offset, bool shared, qreal ratio, QPoint& at);
    // Blends a widget's premultiplied picture (device pixels, its top-left at `pictureAt` in
    // the widget) straight into the paint's image, within the paint's region and the widget's
    // rectangle `own`, as the painter would draw it there. False when the painter must draw.
    static bool blendStraight(QPaintDevice* device, QPoint offset, bool shared, qreal ratio,
                              const Pixels::Overlay& picture, QPoint pictureAt, const QRegion& region, const QRect& own);

    // The logical pixel of the picture under a pointer at `inWindow` (logical, relative to the
    // top-level window): the one that holds the top-left corner of the picture's device pixel
    // under the pointer. Cards start on the first device pixel of their logical pixel, so every
    // device pixel drawn as a card means a logical pixel of that card, at any ratio.
    QPoint pixelAt(QPointF inWindow) const;

signals:
    // pos: the logical pixel under the pointer (pixelAt), in whole pixels.
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF pos);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPointF pos);
    // The device pixel ratio changed (the window moved to another screen): the picture was
    // rebuilt empty and its owner should draw it again.
    void pictureLost();
    // The surface was painted on the screen for the first time; sent through the event loop
    // once that paint is over, for work that must not hold up the first frame.
    void firstShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Returns true when the image had to be rebuilt at a new ratio.
    bool ensureImage();
    // Whether the picture was made for the widget's size and no change of screen has come since:
    // until then its ratio stands, and need not be worked out again.
    bool madeForNow() const { return !m_image.isNull() && !m_screenChanged && size() == m_imageFor; }
    // Copies the region's pixels of the picture, with what is laid over them, straight into the
    // paint's target when that is an image at the picture's ratio with this widget on whole
    // device pixels; false when it is not (the painter copies and draws then).
    bool copyStraight(const QRegion& region);
    void copyWithPainter(const QRegion& region);
    // Draws the picture laid over onto the paint through the painter, within the region.
    void showLaid(const QRegion& region);
    // Where the pointer of the event is, in logical pixels of the top-level window, as the
    // window system gave it (not rounded).
    QPointF inWindow(const QMouseEvent* event) const;

    QColor m_background;
    QSize m_designSize;
    QImage m_image;
    QPainter m_painter; // on m_image while active; ends before the picture is replaced
    QImage m_over;      // laid over the picture, at m_overAt (device pixels); null for none
    QPoint m_overAt;
    // Each row of m_over: where it has pixels, and its opaque run.
    Pixels::Spans m_overSpans;
    qint64 m_overKey = 0; // the image m_overSpans was read from
    // The widget size the image was made for, and whether the window may have changed screens
    // since: image() reads the device pixel ratio again only then (a paint also when the image
    // it paints into has another ratio than the picture's).
    QSize m_imageFor;
    // Where the picture may hold more than the background, as its owner last vouched, while
    // m_vouched; else the copy reads the whole picture. (The list keeps its room from frame to
    // frame.)
    QList<QRect> m_drawn;
    bool m_vouched = false;
    bool m_screenChanged = true;
    QSize m_extent; // the largest size the widget has had, in logical pixels
    int m_generation = 0;
    bool m_shown = false;
};
