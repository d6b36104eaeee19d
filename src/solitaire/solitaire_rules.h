#pragma once
#include "app/flags.h"

#include <array>
#include <cstdint>

// The state of a Solitaire table and the New Game deal. Plain data with the index ranges the
// window relies on; the entries outside those ranges (column 0) are never used.
class SolitaireRules {
public:
    static constexpr int kCards = 52;     // card numbers 0 to 51
    static constexpr int kColumns = 7;    // tableau columns 1 to 7
    static constexpr int kRows = 13;      // rows 0 to 12 of a column
    static constexpr int kPiles = 4;      // foundation piles 0 to 3
    static constexpr int kPilePlaces = 14; // places 0 to 13 of a pile
    static constexpr int kDealtCards = 28; // 1 + 2 + ... + 7
    static constexpr std::int16_t kEmpty = -1;
    static constexpr std::int16_t kFaceUp = 0;
    static constexpr std::int16_t kFaceDown = 1;

    // Indexed by card number, 0 to 51: True while the card is still in the deck.
    std::array<Flag, kCards> blnInDeck{};
    // Indexed by card number, 0 to 51: cleared by New Game, otherwise unused.
    std::array<Flag, kCards> blnInDiscard{};
    // [column 1..7][row 0..12]: the card in that place, or -1.
    std::array<std::array<std::int16_t, kRows>, kColumns + 1> intTableau{};
    // [column 1..7][row 0..12]: 1 face down, 0 face up, -1 no card; also the card's draw mode.
    std::array<std::array<std::int16_t, kRows>, kColumns + 1> intFaceDown{};
    // [pile 0..3][place 0..13]: New Game empties places 0 to 12; place 13 is left as it is.
    std::array<std::array<std::int16_t, kPilePlaces>, kPiles> intFoundation{};

    // Resets the table and deals the tableau from the program's random source: column 1 to 7,
    // each from the top down; a draw of a card already dealt is thrown away and drawn again.
    void NewGame();

    /* 1 <= column <= 7: number of cards in the column (rows filled from row 0) */
    int cardsInColumn(int column) const;
};
