#include "platform/messagebox.h"

#include <QMessageBox>

namespace {
class QtMessageBoxes final : public MessageBoxes {
public:
    Msg::Answer show(QWidget* parent, const QString& text, const QString& title, Msg::Buttons buttons,
                     Msg::Icon icon) override
    {
        QMessageBox box(icon == Msg::Icon::Warning ? QMessageBox::Warning : QMessageBox::NoIcon, title,
                        text, QMessageBox::NoButton, parent);
        if (buttons == Msg::Buttons::YesNo) {
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
        } else {
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
        }
        const int result = box.exec();
        if (buttons == Msg::Buttons::Ok)
            return Msg::Answer::Ok;
        return result == QMessageBox::Yes ? Msg::Answer::Yes : Msg::Answer::No;
    }
};

MessageBoxes* g_override = nullptr;
} // namespace

MessageBoxes& messageBoxes()
{
    static QtMessageBoxes real;
    return g_override ? *g_override : real;
}

MessageBoxes* setMessageBoxes(MessageBoxes* boxes)
{
    MessageBoxes* previous = g_override;
    g_override = boxes;
    return previous;
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title)
{
    return messageBoxes().show(parent, text, title, Msg::Buttons::YesNo, Msg::Icon::None) == Msg::Answer::Yes;
}

void tell(QWidget* parent, const QString& text, const QString& title, Msg::Icon icon)
{
    messageBoxes().show(parent, text, title, Msg::Buttons::Ok, icon);
}
