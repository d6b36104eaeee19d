#pragma once
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class GameWindow;

// One game of the program, the one place that names, places and describes it: its slot on
// the selection window, what stands for it there, in the menus, the captions, the Options
// dialog and How to Play, and how its window is reached.
struct Game {
    std::int16_t slot = 0;      // 1 to 6
    QString name;               // its label, its Options tab, every caption that names it
    QString menuCaption;        // its New Game and How to Play entries, with the access key
    QString howToPlay;          // its rules text, shown by How to Play
    int card = 0;               // the card drawn for it on the selection window, in its slot's place
    std::function<GameWindow&()> window;
};

// The games, in slot order: the one list the selection window, the menus, the Options dialog
// and the game frame read (the shared state's names and rules texts are filled from it).
// Built once at start-up by the object that owns every window.
class Games {
public:
    explicit Games(QList<Game> games);
    ~Games();
    Games(const Games&) = delete;
    Games& operator=(const Games&) = delete;

    // The table of the running program.
    static const Games& current();

    const QList<Game>& all() const { return m_games; }
    /* nullptr for a slot that has no game */
    const Game* bySlot(int slot) const;
    /* the game's place in the list (its Options tab), -1 for a slot that has no game */
    int indexOf(int slot) const;

private:
    QList<Game> m_games;
};
