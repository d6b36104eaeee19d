/*
 * Holds the shared globals and builds the name and rules text of each slot. SetGameTexts only
 * stores the rows; FillTexts copies them into the arrays, so rows set later stay unseen until it
 * runs again.
 */
#include "app/mainmod.h"

#include <QCoreApplication>

namespace MainMod {

std::int16_t intCurGame = 0;
std::int32_t lngCardWidth = 0;
std::int32_t lngCardHeight = 0;
std::array<QString, kSlots + 1> strHowToPlay;
std::array<QString, kSlots + 1> strGameName;
Flag blnAnimate = kFalse;
std::int16_t intCardBack = 0;

namespace {
QList<GameTexts> g_games;
} // namespace

void SetGameTexts(QList<GameTexts> games) { g_games = std::move(games); }

QString HowToPlayText(const QString& name)
{
    return QCoreApplication::translate("MainMod", "This is how to play %1").arg(name);
}

void FillTexts()
{
    // In the player's language: the translator is installed before the first window loads.
    static const char* const unused[kSlots + 1] = {
        "", QT_TRANSLATE_NOOP("Games", "Game 1"), QT_TRANSLATE_NOOP("Games", "Game 2"),
        QT_TRANSLATE_NOOP("Games", "Game 3"), QT_TRANSLATE_NOOP("Games", "Game 4"),
        QT_TRANSLATE_NOOP("Games", "Game 5"), QT_TRANSLATE_NOOP("Games", "Game 6")};
    // Numbered names go in first and the rows then replace them, so a slot 3 without a row stays
    // Game 3.
    for (int i = 1; i <= kSlots; ++i) {
        strGameName[i] = QCoreApplication::translate("Games", unused[i]);
        strHowToPlay[i] = HowToPlayText(strGameName[i]);
    }
    for (const GameTexts& game : std::as_const(g_games)) {
        // Such a slot would write to the unused entry 0 or outside the arrays. If two rows share a
        // slot, the later one wins.
        if (game.slot < 1 || game.slot > kSlots)
            continue;
        strGameName[game.slot] = game.name;
        strHowToPlay[game.slot] = game.howToPlay;
    }
}

// The rows in g_games are kept, so a later FillTexts still uses them.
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
