#include "poker/pokeraccess.h"

#include "app/cardnames.h"
#include "cards/cards.h"
#include "frames/announcer.h"
#include "frames/cardplace.h"
#include "frames/surface.h"
#include "poker/pokertable.h"

#include <QStringList>

PokerAccess::PokerAccess(Surface* surface, int clientWidth, QWidget* first, QWidget* last, std::function<void(int)> hold)
    : m_surface(surface)
{
    // Each widget shown on its own makes Qt ask the window system where the pointer is (to find
    // the widget under it): a round trip for each card that lands. Inside a row that is shown
    // once the deal is over, the five places cost one.
    m_hand = new QWidget(surface);
    m_hand->setObjectName(QStringLiteral("hand"));
    m_hand->setGeometry(0, PokerTable::kHandTop, clientWidth, Cards::kHeight);
    m_hand->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hand->setUpdatesEnabled(false); // it draws nothing
    QList<CardPlace*> hand;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        auto* place = new CardPlace(QAccessible::CheckBox, m_hand);
        place->setObjectName(QStringLiteral("slot(%1)").arg(i));
        place->setGeometry(PokerTable::slotLeft(i), 0, Cards::kWidth, Cards::kHeight);
        place->hide();
        // Space holds the card as a click on it does.
        QObject::connect(place, &CardPlace::activated, surface, [hold, i] { hold(i); });
        m_slot[i] = place;
        hand << place;
    }
    CardPlace::linkArrows(hand);
    // The piles at their widest: the deck's 52 cards from the left edge, as many from the right.
    m_deck = new CardPlace(QAccessible::StaticText, surface);
    m_deck->setObjectName(QStringLiteral("deckPile"));
    m_deck->setGeometry(PokerTable::deckPlace());
    m_deck->hide();
    m_discard = new CardPlace(QAccessible::StaticText, surface);
    m_discard->setObjectName(QStringLiteral("discardPile"));
    m_discard->setGeometry(PokerTable::discardPlace(clientWidth));
    m_discard->hide();
    m_announcer = new Announcer(surface);
    m_announcer->setObjectName(QStringLiteral("announcer"));

    QWidget::setTabOrder(first, m_slot[1]);
    for (int i = 1; i < PokerRules::kSlots; ++i)
        QWidget::setTabOrder(m_slot[i], m_slot[i + 1]);
    QWidget::setTabOrder(m_slot[PokerRules::kSlots], last);
}

void PokerAccess::describePlaces(const PokerRules& rules, bool playing, bool holding, bool dealing)
{
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        CardPlace* place = m_slot[i];
        const std::int16_t card = rules.intHand[i];
        const bool held = rules.blnHeld[i] == kTrue;
        if (card != PokerRules::kEmpty) {
            const QString name = CardNames::name(card);
            // A mark set or taken off while the cards can be held is said at once, however
            // it came (Space, the keys 1 to 5, a click).
            const bool toggled = place->accessibleName() == name && place->isChecked() != held && holding;
            place->setName(name);
            place->setChecked(held);
            place->setDescription(held ? tr("held") : QString());
            if (toggled)
                m_announcer->announce(held ? tr("%1 held").arg(name) : tr("%1 not held").arg(name));
        }
        place->setEnabled(holding);
        place->setVisible(playing && card != PokerRules::kEmpty);
    }
    m_hand->setVisible(playing && !dealing);
    const auto cards = [](int n) { return n == 1 ? tr("1 card") : tr("%1 cards").arg(n); };
    m_deck->setName(tr("Deck, %1").arg(cards(rules.CardsInDeck())));
    m_discard->setName(tr("Discard, %1").arg(cards(rules.CardsInDiscard())));
    m_deck->setVisible(playing);
    m_discard->setVisible(playing);
}

void PokerAccess::describeTable(const PokerRules& rules, bool holding, bool dealing)
{
    describePlaces(rules, true, holding, dealing);
    QStringList hand;
    for (int i = 1; i <= PokerRules::kSlots; ++i) {
        const std::int16_t card = rules.intHand[i];
        if (card == PokerRules::kEmpty)
            continue;
        hand << CardNames::name(card) + (rules.blnHeld[i] == kTrue ? tr(", held") : QString());
    }
    QString text = hand.join(QStringLiteral("; "));
    if (!text.isEmpty())
        text += QStringLiteral(". ");
    text += tr("Deck %1, Discard %2").arg(rules.CardsInDeck()).arg(rules.CardsInDiscard());
    m_surface->setAccessibleDescription(text);
}

QString PokerAccess::handText(const PokerRules& rules)
{
    QStringList cards;
    for (int i = 1; i <= PokerRules::kSlots; ++i)
        if (rules.intHand[i] != PokerRules::kEmpty)
            cards << CardNames::name(rules.intHand[i]);
    return cards.join(QStringLiteral(", "));
}

void PokerAccess::announceHand(const PokerRules& rules)
{
    m_announcer->announce(handText(rules));
}

void PokerAccess::announceNewGame(const QString& bankroll)
{
    m_announcer->announce(tr("New game. Bankroll %1").arg(bankroll));
}

void PokerAccess::announceShuffled(const PokerRules& rules)
{
    m_announcer->announce(tr("Deck shuffled: %1 cards").arg(rules.CardsInDeck()));
}

void PokerAccess::announceResult(const PokerRules& rules, QString line, const QString& bankroll)
{
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    m_announcer->announce(tr("%1. %2. Bankroll %3").arg(handText(rules), line.simplified(), bankroll));
}
