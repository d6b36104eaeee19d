#include "platform/urlopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override
    {
        if (!isWebAddress(url))
            return false;
        return QDesktopServices::openUrl(url);
    }
};

} // namespace

UrlOpener& realUrlOpener()
{
    static DesktopUrlOpener opener;
    return opener;
}
