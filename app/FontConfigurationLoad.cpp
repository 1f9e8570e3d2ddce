#include "app/FontConfigurationLoad.h"

#include <system_error>

#ifdef DOVANEL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

std::future<void> StartFontConfigurationLoad()
{
#ifdef DOVANEL_HAS_FONTCONFIG
    // Qt reads the configuration on the first text it measures, on the GUI
    // thread, as the window is made: a fifth of the work before the window
    // shows. fontconfig is thread-safe and keeps one configuration for the
    // process, so Qt's own FcInit then finds it ready. A failure here leaves
    // Qt to try again, and to report it, as it would have.
    try {
        return std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads it when it needs it.
    }
#endif
    std::promise<void> ready;
    ready.set_value();
    return ready.get_future();
}
