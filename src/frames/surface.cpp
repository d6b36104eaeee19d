#include "frames/surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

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
    const QSize logical = size().expandedTo(QSize(1, 1));
    const QSize device(static_cast<int>(std::ceil(logical.width() * ratio)),
                       static_cast<int>(std::ceil(logical.height() * ratio)));
    if (!m_image.isNull() && m_image.size() == device && m_image.devicePixelRatio() == ratio)
        return false;

    // Opaque, in the screen's own format: showing it is a plain copy, with no blending.
    QImage grown(device, QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio);
    grown.fill(m_background);
    const bool sameRatio = !m_image.isNull() && m_image.devicePixelRatio() == ratio;
    if (sameRatio) {
        // A resize keeps what is drawn; new area shows the background.
        QPainter p(&grown);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), m_image);
    }
    const bool lost = !m_image.isNull() && !sameRatio;
    m_image = std::move(grown);
    return lost;
}

QImage& Surface::image()
{
    if (ensureImage())
        QTimer::singleShot(0, this, &Surface::pictureLost);
    return m_image;
}

void Surface::clear()
{
    image().fill(m_background);
    update();
}

void Surface::present()
{
    update();
}

void Surface::paintEvent(QPaintEvent* event)
{
    if (ensureImage())
        QTimer::singleShot(0, this, &Surface::pictureLost);
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect r = event->rect();
    p.drawImage(r, m_image, QRectF(r.topLeft() * m_image.devicePixelRatio(), r.size() * m_image.devicePixelRatio()));
}

void Surface::resizeEvent(QResizeEvent*)
{
    ensureImage();
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    emit mousePressed(event->button(), event->modifiers(), event->position());
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(event->buttons(), event->modifiers(), event->position());
}
