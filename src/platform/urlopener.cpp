#include "platform/urlopener.h"
#include "platform/seam.h"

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

} // namespace

UrlOpener& urlOpener()
{
    return Seam<UrlOpener, DesktopUrlOpener>::get();
}

UrlOpener* setUrlOpener(UrlOpener* opener)
{
    return Seam<UrlOpener, DesktopUrlOpener>::set(opener);
}
