#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Source over, as the painter blends: s + d (1 - alpha of s). An opaque pixel replaces (its
// complement is 0) and a clear one leaves the picture (byteMul(d, 255) is d), with no branch
// for either: a row of text or of a button's edge is a mix of all three. Four pixels at a time
// where the processor has SSE2 (every x86-64 one), each channel rounded as byteMul rounds it.
inline void blendRow(quint32* dst, const quint32* src, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i lowBytes = _mm_set1_epi32(0x00FF00FF);
    const __m128i full = _mm_set1_epi32(255);
    const __m128i half = _mm_set1_epi16(0x80);
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // 255 - alpha of each source pixel, in both 16-bit halves of its lane.
        __m128i a = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        // Red and blue, alpha and green: one channel in each 16-bit lane; no product passes 65025.
        __m128i rb = _mm_mullo_epi16(_mm_and_si128(d, lowBytes), a);
        __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(d, 8), a);
        rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, _mm_srli_epi16(rb, 8)), half), 8);
        ag = _mm_andnot_si128(lowBytes, _mm_add_epi16(_mm_add_epi16(ag, _mm_srli_epi16(ag, 8)), half));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi32(s, _mm_or_si128(rb, ag)));
    }
#endif
    for (; i < n; ++i) {
        const quint32 s = src[i];
        dst[i] = s + byteMul(dst[i], 255 - (s >> 24));
    }
}

// n pixels of one colour: sixteen bytes a store where the processor has SSE2 (a plain loop
// stores one pixel at a time).
inline void fillRow(quint32* dst, quint32 value, int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (; i + 8 <= n; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 4), four);
    }
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), four);
#endif
    for (; i < n; ++i)
        dst[i] = value;
}

// Where a row of a premultiplied image has pixels to put: [begin, end) holds every pixel that
// is not clear, and [solidBegin, solidEnd), its longest run of opaque pixels (empty for none),
// replaces what lies beneath outright; the rest of the span blends.
struct Span {
    int begin = 0;
    int end = 0;
    int solidBegin = 0;
    int solidEnd = 0;
};
using Spans = std::vector<Span>;

// The spans of each row of a premultiplied image (none for another format).
inline Spans spansOf(const QImage& image)
{
    Spans spans;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return spans;
    spans.resize(static_cast<std::size_t>(image.height()));
    const int w = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        Span& s = spans[static_cast<std::size_t>(y)];
        int begin = 0, end = w;
        while (begin < end && row[begin] == 0)
            ++begin;
        while (end > begin && row[end - 1] == 0)
            --end;
        s.begin = begin;
        s.end = end;
        s.solidBegin = s.solidEnd = begin;
        for (int x = begin; x < end;) {
            if (row[x] < 0xFF000000u) {
                ++x;
                continue;
            }
            int run = x;
            while (run < end && row[run] >= 0xFF000000u)
                ++run;
            if (run - x > s.solidEnd - s.solidBegin) {
                s.solidBegin = x;
                s.solidEnd = run;
            }
            x = run;
        }
    }
    return spans;
}

// Puts the pixels [x0, x1) of a source row with its span over `dst`, which holds the row's
// pixel x0 first: the solid run copied, the rest of the span blended, clear pixels left alone.
inline void putRow(quint32* dst, const quint32* src, const Span& span, int x0, int x1)
{
    const int b = std::max(x0, span.begin), e = std::min(x1, span.end);
    if (b >= e)
        return;
    const int sb = std::clamp(span.solidBegin, b, e), se = std::clamp(span.solidEnd, sb, e);
    blendRow(dst + (b - x0), src + b, sb - b);
    if (se > sb)
        std::memcpy(dst + (sb - x0), src + sb, sizeof(quint32) * static_cast<std::size_t>(se - sb));
    blendRow(dst + (se - x0), src + se, e - se);
}

// A premultiplied picture to lay over others again and again, with the spans of its rows.
struct Overlay {
    Overlay() = default;
    explicit Overlay(QImage premultiplied) : image(std::move(premultiplied)), spans(spansOf(image)) {}
    bool isNull() const { return image.isNull(); }
    QImage image;
    Spans spans;
};

// Whether an image takes these copies: 32-bit pixels, premultiplied or opaque.
inline bool takesCopies(const QImage& image)
{
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

// Lays `source` over `target` with its top-left pixel at `at`, only within `clip`: all in
// device pixels of the target.
inline void blend(QImage& target, QPoint at, const Overlay& source, const QRect& clip)
{
    const QRect area = QRect(at, source.image.size()) & clip & target.rect();
    if (area.isEmpty() || source.spans.size() != static_cast<std::size_t>(source.image.height()))
        return;
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const uchar* const from = source.image.constBits();
    const qsizetype fromStride = source.image.bytesPerLine();
    const int x0 = area.left() - at.x(), x1 = area.right() + 1 - at.x();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sy = y - at.y();
        putRow(reinterpret_cast<quint32*>(bits + stride * y) + area.left(),
               reinterpret_cast<const quint32*>(from + fromStride * sy), source.spans[static_cast<std::size_t>(sy)], x0, x1);
    }
}

} // namespace Pixels
