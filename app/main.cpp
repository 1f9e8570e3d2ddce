// Dovanel: one classical Chinese poem a day beside a Chinese lunar calendar.
#include "app/CommandLine.h"
#include "app/WindowStart.h"

int main(int argc, char** argv)
{
    // Before the application object, which needs a display.
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;
    TWindowOptions options;
    options.desktopEntry = QStringLiteral(DOVANEL_DESKTOP_ENTRY);
    return RunWindow(argc, argv, options);
}
