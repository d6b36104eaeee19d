#include "app/cards.h"

#include "app/cardart.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {
CardLibrary* g_override = nullptr;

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
    if (!m_initialised) {
        CardArt::prepare();
        m_initialised = true;
    }
    return 1;
}

const QImage& VectorCardLibrary::image(int card, int mode, qreal ratio)
{
    static const QImage none;
    if (card < 0 || card >= Cards::kImages)
        return none;
    if (ratio <= 0)
        ratio = 1;
    mode = effectiveMode(card, mode);
    const quint64 key = cacheKey(card, mode, ratio);
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    return *m_cache.insert(key, CardArt::render(card, mode, ratio));
}

std::int32_t VectorCardLibrary::draw(QPainter* hdc, std::int32_t x, std::int32_t y, std::int32_t card,
                                     std::int32_t mode, std::int32_t /*colour*/)
{
    if (!hdc || !hdc->isActive())
        return 0;
    // Render at the ratio of the surface drawn on, so the copy below is one to one.
    const qreal ratio = hdc->device() ? hdc->device()->devicePixelRatio() : 1.0;
    const QImage& img = image(card, mode, ratio);
    if (img.isNull())
        return 0;
    hdc->drawImage(QPoint(x, y), img);
    return 1;
}

std::int32_t VectorCardLibrary::term()
{
    m_cache.clear();
    m_cache.squeeze();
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
