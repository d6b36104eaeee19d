#pragma once
#include "platform/messagebox.h"

#include <QList>
#include <QString>

// Answers message boxes from a script and logs each one shown.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString text, title;
        Msg::Buttons buttons;
        Msg::Icon icon;
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override; // restores the boxes installed before

    Msg::Answer show(QWidget* parent, const QString& text, const QString& title, Msg::Buttons buttons,
                     Msg::Icon icon) override;

    QList<Msg::Answer> answers; // taken from the front; Yes/Ok when empty
    QList<Shown> shown;

private:
    MessageBoxes* m_previous;
};
