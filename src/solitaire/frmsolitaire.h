#pragma once
#include "frames/gamewindow.h"
#include "solitaire/solitaire_rules.h"

#include <QStringList>
#include <array>

class Announcer;
class CardPlace;
class Outline;

// The Solitaire window: deals the seven-column tableau and shows it. Nothing moves after the
// deal; the window has no pointer or key handling of its own, only the frame's menus. A deal's
// seven face-up cards are said to screen readers, in column order.
class FrmSolitaire : public GameWindow {
    Q_OBJECT
public:
    using GameWindow::GameWindow;

    // Resets the table, deals a new tableau and paints it.
    void NewGame() override;
    // Draws the tableau from the state (nothing but the cleared table before a New Game).
    void Form_Paint() override;

    // The game state; lives with the object across unloads.
    SolitaireRules& rules() { return m_rules; }
    const SolitaireRules& rules() const { return m_rules; }

    // While loaded, else nullptr: the empty places at the top of the table.
    Outline* Deck() const;
    Outline* Discard() const;
    Outline* SuitsBox(int index) const; // 1 to 4

    // The names of the face-up cards, column 1 first (none before a New Game).
    QStringList faceUpCards() const;

    // Where a tableau card is drawn.
    static QPoint cardPlace(int column, int row); // column 1..7, row 0..12

protected:
    QSize clientSize() const override { return {581, 509}; }
    LoadSteps loadSteps() const override
    {
        static constexpr LoadStep kSteps[] = {LoadStep::PlaceTitle, LoadStep::Show, LoadStep::NotPlaying, LoadStep::Paint, LoadStep::HowToPlayCaption};
        return kSteps;
    }
    void createGameControls(Surface* surface) override;
    void releaseGameControls() override;

private:
    void describeTableau();
    struct Ui {
        Outline* Deck = nullptr;
        Outline* Discard = nullptr;
        std::array<Outline*, 5> SuitsBox{}; // 1 to 4
        std::array<CardPlace*, 8> columns{}; // 1 to 7: the tableau for the keyboard and screen readers
        Announcer* announcer = nullptr;       // says the face-up cards of a new deal
    };
    Ui ui;
    SolitaireRules m_rules;
};
