#pragma once
#include "app/flags.h"

#include <QObject>
#include <cstdint>

// The two options, MainMod::intCardBack and MainMod::blnAnimate, announced whenever they
// change, wherever the change comes from (the Options dialog, InitGlobals' reset on a return
// to the main menu). A window that shows an option connects while it is loaded.
class Settings : public QObject {
    Q_OBJECT
public:
    // The one the window objects own; registers itself as current() while it lives.
    Settings();
    ~Settings() override;
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // nullptr when there is none (code of the rules run without windows).
    static Settings* current();

    /* 53 <= back <= 65 */
    void setCardBack(std::int16_t back);
    void setAnimate(Flag animate);
    // Announces what a writer has changed in MainMod directly (InitGlobals).
    void announce();

signals:
    void cardBackChanged(std::int16_t back);
    void animateChanged(Flag animate);

private:
    std::int16_t m_cardBack;
    Flag m_animate;
};
