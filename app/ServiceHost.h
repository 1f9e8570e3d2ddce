// The host of the poetry service, the program's one setting. Fixed when the
// program is built (the CMake cache variable POEM_SERVICE_HOST); it may carry
// ":port".
#pragma once

#include <QString>

QString PoemServiceHost();
