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

QString backDesign(int design)
{
    // The colour and the pattern of each design, as the card library draws them.
    static const char* const designs[13] = {
        "Blue lattice",  "Red medallion", "Green stripes",  "Black checks",    "Orange dots",
        "Teal waves",    "Purple scales", "Brown frames",   "Navy stars",      "Sky blue sun",
        "Pink slants",   "Olive honeycomb", "Slate tartan"};
    if (design >= 53 && design <= 65)
        return QString::fromLatin1(designs[design - 53]);
    return QString();
}

} // namespace CardNames
