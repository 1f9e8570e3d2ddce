// The window's start, shared by the program's main and the main of the
// program that the end-to-end tests run: the application object, the style,
// the window on screen and its event loop until it closes. Each main answers
// its command line first and gives its options as a value.
#pragma once

#include "platform/TDate.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class TForm1;

struct TWindowOptions
{
    // The desktop entry's name, by which the desktop matches the window to
    // its entry and icon.
    QString desktopEntry;
    // For builds made for testing only. The clock fixed at this date value,
    // so that a test knows where each day stands in the calendar.
    std::optional<TDate> fixedNow;
    // The only certificate authorities trusted (PEM), for a local stand-in
    // of the poetry service.
    std::optional<QByteArray> trustedCaCertificates;
    // Called with the window once it is made, before it shows.
    std::function<void(TForm1& window)> windowMade;
};

// Runs the window until it closes; returns the application's exit code.
// argc and argv are main's, which the application object keeps.
int RunWindow(int& argc, char** argv, const TWindowOptions& options);
