#include "app/mainmod.h"

namespace MainMod {

std::int16_t intCurGame = 0;
std::int32_t lngCardWidth = 0;
std::int32_t lngCardHeight = 0;
std::array<QString, kSlots + 1> strHowToPlay;
std::array<QString, kSlots + 1> strGameName;
Flag blnAnimate = kFalse;
std::int16_t intCardBack = 0;

void FillTexts()
{
    static const char* const names[kSlots + 1] = {
        "", "Poker", "Solitaire", "Game 3", "Game 4", "Game 5", "Game 6"};
    for (int i = 1; i <= kSlots; ++i)
        strGameName[i] = QString::fromLatin1(names[i]);
    for (int i = 1; i <= kSlots; ++i)
        strHowToPlay[i] = QStringLiteral("This is how to play ") + QString::fromLatin1(names[i]);
}

void ResetForTests()
{
    intCurGame = 0;
    lngCardWidth = 0;
    lngCardHeight = 0;
    strHowToPlay.fill(QString());
    strGameName.fill(QString());
    blnAnimate = kFalse;
    intCardBack = 0;
}

} // namespace MainMod
