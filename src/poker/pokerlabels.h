#pragma once
#include "poker/poker_rules.h"

#include <QCoreApplication>
#include <cstdint>
#include <limits>

class Label;
class Surface;

// The Poker table's labels, at their design places: the bankroll, the deck's and the discard
// pile's counts, the hands dealt, the result line and the hint. Each count's caption is set
// only when its value changed since it was last set (a caption set again is laid out again).
class PokerLabels {
    Q_DECLARE_TR_FUNCTIONS(FrmPoker)
public:
    // Made on the surface (its widgets, owned by it) with their design texts.
    explicit PokerLabels(Surface* surface);

    Label* const lblHands;
    Label* const lblHand;
    Label* const Label2;
    Label* const Label1;
    Label* const lblMessage;
    Label* const lblScore;

    // The bankroll, as currency.
    void showScore(const PokerRules& rules);
    void showHandsDealt(const PokerRules& rules);
    // The counts above the piles; the discard count moved left where it would run past the
    // right edge of a client area `width` wide.
    void showPiles(const PokerRules& rules, int width);
    // Every count set again at the next show, whatever it read.
    void forget() { m_captions = Captions{}; }
    // The labels a table without a game hides.
    void hideTable();

private:
    struct Captions {
        static constexpr std::int64_t kUnknown = std::numeric_limits<std::int64_t>::min();
        std::int64_t money = kUnknown;
        std::int64_t deck = kUnknown;
        std::int64_t discard = kUnknown;
        std::int64_t hands = kUnknown;
    };
    Captions m_captions;
};
