/*
 * Keeps the table of games in slot order, registers it as the current one and hands its names and
 * rules texts to the shared state.
 */
#include "frames/games.h"

#include "app/mainmod.h"

#include <QtGlobal>
#include <algorithm>

namespace {
const Games* g_current = nullptr;
}

Games::Games(QList<Game> games) : m_games(std::move(games))
{
    std::sort(m_games.begin(), m_games.end(), [](const Game& a, const Game& b) { return a.slot < b.slot; });
    g_current = this;
    QList<MainMod::GameTexts> texts;
    for (const Game& game : std::as_const(m_games))
        texts.append({game.slot, game.name, game.howToPlay});
    MainMod::SetGameTexts(std::move(texts));
}

Games::~Games()
{
    // A table that a newer one has replaced leaves the newer registration and texts alone.
    if (g_current == this) {
        g_current = nullptr;
        MainMod::SetGameTexts({});
    }
}

const Games& Games::current()
{
    Q_ASSERT_X(g_current, "Games::current", "no games: the window objects build the table");
    return *g_current;
}

const Game* Games::bySlot(int slot) const
{
    const int i = indexOf(slot);
    // Points into this table's own list, so it must not outlive the table.
    return i < 0 ? nullptr : &m_games[i];
}

int Games::indexOf(int slot) const
{
    for (int i = 0; i < m_games.size(); ++i)
        if (m_games[i].slot == slot)
            return i;
    return -1;
}
