#pragma once
#include "fakerandom.h"
#include "forms.h"
#include "recordingcards.h"
#include "scriptedboxes.h"

#include <memory>

// What a window test needs: the window objects, a recording card library, scripted message
// boxes and a process end that is only counted.
class TestApp {
public:
    TestApp();
    ~TestApp();

    // Starts the program as main() does: loads the selection window. True when it is on screen.
    [[nodiscard]] bool start();
    // Lets the windows destroy what they have unloaded.
    static void settle();
    // Runs what a click, a key or a menu entry has set off to run once it has returned (the
    // commands that may ask or tell something).
    static void runTriggered();

    RecordingCardLibrary cards;
    ScriptedMessageBoxes boxes;
    std::unique_ptr<Forms> forms;
    int endCalls = 0;
    int lastEndStatus = -1;

private:
    ProcessEnder m_previousEnder;
};
