// Dovanel: one classical Chinese poem a day beside a Chinese lunar calendar.
#include "app/AuricStyle.h"
#include "app/Unit1.h"
#include "app/WindowAccessible.h"

#include <QApplication>
#ifdef DOVANEL_TRUSTED_CA_FILE
#include <QFile>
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
    QApplication application(argc, argv);
#ifdef DOVANEL_CLOCK_VARIABLE
    // Only builds made for testing define this: their clock can be fixed to a
    // date value, so that a test knows where each day stands in the calendar.
    bool fixed = false;
    fixedNow = qEnvironmentVariable(DOVANEL_CLOCK_VARIABLE).toDouble(&fixed);
    if (fixed)
        SetClockSource(&fixedClock);
#endif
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
        window.showCentred();
        exitCode = application.exec();
        Form1 = nullptr;
    }
    LastAnswer.clear();
    return exitCode;
}
