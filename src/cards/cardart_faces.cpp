// The 52 faces: corner indices, the pip layouts of the ace to the ten; the courts are drawn
// in cardart_courts.cpp.
#include "cards/cardart.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace CardArt::detail {

namespace {

// The corner index: the rank at the top, its suit's small pip under it; `turn` for the
// opposite corner.
constexpr qreal kIndexX = 7.5;     // the middle of the index column
constexpr qreal kRankTop = 3.0;
constexpr qreal kIndexPip = 8.0;   // the small pip's height
constexpr qreal kIndexPipY = 21.0; // its centre

void drawIndex(QPainter& p, int value, int suit, bool turn, const Grid& grid)
{
    const qreal left = std::round(kIndexX - rankWidth(value) / 2);
    p.fillPath(rankPath(value, QPointF(left, kRankTop), turn, grid), suitInk(suit));
    const QPointF pip(kIndexX, kIndexPipY);
    drawPip(p, suit, turn ? QPointF(2 * kCentreX, 2 * kCentreY) - pip : pip, kIndexPip, turn, grid);
}

// Pip centres of the two to the ten; those below the middle are drawn upside down.
struct Layout {
    int count;
    std::array<QPointF, 10> at;
};

const Layout& layoutOf(int value)
{
    constexpr qreal L = 21.5, C = kCentreX, R = 49.5;
    constexpr qreal T = 17.0, M = kCentreY, B = 79.0;
    // Rows between them on whole pixels, so that the pips' boxes are.
    constexpr qreal r2 = 38.0, r3 = 2 * M - r2;
    static const std::array<Layout, 9> layouts = {{
        {2, {{{C, T}, {C, B}}}},
        {3, {{{C, T}, {C, M}, {C, B}}}},
        {4, {{{L, T}, {R, T}, {L, B}, {R, B}}}},
        {5, {{{L, T}, {R, T}, {C, M}, {L, B}, {R, B}}}},
        {6, {{{L, T}, {R, T}, {L, M}, {R, M}, {L, B}, {R, B}}}},
        {7, {{{L, T}, {R, T}, {C, 32.0}, {L, M}, {R, M}, {L, B}, {R, B}}}},
        {8, {{{L, T}, {R, T}, {C, 32.0}, {L, M}, {R, M}, {C, 64.0}, {L, B}, {R, B}}}},
        {9, {{{L, T}, {R, T}, {L, r2}, {R, r2}, {C, M}, {L, r3}, {R, r3}, {L, B}, {R, B}}}},
        {10, {{{L, T}, {R, T}, {C, 27.0}, {L, r2}, {R, r2}, {L, r3}, {R, r3},
               {C, 69.0}, {L, B}, {R, B}}}},
    }};
    return layouts[static_cast<std::size_t>(value - 1)];
}

constexpr qreal kPip = 16.0; // the pips' height on the two to the ten

void drawPips(QPainter& p, int value, int suit, const Grid& grid)
{
    if (value == 0) {
        // The ace of spades carries the deck's mark: a larger pip.
        drawPip(p, suit, QPointF(kCentreX, kCentreY), suit == Spades ? 38.0 : 30.0, false, grid);
        return;
    }
    const Layout& layout = layoutOf(value);
    for (int i = 0; i < layout.count; ++i) {
        const QPointF c = layout.at[static_cast<std::size_t>(i)];
        drawPip(p, suit, c, kPip, c.y() > kCentreY + 0.1, grid);
    }
}

} // namespace

void paintFace(QPainter& p, int card, const Grid& grid)
{
    const int value = card / 4;
    const int suit = card % 4;
    if (value >= 10)
        paintCourt(p, value, suit, grid);
    else
        drawPips(p, value, suit, grid);
    drawIndex(p, value, suit, false, grid);
    drawIndex(p, value, suit, true, grid);
}

} // namespace CardArt::detail
