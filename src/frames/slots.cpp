#include "frames/slots.h"

#include "cards/cards.h"

namespace SelectionSlots {

namespace {
// Each label as it was placed under its card: its left edge from the card's, its top from the
// card's bottom edge, its size. (Slot 4's stands a little apart from the others.)
struct LabelOffset {
    int dx, dy, w, h;
};
constexpr LabelOffset kLabels[kSlots + 1] = {
    {0, 0, 0, 0},
    {16, 16, 28, 13}, {17, 16, 37, 13}, {16, 16, 38, 13},
    {11, 17, 38, 13}, {16, 16, 38, 13}, {16, 16, 38, 13},
};
} // namespace

QPoint cardAt(int slot)
{
    return {kColumnLeft[columnOf(slot)], kRowTop[rowOf(slot)]};
}

QRect band(int slot)
{
    return {cardAt(slot), QSize(Cards::kWidth + 1, Cards::kHeight + 1)};
}

QRect labelAt(int slot)
{
    const QPoint card = cardAt(slot);
    const LabelOffset& l = kLabels[slot];
    return {card.x() + l.dx, card.y() + Cards::kHeight + l.dy, l.w, l.h};
}

int slotAt(int x, int y)
{
    for (int slot = 1; slot <= kSlots; ++slot)
        if (band(slot).contains(x, y))
            return slot;
    return 0;
}

} // namespace SelectionSlots
