#pragma once
#include "frames/gamewindow.h"

// The Solitaire window. (Provisional: the frame with an empty game until the tableau lands.)
class FrmSolitaire : public GameWindow {
    Q_OBJECT
public:
    using GameWindow::GameWindow;
    void NewGame() override {}
    void Form_Paint() override;

protected:
    QSize clientSize() const override { return {581, 509}; }
    const char* loadSteps() const override { return "ADCEB"; }
};
