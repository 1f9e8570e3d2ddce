// The window's tests talk to a stand-in server whose port is known only at
// run time, so this test program's setting of the service host is a variable.
#pragma once

#include <QString>

extern QString TestServiceHost;
