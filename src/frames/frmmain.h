#pragma once
#include "frames/form.h"

#include <QPointF>
#include <array>
#include <cstdint>

class QAction;
class QMainWindow;
class QMenu;
class Label;
class Surface;

// The game-selection window: one card per playable game, the card under the pointer
// highlighted, a press opening the game.
class FrmMain : public Form {
    Q_OBJECT
public:
    using Form::Form;

    // The slot under the pointer, 0 for none. Lives with the object, across unloads.
    std::int16_t intHover = 0;

    void LoadGame(std::int16_t intGame);
    void Form_Paint();

    // Event handlers.
    void Form_MouseMove(QPointF pos);
    void Form_MouseDown(QPointF pos);
    // A game's card took the keyboard focus: it is highlighted as under the pointer.
    void Form_Focus(std::int16_t slot);
    void mnuOptions_Click();
    void mnuExit_Click();
    void mnuHTP_Click(int index);
    void mnuAbout_Click();

    // How often Form_Paint ran; lets tests see that a move costs no repaint.
    int paintCount() const { return m_paintCount; }

    // While loaded.
    QMainWindow* mainWindow() const;
    Surface* surface() const;
    Label* Label1() const;
    Label* lblGameChoice(int index) const;  // 1 to 6
    QAction* action(const QString& name) const; // "mnuStartGame(3)", "mnuExit", ...

protected:
    QWidget* createControls() override;
    void releaseControls() override;
    void Form_Load() override;

private:
    struct Ui {
        QMainWindow* window = nullptr;
        Surface* surface = nullptr;
        Label* Label1 = nullptr;
        std::array<Label*, 7> lblGameChoice{}; // 1 to 6
    };
    Ui* ui = nullptr;
    int m_paintCount = 0;
};
