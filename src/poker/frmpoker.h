#pragma once
#include "frames/gamewindow.h"

// The Poker window. (Provisional: the frame with an empty game until the table lands.)
class FrmPoker : public GameWindow {
    Q_OBJECT
public:
    using GameWindow::GameWindow;
    void NewGame() override {}
    void Form_Paint() override;

protected:
    QSize clientSize() const override { return {581, 389}; }
    const char* loadSteps() const override { return "ABCDE"; }
};
