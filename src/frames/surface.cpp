#include "frames/surface.h"

#include "cards/pixels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVarLengthArray>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Pixels [x0, x1) of row y of a picture whose owner vouched that only the rectangles `drawn`
// (sorted by their left edges) may hold more than `background`: read there, filled elsewhere.
void copyDrawn(QRgb* to, const QRgb* from, int y, int x0, int x1, const QRect* drawn, qsizetype count, QRgb background)
{
    int x = x0;
    for (qsizetype i = 0; i < count && x < x1; ++i) {
        const QRect& d = drawn[i];
        if (y < d.top() || y > d.bottom() || d.right() < x)
            continue;
        const int l = std::clamp(d.left(), x, x1), r = std::min(d.right() + 1, x1);
        Pixels::fillRow(to + x, background, l - x);
        if (r > l)
            std::memcpy(to + l, from + l, static_cast<std::size_t>(r - l) * sizeof(QRgb));
        x = std::max(x, r);
    }
    if (x < x1)
        Pixels::fillRow(to + x, background, x1 - x);
}
} // namespace

Surface::Surface(const QColor& background, const QSize& designSize, QWidget* parent)
    : QWidget(parent), m_background(background), m_designSize(designSize)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    resize(designSize);
}

bool Surface::ensureImage()
{
    const qreal ratio = devicePixelRatio();
    m_imageFor = size();
    m_screenChanged = false;
    // The picture only grows: a window made smaller and then larger again shows what was
    // drawn beyond its smaller edge, as it was, until the picture is cleared.
    m_extent = m_extent.expandedTo(size()).expandedTo(QSize(1, 1));
    const QSize device(static_cast<int>(std::ceil(m_extent.width() * ratio)),
                       static_cast<int>(std::ceil(m_extent.height() * ratio)));
    if (!m_image.isNull() && m_image.size() == device && m_image.devicePixelRatio() == ratio)
        return false;

    // Opaque, in the screen's own format: showing it is a plain copy, with no blending.
    QImage grown(device, QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(m_background);
    // The painter goes with the old picture.
    if (m_painter.isActive())
        m_painter.end();
    const bool sameRatio = !m_image.isNull() && m_image.devicePixelRatio() == ratio;
    if (sameRatio) {
        // A larger window keeps what is drawn; the new area shows the background.
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), m_image);
    }
    const bool lost = !m_image.isNull() && !sameRatio;
    if (!sameRatio)
        takeOff(); // drawn at the old ratio: its owner lays it again when it paints anew
    m_image = std::move(grown);
    m_vouched = false;
    ++m_generation;
    return lost;
}

QImage& Surface::image()
{
    // Whoever takes the picture may draw anything into it.
    m_vouched = false;
    // Between changes of size or screen the ratio stays: the picture is the one to draw on.
    if (madeForNow())
        return m_image;
    if (ensureImage())
        QTimer::singleShot(0, this, &Surface::pictureLost);
    return m_image;
}

QPainter& Surface::painter()
{
    QImage& picture = image();
    if (!m_painter.isActive())
        m_painter.begin(&picture);
    // Each use starts from the picture as a whole, in logical pixels: no clip, no transform.
    // (Each only when it is not so already: the painter works its state out again at each change.)
    if (m_painter.hasClipping())
        m_painter.setClipping(false);
    if (!m_painter.worldTransform().isIdentity())
        m_painter.setWorldTransform(QTransform());
    return m_painter;
}

void Surface::clear()
{
    image().fill(m_background);
    m_drawn.clear();
    m_vouched = true;
    takeOff();
    update();
}

void Surface::lay(const QImage& over, QPoint at)
{
    if (over.cacheKey() != m_overKey) {
        // Read once for an image laid again and again.
        m_overKey = over.cacheKey();
        m_overSpans = Pixels::spansOf(over);
    }
    m_over = over;
    m_overAt = at;
}

void Surface::takeOff()
{
    m_over = QImage();
}

void Surface::vouchBareOutside(const QRect* drawn, qsizetype count)
{
    m_drawn.resize(count);
    std::copy_n(drawn, count, m_drawn.begin());
    // Sorted by their left edges, so that a row is put together from left to right.
    std::sort(m_drawn.begin(), m_drawn.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    m_vouched = true;
}

void Surface::present()
{
    update();
}

void Surface::present(const QRect& rect)
{
    update(rect);
}

QRect Surface::deviceRect(const QRect& logical, qreal ratio)
{
    const int left = static_cast<int>(std::floor(logical.x() * ratio));
    const int top = static_cast<int>(std::floor(logical.y() * ratio));
    const int right = static_cast<int>(std::ceil((logical.x() + logical.width()) * ratio));
    const int bottom = static_cast<int>(std::ceil((logical.y() + logical.height()) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect Surface::logicalRect(const QRect& device, qreal ratio)
{
    const int left = static_cast<int>(std::floor(device.x() / ratio));
    const int top = static_cast<int>(std::floor(device.y() / ratio));
    const int right = static_cast<int>(std::ceil((device.x() + device.width()) / ratio));
    const int bottom = static_cast<int>(std::ceil((device.y() + device.height()) / ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void Surface::paintEvent(QPaintEvent* event)
{
    // Between changes of size or screen, a paint into the window's image at the picture's own
    // ratio shows the picture as it is: the ratio is read off that image, not worked out again
    // from the screen (a walk up to the window and its screen at every frame).
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    const bool current = madeForNow() && device && device->devType() == QInternal::Image
                         && static_cast<const QImage*>(device)->devicePixelRatio() == m_image.devicePixelRatio();
    if (!current && ensureImage())
        QTimer::singleShot(0, this, &Surface::pictureLost);
    if (!copyStraight(event->region())) {
        copyWithPainter(event->region());
        if (!m_over.isNull())
            showLaid(event->region());
    }
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, &Surface::firstShown);
    }
}

QImage* Surface::paintTarget(QPaintDevice* device, QPoint offset, bool shared, qreal ratio, QPoint& at)
{
    // A paint into something else (a pixmap, a printer, another widget's painter) goes
    // through the painter.
    if (!device || device->devType() != QInternal::Image || shared)
        return nullptr;
    auto* target = static_cast<QImage*>(device);
    // At a whole ratio each logical pixel is whole device pixels: what is put there stays
    // inside the region the paint is clipped to.
    if (!Pixels::takesCopies(*target) || target->devicePixelRatio() != ratio || ratio != std::floor(ratio))
        return nullptr;
    const QPointF corner = QPointF(-offset) * ratio;
    at = QPoint(qRound(corner.x()), qRound(corner.y()));
    return QPointF(at) == corner ? target : nullptr;
}

bool Surface::blendStraight(QPaintDevice* device, QPoint offset, bool shared, qreal ratio,
                            const Pixels::Overlay& picture, QPoint pictureAt, const QRegion& region, const QRect& own)
{
    if (picture.image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    QPoint at;
    QImage* target = paintTarget(device, offset, shared, ratio, at);
    if (!target)
        return false;
    for (const QRect& r : region)
        Pixels::blend(*target, at + pictureAt, picture, deviceRect(r & own, ratio).translated(at));
    return true;
}

bool Surface::copyStraight(const QRegion& region)
{
    const qreal ratio = m_image.devicePixelRatio();
    QPoint offset;
    QPaintDevice* device = redirected(&offset);
    QPoint at;
    QImage* target = paintTarget(device, offset, sharedPainter() != nullptr, ratio, at);
    if (!target)
        return false;
    // The opaque picture's rows as they stand (the same as the painter's plain copy), with what
    // is laid over them: its opaque middle copied in place of the picture, its edges blended.
    if (!m_over.isNull() && (m_over.format() != QImage::Format_ARGB32_Premultiplied
                             || m_overSpans.size() != static_cast<std::size_t>(m_over.height())))
        return false;
    uchar* const bits = target->bits();
    const qsizetype stride = target->bytesPerLine();
    const uchar* const pictureBits = m_image.constBits();
    const qsizetype pictureStride = m_image.bytesPerLine();
    const uchar* const overBits = m_over.constBits();
    const qsizetype overStride = m_over.bytesPerLine();
    const QRect within = target->rect().translated(-at) & m_image.rect();
    const QRect laid = m_over.isNull() ? QRect() : laidRect();
    const QRgb background = m_background.rgb();
    // The rectangles of what may be drawn that reach into the part being copied, left to right.
    QVarLengthArray<QRect, 16> drawnHere;
    int y = 0;
    // The picture's pixels [x0, x1) of row y: read where something may be drawn, and where its
    // owner vouched for the background alone, that colour, with nothing read.
    auto copy = [&](QRgb* to, const QRgb* from, int x0, int x1) {
        if (x1 <= x0)
            return;
        if (!m_vouched)
            std::memcpy(to + x0, from + x0, static_cast<std::size_t>(x1 - x0) * sizeof(QRgb));
        else if (drawnHere.isEmpty())
            Pixels::fillRow(to + x0, background, x1 - x0);
        else
            copyDrawn(to, from, y, x0, x1, drawnHere.constData(), drawnHere.size(), background);
    };
    for (const QRect& r : region) {
        const QRect source = deviceRect(r & rect(), ratio) & within;
        if (source.isEmpty())
            continue;
        drawnHere.clear();
        if (m_vouched)
            for (const QRect& d : std::as_const(m_drawn))
                if (d.intersects(source))
                    drawnHere.append(d);
        const int x0 = source.left(), x1 = source.right() + 1;
        for (y = source.top(); y <= source.bottom(); ++y) {
            // Both indexed by the picture's device pixels.
            QRgb* to = reinterpret_cast<QRgb*>(bits + stride * (y + at.y())) + at.x();
            const auto* from = reinterpret_cast<const QRgb*>(pictureBits + pictureStride * y);
            if (y < laid.top() || y > laid.bottom() || laid.right() < x0 || laid.left() >= x1) {
                copy(to, from, x0, x1);
                continue;
            }
            const int oy = y - m_overAt.y();
            // The laid row's pixel i lies over the picture's pixel i + ax.
            const int ax = m_overAt.x();
            const auto* over = reinterpret_cast<const QRgb*>(overBits + overStride * oy);
            const Pixels::Span& span = m_overSpans[static_cast<std::size_t>(oy)];
            // The picture, with the laid row's opaque run in place of it and the rest of the
            // laid row blended over it.
            const int l = std::clamp(laid.left(), x0, x1), rr = std::clamp(laid.right() + 1, x0, x1);
            const int ol = std::clamp(ax + span.solidBegin, l, rr), orr = std::clamp(ax + span.solidEnd, ol, rr);
            copy(to, from, x0, ol);
            if (orr > ol)
                std::memcpy(to + ol, over + (ol - ax), static_cast<std::size_t>(orr - ol) * sizeof(QRgb));
            copy(to, from, orr, x1);
            Pixels::blendRow(to + l, over + (l - ax), ol - l);
            Pixels::blendRow(to + orr, over + (orr - ax), rr - orr);
        }
    }
    return true;
}

void Surface::copyWithPainter(const QRegion& region)
{
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Whole device pixels of the picture, copied one to one as a plain blit: at ratio 1.5 an
    // odd logical edge lies inside a device pixel, and a scaled copy would go the slow way.
    const qreal ratio = m_image.devicePixelRatio();
    const QImage pixels(m_image.constBits(), m_image.width(), m_image.height(), m_image.bytesPerLine(),
                        m_image.format()); // the same pixels at ratio 1, not copied
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& r : region) {
        const QRect source = deviceRect(r, ratio) & pixels.rect();
        if (source.isEmpty())
            continue;
        // One rectangle clipped at a time: under the several rectangles of a region the copy
        // would go span by span, and hand its rows to other threads and wait for them, where
        // under one rectangle it is a plain copy of rows. The region still clips what is drawn.
        p.setClipRect(source, Qt::ReplaceClip);
        p.drawImage(source.topLeft(), pixels, source);
    }
}

void Surface::showLaid(const QRegion& region)
{
    const qreal ratio = m_image.devicePixelRatio();
    const QRect laid = laidRect() & m_image.rect();
    if (laid.isEmpty())
        return;
    // Over the copy, on the picture's device pixels, as a card drawn into the picture would be.
    QPainter p(this);
    const QImage pixels(m_over.constBits(), m_over.width(), m_over.height(), m_over.bytesPerLine(), m_over.format());
    p.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& r : region) {
        const QRect target = deviceRect(r, ratio) & laid;
        if (target.isEmpty())
            continue;
        p.setClipRect(target, Qt::ReplaceClip);
        p.drawImage(target.topLeft(), pixels, target.translated(-m_overAt));
    }
}

void Surface::resizeEvent(QResizeEvent*)
{
    ensureImage();
}

bool Surface::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        m_screenChanged = true;
    return QWidget::event(event);
}

QPoint Surface::pixelAt(QPointF inWindow) const
{
    const qreal ratio = devicePixelRatio();
    // Where the picture's device pixel (0, 0) lands in the window: its copy to the screen is
    // put on the nearest whole device pixel.
    const QPointF corner = QPointF(mapTo(window(), QPoint(0, 0))) * ratio;
    const QPoint origin(qFloor(corner.x() + 0.5), qFloor(corner.y() + 0.5));
    // The window's device pixel under the pointer, then the picture's, then the logical pixel
    // that holds its top-left corner.
    constexpr qreal slack = 1e-6; // what the division into logical pixels may have lost
    const QPoint device(qFloor(inWindow.x() * ratio + slack) - origin.x(), qFloor(inWindow.y() * ratio + slack) - origin.y());
    return QPoint(qFloor(device.x() / ratio + slack), qFloor(device.y() / ratio + slack));
}

QPointF Surface::inWindow(const QMouseEvent* event) const
{
    // On its way from the window to this widget the event's own position was rounded to whole
    // logical pixels; its position in the window was not. An event sent to this widget alone
    // (not through its window) has no position in the window: there the two disagree by more
    // than the rounding, and its own position is all there is.
    const QPointF scene = event->scenePosition();
    const QPointF own = mapTo(window(), event->position());
    if (std::abs(scene.x() - own.x()) <= 1 && std::abs(scene.y() - own.y()) <= 1)
        return scene;
    return own;
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), QPointF(pixelAt(inWindow(event))));
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), QPointF(pixelAt(inWindow(event))));
}
