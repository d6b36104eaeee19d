#pragma once

// The game slots of the selection window: two rows of three, bounds inclusive, in client pixels.
namespace SelectionSlots {
inline constexpr int kFirstRowTop = 56;
inline constexpr int kFirstRowBottom = 152;  // a card's height below the top
// The second row has no cards; its band is a card's height too, from 245 to 341, which keeps
// it clear of the first row and ends above the hidden labels of slots 4 to 6 (y 357).
inline constexpr int kSecondRowTop = 245;
inline constexpr int kSecondRowBottom = 341;

/* the slot 1 to 6 under (x, y), or 0 for none */
int slotAt(int x, int y);
} // namespace SelectionSlots
