#pragma once
#include <QString>
#include <QUrl>

// A link target is a web address written without a scheme: a host name, optionally followed by
// a path, query or fragment ("www.example.org/page?x=1"). It is only ever opened as https.

/* the https:// URL for a plain web address; an invalid QUrl for anything else (another scheme,
   a local path, a command-line option, an empty or malformed text) */
QUrl webAddressUrl(const QString& target);
