#pragma once
#include <functional>
#include <memory>

class FrmMain;
class FrmBaseCardGame;
class FrmPoker;
class FrmSolitaire;
class FrmOptions;
class FrmHowToPlay;
class FrmAbout;
class Form;

// Every window object of the program, each created once and kept for the whole run.
class Forms {
    struct Store;
    std::unique_ptr<Store> m_store; // first: the references below point into it

public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    static Forms& instance();

    FrmMain& main;
    FrmBaseCardGame& baseCardGame;
    FrmPoker& poker;
    FrmSolitaire& solitaire;
    FrmOptions& options;
    FrmHowToPlay& howToPlay;
    FrmAbout& about;

    // True while any window of the program is loaded.
    bool anyLoaded() const;

private:
    void windowUnloaded();
};

FrmMain& frmMain();
FrmBaseCardGame& frmBaseCardGame();
FrmPoker& frmPoker();
FrmSolitaire& frmSolitaire();
FrmOptions& frmOptions();
FrmHowToPlay& frmHowToPlay();
FrmAbout& frmAbout();

// Exit: releases the card library, then ends the process at once with status 0.
void EndApplication();

// How the process ends, with its status: by default the event loop is left at once. Tests
// replace it to watch. Also used when the last window has gone, by whatever way.
using ProcessEnder = std::function<void(int status)>;
ProcessEnder setProcessEnder(ProcessEnder ender);
