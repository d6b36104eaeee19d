#pragma once
#include "frames/gamewindow.h"

// The bare game frame with no game: New Game does nothing and the paint only clears.
class FrmBaseCardGame : public GameWindow {
    Q_OBJECT
public:
    using GameWindow::GameWindow;
    void NewGame() override {}
    void Form_Paint() override;

protected:
    QSize clientSize() const override { return {581, 537}; }
    LoadSteps loadSteps() const override
    {
        static constexpr LoadStep kSteps[] = {LoadStep::PlaceTitle, LoadStep::Show, LoadStep::Paint, LoadStep::HowToPlayCaption};
        return kSteps;
    }
};
