// The real program on a private X server, talking to a local stand-in of the
// poetry service: started, waited for until its window shows a painted page,
// and ended with the session.
#pragma once

#include "XDisplay.h"
#include "platform/TDate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <optional>

class TStandInServer;

// Runs the event loop until done() holds or the time is up.
template <typename F> bool waitFor(F done, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

class ProgramSession
{
public:
    static constexpr QSize kScreen {1024, 700};
    static constexpr QSize kClientSize {656, 477};

    // now fixes the program's clock to a date value; extraEnvironment adds
    // to or overrides the program's environment.
    ProgramSession(const TStandInServer& server, std::optional<TDate> now = std::nullopt,
        const QProcessEnvironment& extraEnvironment = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Empty once the window shows its poem's page (with the poem or, while
    // it loads, without); else what went wrong.
    const QString& startError() const { return FError; }

    const XDisplay& display() const { return FDisplay; }
    const TXWindow& window() const { return *FWindow; }
    QImage grab() const { return FDisplay.grab(*FWindow); }
    // The poem's page within the window.
    static QRect page();
    // Pointer and keys on the window, at points of its client area; button 3
    // is the right one.
    bool click(const QPoint& at, int button = 1) const;
    bool key(const QString& name) const;
    // Gives the window the keyboard, as a window manager would.
    bool focus() const;
    // The windows titled as the program's other than its main one (its error
    // boxes), once there is at least one; empty when none came in time.
    QList<TXWindow> waitForBoxes(std::chrono::milliseconds limit) const;
    // Gives the box the keyboard and presses Return; true once only the main
    // window is left.
    bool dismiss(const TXWindow& box) const;

    // Ends the program; false when it would not end.
    bool stop();

private:
    XDisplay FDisplay {kScreen};
    QProcess FProgram;
    std::optional<TXWindow> FWindow;
    QString FError;
};

// Before a test program returns: waiting for a QThread ends before its
// system thread has freed the TLS library's per-thread state (the stand-in
// server's threads), and a leak check at exit must not come first.
void WaitForServerThreadsToEnd();

// Pixels of an area that are dark enough to be the poem's ink.
int inkPixels(const QImage& image, const QRect& area);
int meanGray(const QImage& image, const QRect& area);
