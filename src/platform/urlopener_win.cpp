#include "platform/urlopener.h"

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
        if (!isWebAddress(url))
            return false;
        const QString address = url.toString(QUrl::FullyEncoded);
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", reinterpret_cast<const wchar_t*>(address.utf16()),
                                               nullptr, nullptr, SW_SHOWNORMAL);
        // The shell's result is a number; above 32 means success.
        return reinterpret_cast<INT_PTR>(result) > 32;
    }
};

} // namespace

UrlOpener& realUrlOpener()
{
    static ShellUrlOpener opener;
    return opener;
}
