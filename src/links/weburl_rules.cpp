/*
 * Turns a web address without a scheme into an https URL, or returns an invalid one at the first
 * check that fails. The text is screened for length and characters, then cut into host and
 * remainder, and the host is tested as a DNS name. QUrl parses the joined result, which must still
 * show that same host.
 */
#include "links/weburl_rules.h"

#include <QStringList>

namespace {
constexpr qsizetype kMaxAddress = 2048;
constexpr qsizetype kMaxHost = 253;
constexpr qsizetype kMaxHostLabel = 63;

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A DNS name of at least two labels whose last label is alphabetic: no IP literals, ports,
// user names or single-label names.
bool isHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > kMaxHost)
        return false;
    // Empty parts are kept, so "a..org" or a trailing dot gives an empty label, refused below.
    const QStringList labels = host.split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > kMaxHostLabel)
            return false;
        if (label.front() == u'-' || label.back() == u'-')
            return false;
        for (QChar c : label)
            if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != u'-')
                return false;
    }
    const QString& top = labels.back();
    if (top.size() < 2)
        return false;
    for (QChar c : top)
        if (!isAsciiLetter(c))
            return false;
    return true;
}
} // namespace

QUrl webAddressUrl(const QString& target)
{
    if (target.isEmpty() || target.size() > kMaxAddress)
        return {};
    // Printable ASCII only: no blanks, control characters or backslashes.
    for (QChar c : target)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F || c == u'\\')
            return {};

    // The earliest stop wins: in "example.org?u=a/b" the slash is at 15, the question mark at 11,
    // so the host ends at 11.
    qsizetype end = target.size();
    for (QChar stop : {u'/', u'?', u'#'}) {
        const qsizetype at = target.indexOf(stop);
        if (at >= 0 && at < end)
            end = at;
    }
    // QUrl lowercases hosts, so "Example.org" would otherwise fail the comparison below.
    const QString host = target.left(end).toLower();
    if (!isHostName(host))
        return {};

    QUrl url(QStringLiteral("https://") + host + target.mid(end), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != host || url.port() != -1
        || !url.userInfo().isEmpty())
        return {};
    return url;
}
