#pragma once
#include <QString>
#include <functional>

class QObject;
class QWidget;

// The program's message boxes: questions (Yes/No, no icon, Yes the default), link errors
// (OK, warning icon) and notices (OK, no icon). Tests install a double that answers.
namespace Msg {
enum class Buttons { Ok, YesNo };
enum class Icon { None, Warning };
enum class Answer { Ok, Yes, No };
} // namespace Msg

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Waits for the answer. For Buttons::YesNo the default button is Yes.
    virtual Msg::Answer show(QWidget* parent, const QString& text, const QString& title,
                             Msg::Buttons buttons, Msg::Icon icon) = 0;
};

MessageBoxes& messageBoxes();
// Installs a replacement (tests); nullptr restores the real boxes. Returns the one before.
MessageBoxes* setMessageBoxes(MessageBoxes* boxes);

// The two shapes the program uses. A box waits in a loop of its own, in which any handler of
// the program may run. So: a window has at most one box at a time (asking again while one
// waits asks nothing and answers No); a window unloaded while its box waits closes that box,
// and the answer is No; no window is destroyed while any box waits (see destroyWindow).
bool askYesNo(QWidget* parent, const QString& text, const QString& title);
void tell(QWidget* parent, const QString& text, const QString& title, Msg::Icon icon);

// Runs a command that may ask a question or show a message once the event or call that set it
// off (a click, a key, a menu entry, an assistive technology's action) has returned: the box
// then waits in the program's own loop, never inside that call. The command is named by its
// context and `name`; set off again while it is still to run, it runs once. It does not run once
// `context` is gone.
void runAfterTrigger(QObject* context, const char* name, std::function<void()> command);

// True while a message box waits for its answer.
bool boxWaiting();

// Destroys an unloaded, hidden top-level window once no message box waits: destroyed inside a
// box's loop it would take its box and the controls whose handlers wait for the box with it.
// The box of that window, if one waits, is closed (answered No).
void destroyWindow(QWidget* window);
