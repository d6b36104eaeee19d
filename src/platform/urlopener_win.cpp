#include "platform/urlopener.h"
#include "platform/seam.h"

#include <QString>
#include <QUrl>

#include <windows.h>
#include <shellapi.h>

namespace {
// Opens the address with the handler the Windows shell has for it, without waiting.
class ShellUrlOpener final : public UrlOpener {
public:
    // The shell answers at once: nothing is reported later.
    bool open(const QUrl& url, std::function<void()>) override
    {
        // Only web addresses ever reach the shell from here: never a file or a command.
        if (!url.isValid() || url.scheme() != QLatin1String("https"))
            return false;
        const QString address = url.toString(QUrl::FullyEncoded);
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(address.utf16()),
                                               nullptr, nullptr, SW_SHOWNORMAL);
        // The shell's result is a number; above 32 means success.
        return reinterpret_cast<INT_PTR>(result) > 32;
    }
};

} // namespace

UrlOpener& urlOpener()
{
    return Seam<UrlOpener, ShellUrlOpener>::get();
}

UrlOpener* setUrlOpener(UrlOpener* opener)
{
    return Seam<UrlOpener, ShellUrlOpener>::set(opener);
}
