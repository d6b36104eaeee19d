#pragma once
#include "app/flags.h"

#include <array>
#include <cstdint>

// The Poker game state and everything that moves a card: New Game, the deal and the redraw,
// Shuffle. The 52 cards live in three places (the deck, the five hand slots, the discard pile);
// the deck and the discard pile are sets, and randomness enters only when a card is drawn.
//
// A deal runs in steps so that a window can show each card's flight: startDeal(), then
// dealUntilFlight() until it returns false, calling landFlight() once each flight has been shown.
// While a card flies it has left the deck and its slot is still empty; it is in no place.
class PokerRules {
public:
    static constexpr int kCards = 52;
    static constexpr int kSlots = 5;
    static constexpr std::int64_t kStartMoney = 500;
    static constexpr std::int64_t kStake = 50;
    static constexpr std::int16_t kEmpty = -1;

    // Before the first New Game every card lies in the deck and the hand is empty.
    PokerRules() { blnInDeck.fill(kTrue); }

    // The bankroll, exact in whole currency units.
    std::int64_t sngMoney = 0;
    std::array<std::int16_t, kSlots + 1> intHand{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}; // slots 1 to 5
    std::array<Flag, kCards> blnInDeck{};
    std::array<Flag, kSlots + 1> blnFill{};   // slots 1 to 5
    std::array<Flag, kCards> blnInDiscard{};
    std::array<Flag, kSlots + 1> blnHeld{};   // slots 1 to 5
    Flag blnFirstDeal = kFalse;
    std::int32_t lngHandsDealt = 0; // never reset

    // Bankroll 500, every card in the deck, an empty hand, the next deal the first. Also clears
    // the hold marks and blnFill and drops a deal under way, so that the next press deals.
    void NewGame();

    /* 0 <= result <= 52 */
    std::int16_t CardsInDeck() const;
    std::int16_t CardsInDiscard() const;

    // Cmd Shuffle's bookkeeping: the whole discard pile goes back into the deck.
    void Shuffle();

    // The deal's bookkeeping before the cards are drawn: fill all five slots, discard the last
    // hand (unless this is the game's first deal), clear the marks, take the stake, count the hand.
    void beginDeal();
    // The redraw's bookkeeping: fill the unheld slots, discard their cards, clear the marks.
    void beginRedraw();

    // Starts drawing into the slots marked in blnFill. Returns true when the deck was short and
    // the discard pile went back into it first.
    bool startDeal();
    // Works through the slots from the next one: draws, fills and clears the marks, until it
    // starts a flight (animate true for a slot to be filled: the card leaves the deck and its slot
    // stays empty) or the deal ends. Returns true while a flight is waiting for landFlight().
    bool dealUntilFlight(bool animate);
    // Puts the card in flight into its slot and finishes that slot.
    void landFlight();
    // Completes the deal at once, without flights.
    void finishDeal();
    // Forgets a deal under way; the card in flight, if any, goes back into the deck.
    void abandonDeal();
    // The whole Deal at once, without flights.
    void Deal();

    bool dealing() const { return m_nextSlot != 0; }
    /* -1 when no card flies */
    std::int16_t cardInFlight() const { return m_inFlight; }
    /* 1 to 5 while a card flies, else 0 */
    int flightSlot() const { return m_inFlight == kEmpty ? 0 : m_nextSlot; }
    /* 1 to 5 while dealing: the slot being dealt or the next one; 6 at the end; 0 when idle */
    int nextSlot() const { return m_nextSlot; }

    /* 1 <= slot <= 5: inverts the slot's hold mark and returns it */
    Flag toggleHold(int slot);

    // What a redraw came to: the paytable line won (Paytable::kNoHand for none) and its payout.
    struct Settlement {
        int line;
        std::int64_t payout;
        bool outOfMoney; // the bankroll no longer covers the stake
    };
    // Scores the full hand and adds the payout to the bankroll. Only with all five slots filled.
    Settlement settle();

    // True when every card is in exactly one place (the card in flight in none).
    bool invariantHolds() const;
    // True when all five slots hold cards.
    bool handFull() const;

private:
    std::int16_t drawCard() const;

    int m_nextSlot = 0;
    std::int16_t m_inFlight = kEmpty;
};

// The position of a card after Num of steps on its way from (FromX, FromY) to (ToX, ToY):
// a straight line, a steps-th of the way per step.
void AniCard(std::int16_t FromX, std::int16_t FromY, std::int16_t ToX, std::int16_t ToY, std::int16_t steps,
             std::int16_t Num, float& NewX, float& NewY);
