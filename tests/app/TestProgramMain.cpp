// The program as the end-to-end tests and bench/cold-start run it: the real
// window's start, with the options of a build made for testing. Its clock can
// be fixed to a date value (DOVANEL_E2E_NOW), it trusts only the test
// authority that the tests write, and it tells when the first poem is on
// screen. Its service host is read from DOVANEL_E2E_SERVICE_HOST
// (ServiceHost.cpp, compiled for it).
#include "app/CommandLine.h"
#include "app/Unit1.h"
#include "app/WindowStart.h"

#include <QFile>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>

#ifndef E2E_CA_FILE
#error "E2E_CA_FILE must name the test authority's file"
#endif

namespace {

// bench/cold-start learns when the first poem is on screen (its text set,
// then painted in the next turn of the event loop) from a line with the wall
// clock's time.
void markFirstPoemShown(TForm1& window)
{
    QObject::connect(window.mmo1, &QTextEdit::textChanged, &window, [&window] {
        static bool marked = false;
        if (marked || window.mmo1->document()->isEmpty())
            return;
        marked = true;
        QTimer::singleShot(0, &window, [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::printf("poem shown %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> exitCode = AnswerCommandLine(argc, argv))
        return *exitCode;
    TWindowOptions options;
    options.desktopEntry = QStringLiteral(DOVANEL_DESKTOP_ENTRY);
    bool fixed = false;
    const TDate now = qEnvironmentVariable("DOVANEL_E2E_NOW").toDouble(&fixed);
    if (fixed)
        options.fixedNow = now;
    QFile authority(QStringLiteral(E2E_CA_FILE));
    options.trustedCaCertificates = authority.open(QIODevice::ReadOnly) ? authority.readAll() : QByteArray();
    options.windowMade = markFirstPoemShown;
    return RunWindow(argc, argv, options);
}
