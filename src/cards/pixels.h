#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

// Copies of premultiplied pixels made exactly as the raster painter makes them, for the
// places that put pixels into an image without a painter.
namespace Pixels {

// x times a / 255 in each of a premultiplied pixel's four channels, rounded as the painter
// rounds it when it blends.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 rb = (x & 0x00FF00FFu) * a;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    quint32 ag = ((x >> 8) & 0x00FF00FFu) * a;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
}

// Source over: an opaque pixel replaces, a clear one leaves the picture, the rest blend.
inline void blendRow(quint32* dst, const quint32* src, int n)
{
    for (int i = 0; i < n; ++i) {
        const quint32 s = src[i];
        if (s >= 0xFF000000u)
            dst[i] = s;
        else if (s != 0)
            dst[i] = s + byteMul(dst[i], 255 - (s >> 24));
    }
}

// Whether an image takes these copies: 32-bit pixels, premultiplied or opaque.
inline bool takesCopies(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Blends `source` (premultiplied) over `target` with its top-left pixel at `at`, only
// within `clip`: all in device pixels of the target.
inline void blend(QImage& target, QPoint at, const QImage& source, const QRect& clip)
{
    const QRect area = QRect(at, source.size()) & clip & target.rect();
    if (area.isEmpty())
        return;
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y)
        blendRow(reinterpret_cast<quint32*>(bits + stride * y) + area.left(),
                 reinterpret_cast<const quint32*>(source.constScanLine(y - at.y())) + (area.left() - at.x()),
                 area.width());
}

} // namespace Pixels
