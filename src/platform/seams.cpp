// The seams whose real implementations differ by platform, reached the same way on every one.
#include "platform/programstarter.h"
#include "platform/seam.h"
#include "platform/urlopener.h"

#include <QLatin1String>
#include <QUrl>

UrlOpener& urlOpener()
{
    return SeamOf<UrlOpener, realUrlOpener>::get();
}

UrlOpener* setUrlOpener(UrlOpener* opener)
{
    return SeamOf<UrlOpener, realUrlOpener>::set(opener);
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https");
}

ProgramStarter& programStarter()
{
    return SeamOf<ProgramStarter, realProgramStarter>::get();
}

ProgramStarter* setProgramStarter(ProgramStarter* starter)
{
    return SeamOf<ProgramStarter, realProgramStarter>::set(starter);
}
