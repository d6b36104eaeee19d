#include "app/settings.h"

#include "app/mainmod.h"

namespace {
Settings* g_current = nullptr;
}

Settings::Settings() : m_cardBack(MainMod::intCardBack), m_animate(MainMod::blnAnimate)
{
    g_current = this;
}

Settings::~Settings()
{
    if (g_current == this)
        g_current = nullptr;
}

Settings* Settings::current()
{
    return g_current;
}

void Settings::setCardBack(std::int16_t back)
{
    MainMod::intCardBack = back;
    announce();
}

void Settings::setAnimate(Flag animate)
{
    MainMod::blnAnimate = animate;
    announce();
}

void Settings::announce()
{
    // Only what differs from what was last announced: a listener may write the same value
    // back (a check box set from the option reports its own change).
    if (m_cardBack != MainMod::intCardBack) {
        m_cardBack = MainMod::intCardBack;
        emit cardBackChanged(m_cardBack);
    }
    if (m_animate != MainMod::blnAnimate) {
        m_animate = MainMod::blnAnimate;
        emit animateChanged(m_animate);
    }
}
