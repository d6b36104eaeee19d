/*
 * Deals by drawing random card numbers until one still marked as in the deck turns up, so those
 * marks must be reset before the first draw.
 */
#include "solitaire/solitaire_rules.h"

#include "app/random.h"

void SolitaireRules::NewGame()
{
    for (int n = 0; n < kCards; ++n) {
        blnInDeck[n] = kTrue;
        blnInDiscard[n] = kFalse;
    }
    for (int c = 1; c <= kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            intTableau[c][r] = kEmpty;
    for (int c = 1; c <= kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            intFaceDown[c][r] = kEmpty;
    for (auto& pile : intFoundation)
        for (int place = 0; place <= 12; ++place)
            pile[place] = kEmpty;

    // At most 27 cards are out when a card is drawn, so the redraw always ends.
    for (int c = 1; c <= kColumns; ++c) {
        for (int k = 1; k <= c; ++k) {
            int n = randomBelow(kCards);
            while (blnInDeck[n] == kFalse)
                n = randomBelow(kCards);
            intTableau[c][k - 1] = static_cast<std::int16_t>(n);
            blnInDeck[n] = kFalse;
            // Just the last card of a column lies face up: column 3 gets 1, 1, 0 in rows 0 to 2.
            intFaceDown[c][k - 1] = k == c ? kFaceUp : kFaceDown;
        }
    }
}

int SolitaireRules::cardsInColumn(int column) const
{
    int rows = 0;
    // The bound is tested first, so a full column of 13 ends the scan without reading row 13.
    while (rows < kRows && intTableau[column][rows] != kEmpty)
        ++rows;
    return rows;
}
