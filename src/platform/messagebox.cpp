#include "platform/messagebox.h"
#include "platform/seam.h"

#include <QList>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <cstring>
#include <utility>

namespace {
class QtMessageBoxes final : public MessageBoxes {
public:
    Msg::Answer show(QWidget* parent, const QString& text, const QString& title, Msg::Buttons buttons,
                     Msg::Icon icon) override
    {
        // On the heap: should its parent go after all, the box goes with it and exec() returns.
        QPointer<QMessageBox> box = new QMessageBox(icon == Msg::Icon::Warning ? QMessageBox::Warning
                                                                                : QMessageBox::NoIcon,
                                                    title, text, QMessageBox::NoButton, parent);
        if (buttons == Msg::Buttons::YesNo) {
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(QMessageBox::Yes);
            box->setEscapeButton(QMessageBox::No);
        } else {
            box->setStandardButtons(QMessageBox::Ok);
            box->setDefaultButton(QMessageBox::Ok);
        }
        const int result = box->exec();
        delete box.data();
        if (buttons == Msg::Buttons::Ok)
            return Msg::Answer::Ok;
        return result == QMessageBox::Yes ? Msg::Answer::Yes : Msg::Answer::No;
    }
};


// The windows whose box waits, and the windows unloaded meanwhile, to be destroyed after.
QList<QPointer<QWidget>> g_asking;
QList<QPointer<QWidget>> g_unloaded;
int g_waiting = 0;

// The commands set off and not yet run.
struct PendingCommand {
    QPointer<QObject> context;
    const char* name;
};
QList<PendingCommand> g_pending;

qsizetype pendingIndex(const QObject* context, const char* name)
{
    for (qsizetype i = 0; i < g_pending.size(); ++i)
        if (g_pending.at(i).context == context && std::strcmp(g_pending.at(i).name, name) == 0)
            return i;
    return -1;
}

void destroyUnloaded()
{
    const QList<QPointer<QWidget>> windows = std::exchange(g_unloaded, {});
    for (const QPointer<QWidget>& w : windows)
        if (w)
            w->deleteLater();
}

Msg::Answer showBox(QWidget* parent, const QString& text, const QString& title, Msg::Buttons buttons,
                    Msg::Icon icon)
{
    const Msg::Answer refused = buttons == Msg::Buttons::YesNo ? Msg::Answer::No : Msg::Answer::Ok;
    QWidget* window = parent ? parent->window() : nullptr;
    if (window && g_asking.contains(window)) {
        // One box per window: the one that waits stays in front, the second asks nothing.
        for (QMessageBox* open : window->findChildren<QMessageBox*>()) {
            open->raise();
            open->activateWindow();
        }
        return refused;
    }
    const QPointer<QWidget> guard(window);
    if (window)
        g_asking.append(guard);
    ++g_waiting;
    Msg::Answer answer = messageBoxes().show(parent, text, title, buttons, icon);
    --g_waiting;
    g_asking.removeAll(guard);
    // The answer counts only while its window is still there, loaded.
    if (window && (!guard || g_unloaded.contains(guard)))
        answer = refused;
    if (g_waiting == 0)
        destroyUnloaded();
    return answer;
}
} // namespace

MessageBoxes& messageBoxes()
{
    return Seam<MessageBoxes, QtMessageBoxes>::get();
}

MessageBoxes* setMessageBoxes(MessageBoxes* boxes)
{
    return Seam<MessageBoxes, QtMessageBoxes>::set(boxes);
}

bool askYesNo(QWidget* parent, const QString& text, const QString& title)
{
    return showBox(parent, text, title, Msg::Buttons::YesNo, Msg::Icon::None) == Msg::Answer::Yes;
}

void tell(QWidget* parent, const QString& text, const QString& title, Msg::Icon icon)
{
    showBox(parent, text, title, Msg::Buttons::Ok, icon);
}

void runAfterTrigger(QObject* context, const char* name, std::function<void()> command)
{
    if (!context)
        return;
    // Entries whose context went before their turn came.
    g_pending.removeIf([](const PendingCommand& p) { return p.context.isNull(); });
    if (pendingIndex(context, name) >= 0)
        return;
    g_pending.append({context, name});
    QMetaObject::invokeMethod(
        context,
        [context, name, command = std::move(command)] {
            const qsizetype index = pendingIndex(context, name);
            if (index < 0)
                return;
            g_pending.removeAt(index);
            command();
        },
        Qt::QueuedConnection);
}

bool boxWaiting()
{
    return g_waiting > 0;
}

void destroyWindow(QWidget* window)
{
    if (!window)
        return;
    if (g_waiting == 0) {
        window->deleteLater();
        return;
    }
    if (!g_unloaded.contains(window))
        g_unloaded.append(window);
    // Its own box closes with it: a question about a window that is gone has no answer.
    for (QMessageBox* open : window->findChildren<QMessageBox*>())
        open->reject();
}
