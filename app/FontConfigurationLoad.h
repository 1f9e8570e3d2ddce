// Reading the system's font configuration while the application starts.
#pragma once

#include <future>

// Starts reading fontconfig's configuration and font cache on a thread of its
// own; wait for the result before the first text is measured. A ready result
// where the system has no fontconfig.
std::future<void> StartFontConfigurationLoad();
