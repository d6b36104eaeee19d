#include "cards/cards.h"
#include "app/mainmod.h"
#include "app/startup.h"
#include "app/random.h"
#include "app/settings.h"

namespace MainMod {

void InitGlobals()
{
    cdtInit(lngCardWidth, lngCardHeight);
    intCurGame = kNoGame;
    randomSource().seedFromClock();
    blnAnimate = kTrue;
    intCardBack = kDefaultBack;
    FillTexts();
    // An Options dialog left open shows the options as they now stand.
    if (Settings* settings = Settings::current())
        settings->announce();
}

} // namespace MainMod
