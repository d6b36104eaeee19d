/*
 * Stands in for the message boxes while it lives, logging each request and answering at once.
 */
#include "scriptedboxes.h"

ScriptedMessageBoxes::ScriptedMessageBoxes() : m_previous(setMessageBoxes(this)) {}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    setMessageBoxes(m_previous);
}

Msg::Answer ScriptedMessageBoxes::show(QWidget*, const QString& text, const QString& title, Msg::Buttons buttons,
                                       Msg::Icon icon)
{
    shown.append({text, title, buttons, icon});
    // An OK box uses up no scripted answer, so scripts list only the real questions.
    if (buttons == Msg::Buttons::Ok)
        return Msg::Answer::Ok;
    return answers.isEmpty() ? Msg::Answer::Yes : answers.takeFirst();
}
