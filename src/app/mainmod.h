#pragma once
#include "app/flags.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// The state every window shares. It exists once per process, is zero and empty at start
// and is filled by InitGlobals.
namespace MainMod {

inline constexpr int kSlots = 6;           // game slots 1 to 6
inline constexpr std::int16_t kPoker = 1;
inline constexpr std::int16_t kSolitaire = 2;
inline constexpr std::int16_t kNoGame = 7; // what InitGlobals leaves in intCurGame
inline constexpr std::int16_t kDefaultBack = 54;
inline constexpr std::int16_t kFirstBack = 53;
inline constexpr std::int16_t kLastBack = 65;

extern std::int16_t intCurGame;
extern std::int32_t lngCardWidth;
extern std::int32_t lngCardHeight;
extern std::array<QString, kSlots + 1> strHowToPlay; // indices 1 to 6; 0 unused
extern std::array<QString, kSlots + 1> strGameName;  // indices 1 to 6; 0 unused
extern Flag blnAnimate;
extern std::int16_t intCardBack;

// InitGlobals, which starts the card library, is declared with the windows: app/startup.h.

// A game's own texts, as its row in the table of games gives them.
struct GameTexts {
    std::int16_t slot = 0; // 1 to 6
    QString name;
    QString howToPlay;
};

// The texts FillTexts gives the slots that have a game; set by the table of games. A slot
// without one is named by its number.
void SetGameTexts(QList<GameTexts> games);

// The rules text of a game that has none of its own: "This is how to play" and its name.
QString HowToPlayText(const QString& name);

// Fills the name and rules text of every slot (InitGlobals' last step): strGameName and
// strHowToPlay show what the table of games says, they hold no texts of their own.
void FillTexts();

/* 0 <= card <= 51: suit = card mod 4, face value = card / 4 (0 the ace, 12 the king) */
inline void SplitCard(std::int16_t card, std::int16_t& suit, std::int16_t& value)
{
    // Inline: the hand evaluation calls it five times a hand.
    suit = static_cast<std::int16_t>(card % 4);
    value = static_cast<std::int16_t>(card / 4);
}

// Clears the shared state to its process-start values (zero and empty); for tests.
void ResetForTests();

} // namespace MainMod
