#include "app/WindowStart.h"

#include "app/AuricStyle.h"
#include "app/FontConfigurationLoad.h"
#include "app/Unit1.h"
#include "app/WindowAccessible.h"

#include <QApplication>

namespace {

TDate fixedNow = 0;

TDate fixedClock()
{
    return fixedNow;
}

} // namespace

int RunWindow(int& argc, char** argv, const TWindowOptions& options)
{
    if (options.fixedNow) {
        fixedNow = *options.fixedNow;
        SetClockSource(&fixedClock);
    }
    // Runs while the application object connects to the display.
    std::future<void> fontConfiguration = StartFontConfigurationLoad();
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(options.desktopEntry);
    // Before anything measures text, so that Qt does not read it a second time.
    fontConfiguration.wait();
    // Before the window is made, so that it is drawn in the style from the start.
    ApplyAuricStyle(application);
    InstallWindowAccessibility();

    int exitCode = 0;
    {
        TForm1 window;
        Form1 = &window;
        if (options.trustedCaCertificates)
            window.idhtp1.TrustOnlyCaCertificates(*options.trustedCaCertificates);
        if (options.windowMade)
            options.windowMade(window);
        window.showCentred();
        exitCode = application.exec();
        Form1 = nullptr;
    }
    LastAnswer.clear();
    return exitCode;
}
