#include "frames/forms.h"
#include "frames/frmmain.h"
#include "frames/style.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {
// Qt aborts with a long message when it has no display; say it plainly instead.
bool displayMissing()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}
} // namespace

int main(int argc, char* argv[])
{
    if (displayMissing()) {
        std::fprintf(stderr, "pastrel: no display to open (DISPLAY is not set); to run it without a desktop, "
                             "use: xvfb-run -a %s\n", argc > 0 ? argv[0] : "pastrel");
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pastrel"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.pastrel.Pastrel"));
    // The program decides when it ends: Exit, or the close box of its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(Style::appIcon());
    Style::installFonts();

    Forms forms;
    frmMain().load();
    return QApplication::exec();
}
