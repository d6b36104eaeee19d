#pragma once
#include <cstdint>
#include <functional>

class FrmMain;

// What a window asks of the program as a whole: the selection window, the dialogs, the end.
// The object that owns every window answers, so that a window knows no window of a folder
// above its own.
class Shell {
public:
    virtual ~Shell();

    // The running program's.
    static Shell& current();

    virtual FrmMain& selectionWindow() = 0;
    // The Options dialog opened for a game (slot 1 to 6): its caption and tab.
    virtual void openOptions(std::int16_t slot) = 0;
    // The How-to-play window with a game's rules text and caption.
    virtual void openHowToPlay(std::int16_t slot) = 0;
    virtual void openAbout() = 0;

protected:
    Shell();
};

// Exit: releases the card library, then ends the process at once with status 0.
void EndApplication();

// How the process ends, with its status: by default the event loop is left at once. Tests
// replace it to watch. Also used when the last window has gone, by whatever way.
using ProcessEnder = std::function<void(int status)>;
ProcessEnder setProcessEnder(ProcessEnder ender);
// Ends the process through the ender in force.
void endProcess(int status);
