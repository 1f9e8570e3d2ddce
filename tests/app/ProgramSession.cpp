/*
 * Launches the program on its own X display, with an environment that points it at the test
 * server, then waits in stages: the authority file is written, the display is up, the process
 * starts, the window is found and the page is painted. Any stage that fails stores a message in
 * FError and ends the constructor early, so startError tells which step failed. The other helpers
 * drive the window with xdotool on that display and measure grabbed images by their gray levels.
 */
#include "ProgramSession.h"

#include "StandInServer.h"

#include <QDir>
#include <QFile>

ProgramSession::ProgramSession(
    const TStandInServer& server, std::optional<TDate> now, const QProcessEnvironment& extraEnvironment)
{
    // The program trusts the authority in this file; it is made anew per run.
    QFile authority(QStringLiteral(E2E_CA_FILE));
    // Truncate makes each run overwrite the file rather than add to the previous one.
    if (!authority.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        FError = QStringLiteral("cannot write ") + authority.fileName();
        return;
    }
    authority.write(TestCertificates().authority.toPem());
    authority.close();
    // An empty display name marks a display that did not start.
    if (FDisplay.name().isEmpty()) {
        FError = FDisplay.startError();
        return;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), FDisplay.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DOVANEL_E2E_SERVICE_HOST"), server.Host());
    // The date is written with 17 significant digits so its fraction, the time of day, survives
    // the trip through text: 46373.75 stays 46373.75.
    if (now)
        environment.insert(QStringLiteral("DOVANEL_E2E_NOW"), QString::number(*now, 'g', 17));
    // Inserted last so the extra variables override those set above.
    environment.insert(extraEnvironment);
    FProgram.setProcessEnvironment(environment);
    FProgram.setProcessChannelMode(QProcess::ForwardedChannels);
    FProgram.start(QStringLiteral(E2E_PROGRAM), {});
    if (!FProgram.waitForStarted(10000)) {
        FError = QStringLiteral("the program did not start: ") + FProgram.errorString();
        return;
    }

    // The wait also ends when the process exits, so a crash is reported at once rather than after
    // 90 seconds.
    const bool appeared = waitFor(
        [&] {
            FWindow = FDisplay.findWindow(QStringLiteral("Dovanel"));
            return FWindow.has_value() || FProgram.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(90));
    if (!appeared || !FWindow) {
        FError = QStringLiteral("no window titled Dovanel became visible; the program ")
            + (FProgram.state() == QProcess::NotRunning
                    ? QStringLiteral("ended with %1").arg(FProgram.exitCode())
                    : QStringLiteral("still runs"));
        return;
    }
    // The page is painted soon after the window is mapped, before the poem
    // is loaded. A window not painted yet is black: ink everywhere.
    const bool painted = waitFor(
        [&] {
            const QImage picture = grab();
            // The grab must have the client size and a mean gray above 180 on the page before the
            // page counts as painted.
            return !picture.isNull() && picture.size() == kClientSize && meanGray(picture, page()) > 180;
        },
        std::chrono::seconds(20));
    if (!painted)
        FError = QStringLiteral("the poem's page was not painted in time");
}

ProgramSession::~ProgramSession()
{
    stop();
}

bool ProgramSession::stop()
{
    if (FProgram.state() == QProcess::NotRunning)
        return true;
    // Terminate comes first, and kill only after ten seconds; the second wait lets the state show
    // the killed process.
    FProgram.terminate();
    if (!FProgram.waitForFinished(10000))
        FProgram.kill();
    FProgram.waitForFinished(5000);
    return FProgram.state() == QProcess::NotRunning;
}

QRect ProgramSession::page()
{
    // The page starts 10 pixels right of the 281-pixel panel and 10 pixels down; its width is 656
    // - 281 - 30 = 345 and its height 477 - 20 = 457.
    return QRect(281 + 10, 10, kClientSize.width() - 281 - 30, kClientSize.height() - 20);
}

bool ProgramSession::click(const QPoint& at, int button) const
{
    // A client-area point becomes a screen point by adding the window's top-left corner on the
    // display.
    const QPoint onScreen = FWindow->geometry.topLeft() + at;
    return FDisplay.xdotool({QStringLiteral("mousemove"), QString::number(onScreen.x()),
        QString::number(onScreen.y()), QStringLiteral("click"), QString::number(button)});
}

bool ProgramSession::focus() const
{
    // No window manager gives the window the keyboard: the test does.
    return FDisplay.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), FWindow->id});
}

QList<TXWindow> ProgramSession::waitForBoxes(std::chrono::milliseconds limit) const
{
    QList<TXWindow> boxes;
    waitFor(
        [&] {
            boxes = FDisplay.findWindows(QStringLiteral("Dovanel"));
            // The main window has the same title, so it is removed by its id, which leaves only
            // the boxes.
            boxes.removeIf([&](const TXWindow& w) { return w.id == FWindow->id; });
            return !boxes.isEmpty();
        },
        limit);
    return boxes;
}

bool ProgramSession::dismiss(const TXWindow& box) const
{
    // Each step runs only if the one before it succeeded; the result is true once a single window
    // with the title is left.
    return FDisplay.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box.id})
        && key(QStringLiteral("Return"))
        && waitFor([&] { return FDisplay.findWindows(QStringLiteral("Dovanel")).size() == 1; },
            std::chrono::seconds(30));
}

bool ProgramSession::key(const QString& name) const
{
    return FDisplay.xdotool({QStringLiteral("key"), name});
}

int inkPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110)
                ++count;
    return count;
}

int meanGray(const QImage& image, const QRect& area)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    // The sum is 64-bit because a large area of values up to 255 can go past the range of int.
    return int(sum / (qint64(area.width()) * area.height()));
}

void WaitForServerThreadsToEnd()
{
    const QDeadlineTimer deadline(std::chrono::seconds(2));
    // Waits at most two seconds, polling every 10 ms, while the task directory still lists more
    // than three entries.
    while (QDir(QStringLiteral("/proc/self/task")).count() > 3 && !deadline.hasExpired())
        QThread::msleep(10);
}
