#include "platform/urlopener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
// The desktop's opener, xdg-open, tells by its exit status whether it could open the address
// (1 to 4: it could not); it is started and watched without waiting for it. Without it, Qt's
// own search for a browser, which reports only whether it found one.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url, std::function<void()> failedLater) override
    {
        if (!isWebAddress(url))
            return false;
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty())
            return QDesktopServices::openUrl(url);
        auto* process = new QProcess(QCoreApplication::instance());
        process->setProgram(opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        // No pipes: a browser that the opener leaves running writes where the program does.
        process->setStandardInputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        // One report per opening: a process that fails to start never finishes.
        QObject::connect(process, &QProcess::finished, process,
                         [process, failedLater](int code, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if ((status != QProcess::NormalExit || code != 0) && failedLater)
                                 failedLater();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, failedLater](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             process->deleteLater();
                             if (failedLater)
                                 failedLater();
                         });
        process->start();
        return true;
    }
};

} // namespace

UrlOpener& realUrlOpener()
{
    static DesktopUrlOpener opener;
    return opener;
}
