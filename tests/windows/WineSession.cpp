#include "WineSession.h"

#include "ProgramSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

constexpr QSize kScreen {1024, 700};

// Where Windows keeps the roots it trusts for the whole machine; Wine fills
// it from the host's roots and Schannel's checks read it.
const QString kRootStoreKey
    = QStringLiteral(R"(HKEY_LOCAL_MACHINE\Software\Microsoft\SystemCertificates\Root\Certificates)");

// A certificate as the registry keeps it in a store: one serialized element
// (CERT_CERT_PROP_ID, its flags, its length, the DER bytes), under its SHA-1
// thumbprint.
QByteArray rootStoreEntry(const QSslCertificate& certificate, QByteArray& thumbprint)
{
    const QByteArray der = certificate.toDer();
    thumbprint = QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper();
    QByteArray blob;
    for (const quint32 word : {quint32(32), quint32(1), quint32(der.size())})
        for (int shift = 0; shift < 32; shift += 8)
            blob.append(char((word >> shift) & 0xff));
    blob.append(der);
    QByteArray hex;
    for (const char byte : blob)
        hex += QByteArray(1, byte).toHex() + ',';
    hex.chop(1);
    return "REGEDIT4\r\n\r\n[" + kRootStoreKey.toLatin1() + '\\' + thumbprint + "]\r\n\"Blob\"=hex:" + hex
        + "\r\n";
}

QProcessEnvironment wineEnvironment(const QString& prefix, const QString& display)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("WINEPREFIX"), prefix);
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No Mono or Gecko installers.
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    return environment;
}

void stopWineServer(const QString& prefix)
{
    QProcess server;
    server.setProcessEnvironment(wineEnvironment(prefix, {}));
    server.start(QStringLiteral(WINESERVER_PROGRAM), {QStringLiteral("-k")});
    server.waitForFinished(30000);
}

QString runWine(const QString& prefix, const QStringList& arguments, int timeoutMs, QByteArray& log)
{
    QProcess process;
    process.setProcessEnvironment(wineEnvironment(prefix, {}));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(WINE_PROGRAM), arguments);
    const bool ended = process.waitForFinished(timeoutMs);
    log += process.readAll();
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("wine %1 failed (exit %2):\n%3")
            .arg(arguments.join(u' '))
            .arg(ended ? process.exitCode() : -1)
            .arg(QString::fromLocal8Bit(log));
    return {};
}

} // namespace

QString RunInWinePrefix(const QString& prefix, const QStringList& arguments, int timeoutMs, QByteArray& log)
{
    QDir().mkpath(prefix);
    // A prefix is made once (some seconds); later runs reuse it.
    if (!QFile::exists(QDir(prefix).filePath(QStringLiteral("system.reg")))) {
        const QString error
            = runWine(prefix, {QStringLiteral("wineboot"), QStringLiteral("--init")}, 300000, log);
        if (!error.isEmpty())
            return error;
    }
    const QString error = runWine(prefix, arguments, timeoutMs, log);
    // What the command started and left running (an uninstaller's copy of
    // itself) ends first; then the desktop process that the server keeps for
    // a while, which has no display: a program started into that server
    // would put its windows on no screen.
    QProcess server;
    server.setProcessEnvironment(wineEnvironment(prefix, {}));
    server.start(QStringLiteral(WINESERVER_PROGRAM), {QStringLiteral("-w")});
    if (!server.waitForFinished(60000))
        server.kill();
    server.waitForFinished(5000);
    stopWineServer(prefix);
    return error;
}

WineSession::WineSession(
    const QString& programFolder, const QString& prefix, const QSslCertificate& authority)
    : FPrefix(prefix)
    , FDisplay(kScreen)
{
    if (FDisplay.name().isEmpty()) {
        FError = FDisplay.startError();
        return;
    }
    if (!prepare(authority))
        return;
    FProgram.setProcessEnvironment(wineEnvironment(FPrefix, FDisplay.name()));
    FProgram.setProcessChannelMode(QProcess::MergedChannels);
    FProgram.setWorkingDirectory(programFolder);
    FProgram.start(
        QStringLiteral(WINE_PROGRAM), {QDir(programFolder).filePath(QStringLiteral("Dovanel.exe"))});
    if (!FProgram.waitForStarted(10000)) {
        FError = QStringLiteral("wine did not start: ") + FProgram.errorString();
        return;
    }
    const bool appeared = waitFor(
        [&] {
            FLog += FProgram.readAll();
            FWindow = FDisplay.findWindow(QStringLiteral("Dovanel"));
            return (FWindow && FWindow->viewable) || FProgram.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(120));
    if (!appeared || !FWindow) {
        FError = QStringLiteral("no window titled Dovanel became visible; Dovanel.exe ")
            + (FProgram.state() == QProcess::NotRunning
                    ? QStringLiteral("ended with %1").arg(FProgram.exitCode())
                    : QStringLiteral("still runs"))
            + QStringLiteral("; its output:\n") + output();
    }
}

WineSession::~WineSession()
{
    if (FProgram.state() != QProcess::NotRunning) {
        FProgram.kill();
        FProgram.waitForFinished(5000);
    }
    // Nothing of Wine's in this prefix is left behind the test.
    stopWineServer(FPrefix);
}

bool WineSession::runWine(const QStringList& arguments, int timeoutMs)
{
    FError = RunInWinePrefix(FPrefix, arguments, timeoutMs, FLog);
    return FError.isEmpty();
}

bool WineSession::prepare(const QSslCertificate& authority)
{
    QDir().mkpath(FPrefix);
    // The tests' authority is made anew by each run: the last run's leaves
    // the store, this run's enters it.
    QFile last(QDir(FPrefix).filePath(QStringLiteral("dovanel-test-authority.txt")));
    if (last.open(QIODevice::ReadOnly)) {
        const QString thumbprint = QString::fromLatin1(last.readAll().trimmed());
        last.close();
        if (!thumbprint.isEmpty())
            runWine({QStringLiteral("reg"), QStringLiteral("delete"), kRootStoreKey + u'\\' + thumbprint,
                        QStringLiteral("/f")},
                60000);
        FError.clear();
    }
    QByteArray thumbprint;
    const QByteArray entry = rootStoreEntry(authority, thumbprint);
    QFile registryFile(QDir(FPrefix).filePath(QStringLiteral("dovanel-test-authority.reg")));
    if (!registryFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || registryFile.write(entry) != entry.size())
        return FError = QStringLiteral("cannot write ") + registryFile.fileName(), false;
    registryFile.close();
    if (!runWine({QStringLiteral("reg"), QStringLiteral("import"), registryFile.fileName()}, 60000))
        return false;
    if (!last.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return FError = QStringLiteral("cannot write ") + last.fileName(), false;
    last.write(thumbprint);
    return true;
}

bool WineSession::close()
{
    if (!FWindow || FProgram.state() == QProcess::NotRunning)
        return false;
    // No window manager gives the window the keyboard: the test does.
    FDisplay.xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), FWindow->id});
    FDisplay.xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")});
    const bool ended = waitFor(
        [&] {
            FLog += FProgram.readAll();
            return FProgram.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(30));
    return ended && FProgram.exitStatus() == QProcess::NormalExit && FProgram.exitCode() == 0;
}
