#pragma once
#include <functional>

class QUrl;

// Opens a web address with the desktop's registered handler (the user's browser), without
// waiting for it. Tests install a double that records what would have been opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /* true when the desktop took the address; false when it refused it at once. Should the
       desktop's opener report later that it could not open it, failedLater runs, once, from
       the event loop. */
    virtual bool open(const QUrl& url, std::function<void()> failedLater) = 0;
};

UrlOpener& urlOpener();
// Installs a replacement (tests); nullptr restores the real opener. Returns the one before.
UrlOpener* setUrlOpener(UrlOpener* opener);

// The real opener, the desktop's or the Windows shell's: what urlOpener() gives with no
// replacement installed. It hands on only what isWebAddress accepts.
UrlOpener& realUrlOpener();
/* true for a valid https address: the only kind the real opener hands on, never a file or a command */
bool isWebAddress(const QUrl& url);
