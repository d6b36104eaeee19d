#include "cards/cards.h"

#include "cards/cardart.h"
#include "cards/pixels.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
CardLibrary* g_override = nullptr;

// What a logical position times a ratio may be off by: a corner on a device pixel's edge
// stays there.
constexpr qreal kSlack = 1e-9;

// Ratios are kept to two decimals in the cache key: 1, 1.25, 1.5, 2 ...
quint64 cacheKey(int card, int mode, qreal ratio)
{
    const auto r = static_cast<quint64>(std::lround(ratio * 100.0));
    return (r << 32) | (static_cast<quint64>(mode & 0xFF) << 8) | static_cast<quint64>(card & 0xFF);
}

// Mode 1 is the mode of the images 52 to 68; a face asked for in mode 1 shows its face and
// an image 52 to 68 asked for in mode 0 or 2 shows that image, so every call draws something.
int effectiveMode(int card, int mode)
{
    if (card >= Cards::kFaces)
        return Cards::kModeBack;
    return mode == Cards::kModeHighlight ? Cards::kModeHighlight : Cards::kModeFace;
}

// The painter draws straight on a picture in memory, one to one, with nothing that changes
// how a copy lands (no clip, no opacity, plain source over): the card can be put into its
// pixels without the painter.
QImage* plainPicture(QPainter& p)
{
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || !p.paintEngine()
        || p.paintEngine()->type() != QPaintEngine::Raster || p.hasClipping()
        || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0)
        return nullptr;
    auto* picture = static_cast<QImage*>(device);
    return Pixels::takesCopies(*picture) ? picture : nullptr;
}
} // namespace

std::int32_t VectorCardLibrary::init(std::int32_t& width, std::int32_t& height)
{
    width = Cards::kWidth;
    height = Cards::kHeight;
    ++m_initCount;
    // What the drawings share is made as the first card that needs it is drawn, or by
    // prepare() at a quiet moment.
    m_initialised = true;
    return 1;
}

void VectorCardLibrary::prepare()
{
    CardArt::prepare();
}

const VectorCardLibrary::Entry* VectorCardLibrary::entry(int card, int mode, qreal ratio)
{
    if (card < 0 || card >= Cards::kImages)
        return nullptr;
    if (!(ratio > 0))
        ratio = 1;
    mode = effectiveMode(card, mode);
    const quint64 key = cacheKey(card, mode, ratio);
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return &*it;

    Entry e;
    e.image = CardArt::render(card, mode, ratio);
    const QImage& img = std::as_const(e.image);
    const int w = img.width(), h = img.height();
    // A view of the same pixels at ratio 1: setting the ratio on a copy of the image would copy
    // every pixel and keep each card twice.
    e.pixels = QImage(img.constBits(), w, h, img.bytesPerLine(), img.format());
    // Between the rounded corners a card is opaque: those rows can be copied as they are
    // instead of being blended (the empty card place 68 is clear inside and is blended).
    auto opaqueRow = [&](int y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        return std::all_of(line, line + w, [](QRgb px) { return qAlpha(px) == 255; });
    };
    int top = 0;
    while (top < h && !opaqueRow(top))
        ++top;
    int bottom = 0;
    while (bottom < h - top && !opaqueRow(h - 1 - bottom))
        ++bottom;
    const int edge = std::max(top, bottom);
    bool opaque = edge < h / 2;
    for (int y = edge; opaque && y < h - edge; ++y)
        opaque = opaqueRow(y);
    if (opaque) {
        e.edge = edge;
        e.core = QImage(img.constScanLine(edge), w, h - 2 * edge, img.bytesPerLine(), QImage::Format_RGB32);
        // The corners' widest clear run from either side, over the corner rows.
        int inset = 0;
        const auto runs = [&](int y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            int left = 0;
            while (left < w && qAlpha(line[left]) != 255)
                ++left;
            int right = 0;
            while (right < w && qAlpha(line[w - 1 - right]) != 255)
                ++right;
            inset = std::max({inset, left, right});
        };
        for (int y = 0; y < edge; ++y) {
            runs(y);
            runs(h - 1 - y);
        }
        // Between the runs the corner rows must be opaque too; where they are not, nothing of
        // them is taken as opaque.
        const auto innerOpaque = [&](int y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            return std::all_of(line + inset, line + std::max(w - inset, inset), [](QRgb px) { return qAlpha(px) == 255; });
        };
        for (int y = 0; y < edge && inset < w; ++y)
            if (!innerOpaque(y) || !innerOpaque(h - 1 - y))
                inset = w;
        e.inset = inset;
    }
    return &*m_cache.insert(key, std::move(e));
}

const QImage& VectorCardLibrary::image(int card, int mode, qreal ratio)
{
    static const QImage none;
    const Entry* e = entry(card, mode, ratio);
    return e ? e->image : none;
}

Cards::Opaque VectorCardLibrary::opaque(int card, int mode, qreal ratio)
{
    const Entry* e = entry(card, mode, ratio);
    if (!e || e->core.isNull() || 2 * e->inset >= e->pixels.width())
        return {};
    return {e->edge, e->inset};
}

std::int32_t VectorCardLibrary::draw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card,
                                     std::int32_t mode, std::int32_t /*colour*/)
{
    if (!hdc || !hdc->isActive())
        return 0;
    // Render at the ratio of the surface drawn on, so the copy below is one to one.
    const qreal ratio = hdc->device() ? hdc->device()->devicePixelRatio() : 1.0;
    const Entry* e = entry(card, mode, ratio);
    if (!e)
        return 0;
    const QTransform toDevice = hdc->deviceTransform();
    if (toDevice.type() > QTransform::TxScale || !qFuzzyCompare(toDevice.m11(), ratio)
        || !qFuzzyCompare(toDevice.m22(), ratio)) {
        // A turned or scaled painter: let it transform the card.
        hdc->drawImage(QPointF(x, y), e->image);
        return 1;
    }
    // Put the card on whole device pixels and copy it there pixel for pixel: at ratio 1.5
    // an odd x lies between two device pixels. A device pixel belongs to the logical pixel
    // its top-left corner lies in (the surfaces map the pointer the same way), so the card
    // starts on the first device pixel of its logical pixel, and every device pixel it covers
    // belongs to one of its own logical pixels.
    const QPointF d = toDevice.map(QPointF(x, y));
    const QPoint target(qCeil(d.x() - kSlack), qCeil(d.y() - kSlack));
    QImage* picture = e->pixels.format() == QImage::Format_ARGB32_Premultiplied ? plainPicture(*hdc) : nullptr;
    if (picture) {
        // On a picture the device pixels are the picture's own: no offset to allow for.
        putOnto(*picture, target, *e);
        return 1;
    }
    const QTransform saved = hdc->worldTransform();
    hdc->setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // The device transform may hold more than the painter's own transform: a painter on a
    // child widget is redirected into its window's backing store, offset by the widget's
    // place there. That offset applies to what is drawn next as well, so the copy is placed
    // relative to where this transform puts device pixel (0, 0), not at the absolute target.
    const QPointF origin = hdc->deviceTransform().map(QPointF(0, 0));
    const QPoint at = target - QPoint(qFloor(origin.x() + 0.5), qFloor(origin.y() + 0.5));
    if (e->core.isNull()) {
        hdc->drawImage(at, e->pixels);
    } else {
        const int w = e->pixels.width(), h = e->pixels.height();
        hdc->drawImage(at, e->pixels, QRect(0, 0, w, e->edge));
        hdc->drawImage(at + QPoint(0, e->edge), e->core);
        hdc->drawImage(at + QPoint(0, h - e->edge), e->pixels, QRect(0, h - e->edge, w, e->edge));
    }
    hdc->setWorldTransform(saved);
    return 1;
}

void VectorCardLibrary::putOnto(QImage& picture, QPoint at, const Entry& e)
{
    const QImage& card = e.pixels;
    const int w = card.width(), h = card.height();
    // What of the card lies on the picture.
    const int left = std::max(0, -at.x()), right = std::min(w, picture.width() - at.x());
    const int top = std::max(0, -at.y()), bottom = std::min(h, picture.height() - at.y());
    if (left >= right || top >= bottom)
        return;
    // Rows between the corners are opaque, and so are the corner rows' columns between the
    // insets: those are copied; the rest is blended.
    const int coreTop = e.core.isNull() ? h : e.edge, coreBottom = e.core.isNull() ? h : h - e.edge;
    const int inner = e.core.isNull() ? w : e.inset;
    const int innerLeft = std::clamp(inner, left, right), innerRight = std::clamp(w - inner, innerLeft, right);
    uchar* const bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        auto* dst = reinterpret_cast<quint32*>(bits + stride * (at.y() + y)) + at.x();
        const auto* src = reinterpret_cast<const quint32*>(card.constScanLine(y));
        if (y >= coreTop && y < coreBottom) {
            std::memcpy(dst + left, src + left, sizeof(quint32) * static_cast<std::size_t>(right - left));
            continue;
        }
        Pixels::blendRow(dst + left, src + left, innerLeft - left);
        std::memcpy(dst + innerLeft, src + innerLeft, sizeof(quint32) * static_cast<std::size_t>(innerRight - innerLeft));
        Pixels::blendRow(dst + innerRight, src + innerRight, right - innerRight);
    }
}

void VectorCardLibrary::releaseImages()
{
    m_cache.clear();
    m_cache.squeeze();
}

std::int32_t VectorCardLibrary::term()
{
    releaseImages();
    m_initialised = false;
    return 1;
}

VectorCardLibrary& builtInCardLibrary()
{
    static VectorCardLibrary library;
    return library;
}

CardLibrary& cardLibrary()
{
    return g_override ? *g_override : builtInCardLibrary();
}

CardLibrary* setCardLibrary(CardLibrary* library)
{
    CardLibrary* previous = g_override;
    g_override = library;
    return previous;
}

std::int32_t cdtInit(std::int32_t& width, std::int32_t& height)
{
    return cardLibrary().init(width, height);
}

std::int32_t cdtDraw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card, std::int32_t mode,
                     std::int32_t colour)
{
    return cardLibrary().draw(hdc, x, y, card, mode, colour);
}

std::int32_t cdtTerm()
{
    return cardLibrary().term();
}
