#include "app/cardnames.h"

namespace CardNames {

QString name(int card)
{
    // Suits in the art's order: card % 4.
    static const char* const suits[4] = {"Spades", "Hearts", "Diamonds", "Clubs"};
    static const char* const values[13] = {"Ace", "Two",   "Three", "Four", "Five",  "Six", "Seven",
                                           "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    if (card >= 0 && card < 52)
        return QStringLiteral("%1 of %2").arg(QLatin1String(values[card / 4]), QLatin1String(suits[card % 4]));
    if (card >= 53 && card <= 65)
        return QStringLiteral("Card back %1").arg(card);
    if (card == 52 || (card >= 66 && card <= 68))
        return QStringLiteral("Picture card %1").arg(card);
    return QString();
}

} // namespace CardNames
