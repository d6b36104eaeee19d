#pragma once
#include "poker/poker_rules.h"

#include <QImage>
#include <QVarLengthArray>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

class QPointF;
class Surface;

// The Poker table as a picture: where the hand, the piles and a card in flight stand, and the
// painting of any part of it from what it shows. A full repaint and a flight frame are one
// code path: a frame paints only the parts where the table changed, in the same way.
class PokerTable {
public:
    // A frame's areas and places: a few rectangles, kept off the heap.
    using Rects = QVarLengthArray<QRect, 8>;

    // All a picture of the table is painted from.
    struct View {
        int width = 0;          // the client area's: the discard pile hangs from its right edge
        std::int16_t back = -1; // the back design of the piles and of the card in flight
        std::array<std::int16_t, PokerRules::kSlots + 1> hand{}; // slots 1 to 5, kEmpty for none
        std::array<bool, PokerRules::kSlots + 1> held{};
        std::int16_t deck = 0;
        std::int16_t discard = 0;
        std::optional<QPoint> flying; // the top-left corner of the back in flight
    };

    static constexpr int kHandTop = 226; // the top edge of the hand row
    static constexpr int kPileStep = 5;  // each later pile card 5 pixels further

    /* 1 <= slot <= 5: the left edge of the slot's card */
    static int slotLeft(int slot);
    /* the slot 1 to 5 whose hold band (its card's place, right and bottom edges included)
       holds pos, or 0 */
    static int holdSlotAt(QPointF pos);
    /* the deck pile at its widest (52 cards from the left edge) */
    static QRect deckPlace();
    /* the discard pile at its widest, on a client area `width` wide */
    static QRect discardPlace(int width);
    /* 1 <= frame <= 5: where the card dealt to the slot stands at the frame, from the top of a
       deck of `deck` cards */
    static QPoint flightAt(int slot, int deck, int frame);

    // The view of the rules' table on a client area `width` wide, with this back design.
    static View viewOf(const PokerRules& rules, int width, std::int16_t back, std::optional<QPoint> flying);

    // Paints the whole view on the surface and shows it.
    void paintAll(Surface& surface, const View& view);
    // Paints the view where it differs from the one last painted on this surface, and shows
    // those parts. False when the surface does not hold that picture (it was made anew, or
    // shows another width or back design, or nothing): paint it all then.
    bool paintChanges(Surface& surface, const View& view);
    // The surface no longer shows a table.
    void forget() { m_shown.reset(); }
    // What was last painted, if the surface still shows it.
    const std::optional<View>& shown() const { return m_shown; }

private:
    // Paints the areas of the picture (device pixels, no two sharing one; the whole picture when
    // `whole`) as a full repaint draws them, lays the back in flight over the picture, and
    // shows them, the places the back left and took.
    void paint(Surface& surface, const View& view, const Rects& areas, bool whole);
    // The back design as the card in flight shows it, at the ratio: drawn once, laid over the
    // picture at every frame.
    const QImage& flyingBack(std::int16_t back, qreal ratio);

    std::optional<View> m_shown;
    int m_generation = -1;
    QImage m_back; // the back in flight, drawn in design m_backDesign at its ratio
    std::int16_t m_backDesign = -1;
};
