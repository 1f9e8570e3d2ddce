/*
 * Answers the program's service-host lookup from a variable that tests reassign.
 */
#include "TestServiceHost.h"

#include "app/ServiceHost.h"

QString TestServiceHost = QStringLiteral("127.0.0.1:1");

QString PoemServiceHost()
{
    return TestServiceHost;
}
