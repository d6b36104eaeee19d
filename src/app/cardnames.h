#pragma once
#include <QString>

// What a card number shows, in words: "Ace of Spades", "Ten of Hearts", "Card back 54".
namespace CardNames {
/* 0 <= card <= 68 */
QString name(int card);
} // namespace CardNames
