#include "app/language.h"
#include "app/version.h"
#include "forms.h"
#include "frames/frmmain.h"
#include "frames/style.h"
#include "platform/accessiblestates.h"

#include <QApplication>
#include <QDir>
#include <QList>
#include <QMessageLogContext>
#include <QPixmapCache>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {
const char* g_program = "pastrel";

// A variable's value for a message of one line.
QByteArray printable(QByteArray value)
{
    for (char& c : value)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return value;
}

// What the process was asked to open: "DISPLAY=:9", "QT_QPA_PLATFORM=wayland, DISPLAY is not set".
QByteArray displayAsked()
{
    QByteArrayList parts;
    const QByteArray platform = printable(qgetenv("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        parts << "QT_QPA_PLATFORM=" + platform;
    const QByteArray wayland = printable(qgetenv("WAYLAND_DISPLAY"));
    if (!wayland.isEmpty())
        parts << "WAYLAND_DISPLAY=" + wayland;
    const QByteArray x = printable(qgetenv("DISPLAY"));
    parts << (x.isEmpty() ? QByteArray("DISPLAY is not set") : "DISPLAY=" + x);
    return parts.join(", ");
}

// A Wayland desktop is there (WAYLAND_DISPLAY) and Qt is to open it: asked for by
// QT_QPA_PLATFORM, or chosen by Qt itself because no X display is set beside it.
bool waylandWanted()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").toLower();
    if (!platform.isEmpty())
        return platform.startsWith("wayland");
    return qEnvironmentVariableIsEmpty("DISPLAY");
}

// Whether any of Qt's Wayland platform plugins is in a folder where Qt looks for platform
// plugins. Called while the application object is being built, once Qt has read qt.conf and
// QT_PLUGIN_PATH.
bool waylandPluginFound()
{
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty())
        folders << own;
    for (const QString& path : QCoreApplication::libraryPaths())
        folders << path + QLatin1String("/platforms");
    for (const QString& folder : std::as_const(folders))
        if (!QDir(folder).entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty())
            return true;
    return false;
}

// One line on stderr instead of Qt's long abort text, then status 2 (as for a wrong command line).
[[noreturn]] void cannotOpenDisplay(const char* what)
{
    // On a Wayland desktop without X the fault is the missing plugin, not the display.
    if (waylandWanted() && !waylandPluginFound()) {
        std::fprintf(stderr,
                     "pastrel: cannot open the Wayland display: Qt's Wayland platform plugin is missing (%s); "
                     "install the package qt6-wayland\n",
                     displayAsked().constData());
        std::fflush(stderr);
        std::_Exit(2);
    }
    // Under Xvfb only the X11 platform has a display to open.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").toLower();
    const char* x11 = platform.isEmpty() || platform.startsWith("xcb") ? "" : "QT_QPA_PLATFORM=xcb ";
    std::fprintf(stderr, "pastrel: %s (%s); to run it without a desktop, use: %sxvfb-run -a %s\n", what,
                 displayAsked().constData(), x11, g_program);
    std::fflush(stderr);
    std::_Exit(2);
}

bool displayMissing()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM").toLower();
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt's messages while the application object is being built. A platform plugin that cannot
// start ends in a fatal message after a few lines of plugin text: those lines are dropped and
// the fatal message becomes the one line above. Anything else is passed on once Qt is up.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};
std::mutex g_heldMutex;
bool g_holding = false;
QtMessageHandler g_previousHandler = nullptr;
QList<HeldMessage> g_held;

void releaseStartupMessages();

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        if (text.contains(QLatin1String("platform plugin")))
            cannotOpenDisplay("cannot open the display");
        // Some other fatal error: show everything, and let Qt end the process its way.
        const QtMessageHandler previous = g_previousHandler;
        releaseStartupMessages();
        previous(type, context, text);
        return;
    }
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    g_held.append(HeldMessage{type, context.file, context.line, context.function, context.category, text});
}

void holdStartupMessages()
{
    const std::lock_guard<std::mutex> lock(g_heldMutex);
    g_previousHandler = qInstallMessageHandler(holdStartupMessage);
    g_holding = true;
}

// Puts the previous handler back and hands it what was held, in order.
void releaseStartupMessages()
{
    QList<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> lock(g_heldMutex);
        if (!g_holding)
            return;
        g_holding = false;
        qInstallMessageHandler(g_previousHandler);
        held.swap(g_held);
    }
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(m.file.isNull() ? nullptr : m.file.constData(), m.line,
                                         m.function.isNull() ? nullptr : m.function.constData(),
                                         m.category.isNull() ? nullptr : m.category.constData());
        g_previousHandler(m.type, context, m.text);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc > 0)
        g_program = argv[0];
    if (displayMissing())
        cannotOpenDisplay("no display to open");
    holdStartupMessages();
    QApplication app(argc, argv);
    releaseStartupMessages();
    QApplication::setApplicationName(QStringLiteral("Pastrel"));
    QApplication::setApplicationVersion(QString::fromLatin1(Version::kText));
    QApplication::setDesktopFileName(QStringLiteral("org.pastrel.Pastrel"));
    // The program decides when it ends: Exit, or the close box of its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Screen readers that were already running when a window opened read all that it shows.
    AccessibleStates::install();
    // No application pixmap cache. The style would keep every push button's face and icon
    // there under a name that takes in the button's palette, new with every window, and the
    // cache keeps each name it was ever given, emptied or not: the memory grew with every
    // question asked and every box opened. The few faces are painted as they are needed.
    QPixmapCache::setCacheLimit(0);
    // The application's icon is set once the selection window is on screen.
    Style::installFonts();
    // The player's language, from the system locale, before any window or text is made.
    Language::install();
    // Money as the regional settings write it, whatever the language of the texts.
    QLocale::setDefault(Language::regional());

    Forms forms;
    frmMain().load();
    return QApplication::exec();
}
