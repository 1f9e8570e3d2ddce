// Compiled into each program with its own POEM_SERVICE_HOST, so that the
// window's code stays the same whichever service it talks to.
#include "app/ServiceHost.h"

#ifndef POEM_SERVICE_HOST
#error "POEM_SERVICE_HOST must name the poetry service's host"
#endif

QString PoemServiceHost()
{
    return QStringLiteral(POEM_SERVICE_HOST);
}
