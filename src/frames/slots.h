#pragma once
#include "app/mainmod.h"

#include <QPoint>
#include <QRect>

// The game slots of the selection window, described once: two rows of three, each slot a
// card's place, with its label below it. The card a game shows, the label under it and the
// band where the pointer is over the slot all come from here. Client pixels.
namespace SelectionSlots {

inline constexpr int kSlots = MainMod::kSlots;
inline constexpr int kColumns = 3;
inline constexpr int kColumnLeft[kColumns + 1] = {0, 120, 265, 415}; // columns 1 to 3
// The second row has no cards; its band is a card's height too, from 245 to 341, which keeps
// it clear of the first row and ends above the hidden labels of slots 4 to 6 (y 357).
inline constexpr int kRowTop[3] = {0, 56, 245}; // rows 1 and 2

/* 1 <= slot <= 6: its column, 1 to 3, and its row, 1 or 2 */
constexpr int columnOf(int slot) { return (slot - 1) % kColumns + 1; }
constexpr int rowOf(int slot) { return (slot - 1) / kColumns + 1; }

/* 1 <= slot <= 6: the top-left corner of the card that stands for its game */
QPoint cardAt(int slot);
/* 1 <= slot <= 6: where the pointer is over the slot: the card's place, its right and bottom
   edges included (a card's width and height past its top-left corner) */
QRect band(int slot);
/* 1 <= slot <= 6: the place of the label under the slot */
QRect labelAt(int slot);
/* the slot 1 to 6 under (x, y), or 0 for none */
int slotAt(int x, int y);

} // namespace SelectionSlots
