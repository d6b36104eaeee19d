#include "app/cards.h"
#include "app/mainmod.h"
#include "app/random.h"

namespace MainMod {

void InitGlobals()
{
    cdtInit(lngCardWidth, lngCardHeight);
    intCurGame = kNoGame;
    randomSource().seedFromClock();
    blnAnimate = kTrue;
    intCardBack = kDefaultBack;
    FillTexts();
}

} // namespace MainMod
