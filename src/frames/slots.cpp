#include "frames/slots.h"

namespace SelectionSlots {

int slotAt(int x, int y)
{
    int column = 0;
    if (x >= 120 && x <= 191)
        column = 1;
    else if (x >= 265 && x <= 336)
        column = 2;
    else if (x >= 415 && x <= 486)
        column = 3;
    if (column == 0)
        return 0;
    if (y >= kFirstRowTop && y <= kFirstRowBottom)
        return column;
    if (y >= kSecondRowTop && y <= kSecondRowBottom)
        return column + 3;
    return 0;
}

} // namespace SelectionSlots
