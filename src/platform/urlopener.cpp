#include "platform/urlopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override
    {
        // Only web addresses ever reach the desktop from here: never a file or a command.
        if (!url.isValid() || url.scheme() != QLatin1String("https"))
            return false;
        return QDesktopServices::openUrl(url);
    }
};

UrlOpener* g_override = nullptr;
} // namespace

UrlOpener& urlOpener()
{
    static DesktopUrlOpener real;
    return g_override ? *g_override : real;
}

UrlOpener* setUrlOpener(UrlOpener* opener)
{
    UrlOpener* previous = g_override;
    g_override = opener;
    return previous;
}
