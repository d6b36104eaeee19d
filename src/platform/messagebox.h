#pragma once
#include <QString>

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

// The two shapes the program uses.
bool askYesNo(QWidget* parent, const QString& text, const QString& title);
void tell(QWidget* parent, const QString& text, const QString& title, Msg::Icon icon);
