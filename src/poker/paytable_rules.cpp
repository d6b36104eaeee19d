#include "poker/paytable_rules.h"

#include "app/mainmod.h"

namespace Paytable {

namespace {
constexpr std::int16_t kAceLow = 0;  // the ace as SplitCard gives it
constexpr std::int16_t kAceHigh = 13; // the ace as the evaluation counts it
constexpr std::int16_t kTen = 9;
enum : int { RoyalFlush, StraightFlush, FourOfAKind, FullHouse, Flush, Straight, ThreeOfAKind, TwoPair, OnePair };
} // namespace

int Evaluate(const std::array<std::int16_t, 5>& cards)
{
    std::array<std::int16_t, 5> intSuit{};
    std::array<std::int16_t, 5> intValue{};
    std::array<std::int16_t, kAceHigh + 1> intValueCount{}; // values 1 to 13
    std::int16_t intLow = kAceHigh;
    std::int16_t intHigh = 1;

    // Card pass: suits, values with the ace on top, how often each value occurs.
    for (int i = 0; i < 5; ++i) {
        std::int16_t face = 0;
        MainMod::SplitCard(cards[i], intSuit[i], face);
        intValue[i] = face == kAceLow ? kAceHigh : face;
        ++intValueCount[intValue[i]];
        if (intValue[i] < intLow)
            intLow = intValue[i];
        if (intValue[i] > intHigh)
            intHigh = intValue[i];
    }

    const bool flush = intSuit[0] == intSuit[1] && intSuit[0] == intSuit[2] && intSuit[0] == intSuit[3]
                       && intSuit[0] == intSuit[4];

    // What the counts say, read through the five cards' own values: a value with two cards is
    // seen twice, so the cards in pairs are twice the pairs.
    int cardsInPairs = 0;
    bool three = false;
    bool four = false;
    bool repeated = false;
    for (int i = 0; i < 5; ++i) {
        const std::int16_t n = intValueCount[intValue[i]];
        repeated = repeated || n > 1;
        cardsInPairs += n == 2;
        three = three || n == 3;
        four = four || n == 4;
    }
    const int pairs = cardsInPairs / 2;

    // The ace counts below the two only in ace, two, three, four, five; a run never wraps.
    const bool wheel = intValueCount[kAceHigh] == 1 && intValueCount[1] == 1 && intValueCount[2] == 1
                       && intValueCount[3] == 1 && intValueCount[4] == 1;
    const bool straight = !repeated && (intHigh - intLow == 4 || wheel);

    if (straight && flush && intLow == kTen && intHigh == kAceHigh)
        return RoyalFlush;
    if (straight && flush)
        return StraightFlush;
    if (four)
        return FourOfAKind;
    if (three && pairs == 1)
        return FullHouse;
    if (flush)
        return Flush;
    if (straight)
        return Straight;
    if (three)
        return ThreeOfAKind;
    if (pairs == 2)
        return TwoPair;
    if (pairs == 1)
        return OnePair;
    return kNoHand;
}

std::array<std::int64_t, kLines + 1> CountAllHands()
{
    std::array<std::int64_t, kLines + 1> counts{};
    for (std::int16_t a = 0; a < 52; ++a)
        for (std::int16_t b = std::int16_t(a + 1); b < 52; ++b)
            for (std::int16_t c = std::int16_t(b + 1); c < 52; ++c)
                for (std::int16_t d = std::int16_t(c + 1); d < 52; ++d)
                    for (std::int16_t e = std::int16_t(d + 1); e < 52; ++e) {
                        const int line = Evaluate({a, b, c, d, e});
                        ++counts[line == kNoHand ? kLines : line];
                    }
    return counts;
}

} // namespace Paytable
