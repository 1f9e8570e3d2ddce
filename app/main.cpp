// Dovanel: one classical Chinese poem a day beside a Chinese lunar calendar.
#include "app/AuricStyle.h"
#include "app/CommandLine.h"
#include "app/FontConfigurationLoad.h"
#include "app/Unit1.h"
#include "app/WindowAccessible.h"

#include <QApplication>
#ifdef DOVANEL_TRUSTED_CA_FILE
#include <QFile>
#endif
#ifdef DOVANEL_POEM_SHOWN_MARK
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#endif
#ifdef DOVANEL_CLOCK_VARIABLE
#include "platform/TDate.h"

namespace {
TDate fixedNow = 0;
TDate fixedClock()
{
    return fixedNow;
}
} // namespace
#endif

int main(int argc, char** argv)
{
    // Before the application object, which needs a display.
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;
    // Runs while the application object connects to the display.
    std::future<void> fontConfiguration = StartFontConfigurationLoad();
    QApplication application(argc, argv);
    // So that the desktop matches the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(DOVANEL_DESKTOP_ENTRY));
#ifdef DOVANEL_CLOCK_VARIABLE
    // Only builds made for testing define this: their clock can be fixed to a
    // date value, so that a test knows where each day stands in the calendar.
    bool fixed = false;
    fixedNow = qEnvironmentVariable(DOVANEL_CLOCK_VARIABLE).toDouble(&fixed);
    if (fixed)
        SetClockSource(&fixedClock);
#endif
    // Before anything measures text, so that Qt does not read it a second time.
    fontConfiguration.wait();
    // Before the window is made, so that it is drawn in the style from the start.
    ApplyAuricStyle(application);
    InstallWindowAccessibility();

    int exitCode = 0;
    {
        TForm1 window;
        Form1 = &window;
#ifdef DOVANEL_TRUSTED_CA_FILE
        // Only builds made for testing define this: they talk to a local
        // stand-in of the poetry service whose certificate authority is ours,
        // and to nothing else.
        QFile authority(QStringLiteral(DOVANEL_TRUSTED_CA_FILE));
        window.idhtp1.TrustOnlyCaCertificates(
            authority.open(QIODevice::ReadOnly) ? authority.readAll() : QByteArray());
#endif
#ifdef DOVANEL_POEM_SHOWN_MARK
        // Only builds made for testing define this: bench/cold-start learns
        // when the first poem is on screen (its text set, then painted in the
        // next turn of the event loop) from a line with the wall clock's time.
        QObject::connect(window.mmo1, &QTextEdit::textChanged, &window, [&window] {
            static bool marked = false;
            if (marked || window.mmo1->document()->isEmpty())
                return;
            marked = true;
            QTimer::singleShot(0, &window, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf("poem shown %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
            });
        });
#endif
        window.showCentred();
        exitCode = application.exec();
        Form1 = nullptr;
    }
    LastAnswer.clear();
    return exitCode;
}
