/*
 * Draws a placeholder card, a rounded box with its number, onto a caller's painter or into a new
 * transparent image, which render sizes and hands to paint.
 */
#include "app/cardart.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace CardArt {

void prepare() {}

QImage render(int card, int mode, qreal ratio)
{
    const int w = static_cast<int>(std::ceil(71 * ratio));
    const int h = static_cast<int>(std::ceil(96 * ratio));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so paint's logical units fill the device pixels: ratio 1.25
    // gives 89 x 120.
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, card, mode);
    return img;
}

void paint(QPainter& p, int card, int mode)
{
    // Provisional art: a white card with its number.
    const QRectF r(0.5, 0.5, 70, 95);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(mode == 2 ? QColor(120, 160, 255) : (card >= 52 ? QColor(30, 60, 160) : Qt::white));
    p.drawRoundedRect(r, 4, 4);
    p.drawText(r, Qt::AlignCenter, QString::number(card));
}

} // namespace CardArt
