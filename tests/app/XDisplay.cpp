/*
 * Runs a private Xvfb and looks at it through the usual X command-line tools. The constructor
 * starts the server, reads the display number it chooses, then polls with xwininfo until it
 * answers; name() stays empty on any failure, with the reason in startError(). Every later look
 * goes through run(), which starts one tool against that display and returns its output only on
 * success. findWindows parses xwininfo's tree and asks again per window for its map state; grab
 * hands xwd's dump to ReadXwdImage; ownerOf reads WM_TRANSIENT_FOR through xprop. The destructor
 * ends the server.
 */
#include "XDisplay.h"

#include "XwdImage.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

XDisplay::XDisplay(const QSize& screen)
{
    // -displayfd: the server picks a free display number and writes it to
    // its standard output once it accepts clients. -noreset: a server resets
    // when its last client leaves, and refuses the program that connects
    // meanwhile; the first client here is the readiness check below.
    FServer.start(QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-noreset")});
    // FName is still empty here, so name() reports the failed start.
    if (!FServer.waitForStarted(10000)) {
        FError = QStringLiteral("Xvfb did not start: ") + FServer.errorString();
        return;
    }
    // The number may come in pieces, so reading goes on until a newline arrives; a 20-second wait
    // with no data ends the loop and leaves the parse below to fail.
    QByteArray number;
    while (!number.contains('\n') && FServer.waitForReadyRead(20000))
        number += FServer.readAllStandardOutput();
    bool ok = false;
    // trimmed() drops the newline; with no usable output toInt fails, and Xvfb's error output is
    // kept as the reason.
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
        FError = QStringLiteral("Xvfb gave no display number: ")
            + QString::fromLocal8Bit(FServer.readAllStandardError());
        return;
    }
    FName = QStringLiteral(":%1").arg(display);
    // Clients are let in once the server answers a first one.
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    // run() returns nothing on any failure or nonzero exit, so an empty root listing means not
    // ready yet; it is tried every 50 ms for up to ten seconds.
    while (run(QStringLiteral("xwininfo"), {QStringLiteral("-root")}).isEmpty()) {
        // Gives up at once if Xvfb has exited, and clears FName so name() again signals the
        // failure.
        if (deadline.hasExpired() || FServer.state() == QProcess::NotRunning) {
            FError = QStringLiteral("Xvfb on %1 does not answer").arg(FName);
            FName.clear();
            return;
        }
        QThread::msleep(50);
    }
}

XDisplay::~XDisplay()
{
    // The server is asked to end first; if it has not finished within five seconds it is killed
    // and waited for once more.
    if (FServer.state() != QProcess::NotRunning) {
        FServer.terminate();
        if (!FServer.waitForFinished(5000))
            FServer.kill();
        FServer.waitForFinished(5000);
    }
}

QByteArray XDisplay::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    // The display goes in as a -display argument, which xwininfo, xwd and xprop take; any tool
    // that does not exit with 0 within 20 seconds yields an empty array.
    process.start(program, QStringList {QStringLiteral("-display"), FName} + arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

std::optional<TXWindow> XDisplay::findWindow(const QString& title) const
{
    // The first match in the tree's order, or none.
    const QList<TXWindow> windows = findWindows(title);
    if (windows.isEmpty())
        return std::nullopt;
    return windows.front();
}

bool XDisplay::xdotool(const QStringList& arguments) const
{
    QProcess process;
    // xdotool takes its display from DISPLAY, so the child gets the system environment with only
    // that variable replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), FName);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

QList<TXWindow> XDisplay::findWindows(const QString& title) const
{
    QList<TXWindow> found;
    // Lines of the tree read: 0x200006 "Dovanel": ("Dovanel" "Dovanel")  656x477+184+111  +184+111
    static const QRegularExpression line(QStringLiteral(
        R"re(^\s*(0x[0-9a-f]+) "(.*)": \((.*)\)\s+(\d+)x(\d+)[+-]\d+[+-]\d+\s+([+-]\d+)([+-]\d+)\s*$)re"));
    const QString tree = QString::fromUtf8(
        run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")}));
    for (const QString& text : tree.split(u'\n')) {
        // Groups: 1 the id, 2 the title, 3 the class list, 4 and 5 the size, 6 and 7 the absolute
        // offsets; the first pair of offsets, relative to the parent, is skipped.
        const QRegularExpressionMatch m = line.match(text);
        // The program's other windows of that title (the group leader) carry no class.
        if (!m.hasMatch() || m.captured(2) != title || m.captured(3).isEmpty())
            continue;
        TXWindow window;
        window.id = m.captured(1);
        // Built from the absolute offsets: the sample line gives a 656x477 rect at 184,111.
        window.geometry = QRect(
            m.captured(6).toInt(), m.captured(7).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
        // The tree also lists unmapped windows, so each candidate costs one more xwininfo call,
        // and only viewable ones are returned.
        const QByteArray state = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window.id});
        window.viewable = state.contains("Map State: IsViewable");
        if (window.viewable)
            found.append(window);
    }
    return found;
}

QImage XDisplay::grab(const TXWindow& window) const
{
    // A failed xwd run yields an empty dump, which ReadXwdImage turns into a null image.
    return ReadXwdImage(
        run(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"), window.id}));
}

QString XDisplay::ownerOf(const TXWindow& window) const
{
    // "WM_TRANSIENT_FOR(WINDOW): window id # 0x200006"
    const QByteArray line = run(
        QStringLiteral("xprop"), {QStringLiteral("-id"), window.id, QStringLiteral("WM_TRANSIENT_FOR")});
    // The id follows the first "# ", as 0x200006 in the sample; output without that mark, a failed
    // run included, gives an empty string.
    const qsizetype mark = line.indexOf("# ");
    if (mark < 0)
        return QString();
    return QString::fromLatin1(line.mid(mark + 2).trimmed());
}
