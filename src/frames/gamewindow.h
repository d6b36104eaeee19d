#pragma once
#include "app/flags.h"
#include "frames/form.h"

#include <QSize>
#include <QString>
#include <span>

class QAction;
class QMainWindow;
class Label;
class Surface;

// The frame every game window shares: the caption and big title carrying the game's name,
// the File and Help menus, and the two items of window state. A game plugs in through
// NewGame and Form_Paint and adds its own controls.
class GameWindow : public Form {
    Q_OBJECT
public:
    using Form::Form;

    // The steps of a game window's Load; each window runs them in an order of its own.
    enum class LoadStep {
        PlaceTitle,       // strGame from the shared state, the caption, the title centred at the bottom
        HowToPlayCaption, // the Help entry reads "How To Play " and the name
        NotPlaying,       // blnPlaying = False
        Show,             // the window becomes visible
        Paint,            // Form_Paint
    };
    using LoadSteps = std::span<const LoadStep>;

    // True once New Game has been chosen in this window.
    Flag blnPlaying = kFalse;
    // The game's name, taken from the shared state at every load.
    QString strGame;

    virtual void NewGame() = 0;
    virtual void Form_Paint() = 0;

    // The menu commands.
    void mnuNew_Click();
    void mnuOptions_Click();
    void mnuMain_Click();
    void mnuExit_Click();
    void mnuHowToPlay_Click();
    void mnuAbout_Click();

    // While loaded: the frame's controls.
    QMainWindow* mainWindow() const;
    Surface* surface() const;
    Label* lblGame() const;
    QAction* action(const char* name) const; // "mnuNew", "mnuOptions", ...

protected:
    // The client-area size and the order of the load steps.
    virtual QSize clientSize() const = 0;
    virtual LoadSteps loadSteps() const = 0;
    // Adds the game's own controls on the table (the surface), over the title.
    virtual void createGameControls(Surface*) {}
    virtual void releaseGameControls() {}
    // Runs when the user has agreed to leave (Return to Main Menu, Exit): finish what is under way.
    virtual void finishBeforeLeaving() {}

    QWidget* createControls() final;
    void releaseControls() final;
    void Form_Load() override;

private:
    void runStep(LoadStep step);

    struct Frame;
    Frame* m_frame = nullptr; // owned by the window through its widgets; reset at unload
};
