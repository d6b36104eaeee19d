#pragma once
#include <QString>

// What a card number shows, in words: "Ace of Spades", "Ten of Hearts", "Card back 54".
namespace CardNames {
/* 0 <= card <= 68 */
QString name(int card);
/* 53 <= design <= 65: what the back shows, in words ("Red medallion"); empty for any other number */
QString backDesign(int design);
} // namespace CardNames
