#pragma once
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <string_view>

// The Poker paytable and the evaluation of a five-card hand against it.
namespace Paytable {

struct Line {
    std::string_view name; // as shown in the result line (in English; the window translates it)
    std::int64_t payout;   // whole currency units, the stake included
};

inline constexpr int kLines = 9;
// In the order the hands are tested: the first that holds decides.
inline constexpr std::array<Line, kLines> kTable{{
    {QT_TRANSLATE_NOOP("Paytable", "Royal Flush"), 100000},
    {QT_TRANSLATE_NOOP("Paytable", "Straight Flush"), 50000},
    {QT_TRANSLATE_NOOP("Paytable", "Four of a Kind"), 15000},
    {QT_TRANSLATE_NOOP("Paytable", "Full House"), 5000},
    {QT_TRANSLATE_NOOP("Paytable", "Flush"), 2000},
    {QT_TRANSLATE_NOOP("Paytable", "Straight"), 750},
    {QT_TRANSLATE_NOOP("Paytable", "Three of a Kind"), 400},
    {QT_TRANSLATE_NOOP("Paytable", "Two Pair"), 90},
    {QT_TRANSLATE_NOOP("Paytable", "Two of a Kind"), 70},
}};
inline constexpr std::string_view kLose = QT_TRANSLATE_NOOP("Paytable", "You Lose");
inline constexpr int kNoHand = -1;

/* cards: five card numbers 0 to 51, any order. Result: the index of the first paytable line
   that holds, or kNoHand. */
int Evaluate(const std::array<std::int16_t, 5>& cards);

// Every one of the 2,598,960 five-card hands evaluated, counted per line; the last entry
// counts the losing hands.
std::array<std::int64_t, kLines + 1> CountAllHands();

} // namespace Paytable
