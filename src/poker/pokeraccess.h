#pragma once
#include "poker/poker_rules.h"

#include <QCoreApplication>
#include <QString>
#include <array>
#include <functional>

class Announcer;
class CardPlace;
class Surface;
class QWidget;

// The keyboard's and screen readers' side of the Poker table: a place for each hand slot (a
// check box, checked while its card is held) and one for each pile, the table's description,
// and what is said when a deal or a redraw is done or a card is held.
class PokerAccess {
    Q_DECLARE_TR_FUNCTIONS(FrmPoker)
public:
    // Builds the places on the surface (its widgets, owned by it). A slot's place activated
    // (Space) calls hold with the slot. The Tab order: `first`, the five cards, `last`.
    PokerAccess(Surface* surface, int clientWidth, QWidget* first, QWidget* last, std::function<void(int)> hold);

    /* 1 <= slot <= 5 */
    CardPlace* slot(int slot) const { return m_slot[slot]; }
    // Names and shows the places as the table stands; while the cards can be held
    // (`holding`), a mark set or taken off is said at once. Outside that time the slots are
    // unavailable (disabled, not checkable) and the keyboard passes them by. While a deal or a
    // redraw is under way (`dealing`) the hand's places are out of reach; they come back, as
    // the hand then stands, when it is over.
    void describePlaces(const PokerRules& rules, bool playing, bool holding, bool dealing);
    // describePlaces, and the surface's description: each card, held or not, and the piles.
    void describeTable(const PokerRules& rules, bool holding, bool dealing);
    // The hand just dealt, said.
    void announceHand(const PokerRules& rules);
    // A new game's opening bankroll, said.
    void announceNewGame(const QString& bankroll);
    // What Shuffle did: the deck's count, said.
    void announceShuffled(const PokerRules& rules);
    // The hand after the redraw, its result line and the bankroll, said.
    void announceResult(const PokerRules& rules, QString line, const QString& bankroll);

private:
    // The cards of the hand, by name, from the left.
    static QString handText(const PokerRules& rules);
    Surface* m_surface;
    // The row that holds the slots' places: hidden while the cards move, so that a place shown
    // as its card lands is shown with the row at the end, not on its own.
    QWidget* m_hand = nullptr;
    std::array<CardPlace*, PokerRules::kSlots + 1> m_slot{}; // 1 to 5
    CardPlace* m_deck = nullptr;
    CardPlace* m_discard = nullptr;
    Announcer* m_announcer = nullptr;
};
