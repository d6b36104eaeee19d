#include "cards/cards.h"

#include "cards/cardart.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <cmath>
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
