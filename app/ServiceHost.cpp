// Compiled into each program with its own POEM_SERVICE_HOST, so that the
// window's code stays the same whichever service it talks to.
#include "app/ServiceHost.h"

#ifndef POEM_SERVICE_HOST
#error "POEM_SERVICE_HOST must name the poetry service's host"
#endif

#ifdef DOVANEL_SERVICE_HOST_VARIABLE
#include <QtGlobal>
#endif

QString PoemServiceHost()
{
#ifdef DOVANEL_SERVICE_HOST_VARIABLE
    // Only builds made for testing define this: the stand-in service's port
    // is chosen when the test runs. The shipped program reads no environment.
    const QString fromTest = qEnvironmentVariable(DOVANEL_SERVICE_HOST_VARIABLE);
    if (!fromTest.isEmpty())
        return fromTest;
#endif
    return QStringLiteral(POEM_SERVICE_HOST);
}
