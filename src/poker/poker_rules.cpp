/*
 * Keeps a poker game's cards, marks and bankroll, and moves them through each deal. A round runs
 * beginDeal or beginRedraw to mark the slots to fill and discard what they held, then startDeal to
 * make sure the deck can serve them, then dealUntilFlight and landFlight in turn until no slot is
 * left. m_nextSlot and m_inFlight carry a paused deal between calls. After a redraw, settle scores
 * the hand and pays.
 */
#include "poker/poker_rules.h"

#include "poker/paytable_rules.h"

#include "app/random.h"

void PokerRules::NewGame()
{
    // Comes first so that no card stays in flight: a later landFlight would put it into the
    // emptied hand although the deck holds it again.
    abandonDeal();
    sngMoney = kStartMoney;
    blnInDeck.fill(kTrue);
    blnInDiscard.fill(kFalse);
    for (int i = 1; i <= kSlots; ++i) {
        intHand[i] = kEmpty;
        // With the hand empty there is nothing to hold or redraw: the next press deals.
        blnHeld[i] = kFalse;
        blnFill[i] = kFalse;
    }
    blnFirstDeal = kTrue;
}

std::int16_t PokerRules::CardsInDeck() const
{
    std::int16_t n = 0;
    for (Flag f : blnInDeck)
        if (f == kTrue)
            ++n;
    return n;
}

std::int16_t PokerRules::CardsInDiscard() const
{
    std::int16_t n = 0;
    for (Flag f : blnInDiscard)
        if (f == kTrue)
            ++n;
    return n;
}

void PokerRules::Shuffle()
{
    for (int c = 0; c < kCards; ++c) {
        if (blnInDiscard[c] == kTrue) {
            blnInDeck[c] = kTrue;
            blnInDiscard[c] = kFalse;
        }
    }
}

void PokerRules::beginDeal()
{
    for (int i = 1; i <= kSlots; ++i)
        blnFill[i] = kTrue;
    if (blnFirstDeal == kTrue) {
        blnFirstDeal = kFalse;
    } else {
        for (int i = 1; i <= kSlots; ++i) {
            // A slot can be empty only if a deal was cut short; nothing to discard then.
            if (intHand[i] != kEmpty)
                blnInDiscard[intHand[i]] = kTrue;
            intHand[i] = kEmpty;
        }
    }
    for (int i = 1; i <= kSlots; ++i)
        blnHeld[i] = kFalse;
    sngMoney -= kStake;
    ++lngHandsDealt;
}

void PokerRules::beginRedraw()
{
    // The fill marks come from the hold marks, so the hold marks are cleared only after both loops
    // have read them.
    for (int i = 1; i <= kSlots; ++i)
        blnFill[i] = notFlag(blnHeld[i]);
    for (int i = 1; i <= kSlots; ++i) {
        if (blnHeld[i] != kTrue) {
            if (intHand[i] != kEmpty)
                blnInDiscard[intHand[i]] = kTrue;
            intHand[i] = kEmpty;
        }
    }
    for (int i = 1; i <= kSlots; ++i)
        blnHeld[i] = kFalse;
}

bool PokerRules::startDeal()
{
    int toFill = 0;
    for (int i = 1; i <= kSlots; ++i)
        if (blnFill[i] == kTrue)
            ++toFill;
    m_nextSlot = 1;
    m_inFlight = kEmpty;
    // Ten full deals without a redraw leave 2 of 52 cards, fewer than the 5 to fill, so the
    // discards return before the eleventh. In a redraw these include the cards just discarded,
    // which can then be drawn again.
    if (CardsInDeck() < toFill) {
        Shuffle();
        return true;
    }
    return false;
}

std::int16_t PokerRules::drawCard() const
{
    // Rejection keeps every card still in the deck equally likely.
    for (;;) {
        // Needs at least one card in the deck, or the loop never ends; startDeal sees to that
        // beforehand.
        const auto c = static_cast<std::int16_t>(randomBelow(kCards));
        if (blnInDeck[c] == kTrue)
            return c;
    }
}

bool PokerRules::dealUntilFlight(bool animate)
{
    // A repeated call during a flight draws no second card.
    if (m_inFlight != kEmpty)
        return true;
    while (m_nextSlot >= 1 && m_nextSlot <= kSlots) {
        const int i = m_nextSlot;
        if (blnFill[i] == kTrue) {
            const std::int16_t c = drawCard();
            if (animate) {
                intHand[i] = kEmpty;
                blnInDeck[c] = kFalse;
                m_inFlight = c;
                // m_nextSlot stays on this slot, which is how landFlight knows where the card
                // belongs.
                return true;
            }
            intHand[i] = c;
            blnInDeck[c] = kFalse;
        }
        blnHeld[i] = kFalse;
        ++m_nextSlot;
    }
    // After the fifth landing m_nextSlot is 6 and dealing() still true; only this pass past the
    // last slot ends the deal.
    m_nextSlot = 0;
    return false;
}

void PokerRules::landFlight()
{
    if (m_inFlight == kEmpty)
        return;
    const int i = m_nextSlot;
    intHand[i] = m_inFlight;
    m_inFlight = kEmpty;
    blnHeld[i] = kFalse;
    ++m_nextSlot;
}

void PokerRules::finishDeal()
{
    // The waiting card must land first, since dealUntilFlight returns at once while one flies.
    landFlight();
    if (dealing())
        dealUntilFlight(false);
}

void PokerRules::abandonDeal()
{
    if (m_inFlight != kEmpty)
        blnInDeck[m_inFlight] = kTrue;
    m_inFlight = kEmpty;
    m_nextSlot = 0;
}

void PokerRules::Deal()
{
    startDeal();
    dealUntilFlight(false);
}

bool PokerRules::invariantHolds() const
{
    std::array<int, kCards> places{};
    for (int c = 0; c < kCards; ++c) {
        if (blnInDeck[c] == kTrue)
            ++places[c];
        if (blnInDiscard[c] == kTrue)
            ++places[c];
    }
    for (int i = 1; i <= kSlots; ++i) {
        const std::int16_t c = intHand[i];
        if (c == kEmpty)
            continue;
        if (c < 0 || c >= kCards)
            return false;
        ++places[c];
    }
    for (int c = 0; c < kCards; ++c) {
        // With no flight m_inFlight is -1 and matches no card, so each must be found exactly once.
        const int expected = c == m_inFlight ? 0 : 1;
        if (places[c] != expected)
            return false;
    }
    return true;
}

bool PokerRules::handFull() const
{
    for (int i = 1; i <= kSlots; ++i)
        if (intHand[i] == kEmpty)
            return false;
    return true;
}

void AniCard(std::int16_t FromX, std::int16_t FromY, std::int16_t ToX, std::int16_t ToY, std::int16_t steps,
             std::int16_t Num, float& NewX, float& NewY)
{
    const auto dx = static_cast<std::int16_t>(ToX - FromX);
    const auto dy = static_cast<std::int16_t>(ToY - FromY);
    // Divided as doubles, since whole numbers would give 0 until the last step. From 10 to 60 in 5
    // steps, step 2 gives 0.4 and so 30.
    const double fraction = static_cast<double>(Num) / static_cast<double>(steps);
    NewX = static_cast<float>(FromX + dx * fraction);
    NewY = static_cast<float>(FromY + dy * fraction);
}

Flag PokerRules::toggleHold(int slot)
{
    blnHeld[slot] = notFlag(blnHeld[slot]);
    return blnHeld[slot];
}

PokerRules::Settlement PokerRules::settle()
{
    std::array<std::int16_t, kSlots> cards{};
    for (int i = 1; i <= kSlots; ++i)
        cards[i - 1] = intHand[i];
    const int line = Paytable::Evaluate(cards);
    // kNoHand is -1 and must not reach the table as an index.
    const std::int64_t payout = line == Paytable::kNoHand ? 0 : Paytable::kTable[line].payout;
    sngMoney += payout;
    // Judged after the payout: a bankroll of 0 that wins 70 can still cover the stake of 50.
    return {line, payout, sngMoney < kStake};
}
