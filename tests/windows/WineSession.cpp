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

} // namespace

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
    FProgram.setProcessEnvironment(environment(true));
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
    stopServer();
}

void WineSession::stopServer() const
{
    QProcess server;
    server.setProcessEnvironment(environment(false));
    server.start(QStringLiteral(WINESERVER_PROGRAM), {QStringLiteral("-k")});
    server.waitForFinished(30000);
}

QProcessEnvironment WineSession::environment(bool withDisplay) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    if (withDisplay)
        environment.insert(QStringLiteral("DISPLAY"), FDisplay.name());
    environment.insert(QStringLiteral("WINEPREFIX"), FPrefix);
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    // No Mono or Gecko installers.
    environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    return environment;
}

bool WineSession::runWine(const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment(false));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(WINE_PROGRAM), arguments);
    const bool ended = process.waitForFinished(timeoutMs);
    FLog += process.readAll();
    if (!ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!ended || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        FError = QStringLiteral("wine %1 failed:\n%2").arg(arguments.join(u' '), output());
        return false;
    }
    return true;
}

bool WineSession::prepare(const QSslCertificate& authority)
{
    QDir().mkpath(FPrefix);
    // The prefix is made once (some seconds); later runs reuse it.
    if (!QFile::exists(QDir(FPrefix).filePath(QStringLiteral("system.reg")))
        && !runWine({QStringLiteral("wineboot"), QStringLiteral("--init")}, 300000))
        return false;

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
    // The commands above ran without a display, and so does the desktop
    // process that their server keeps for a while: a program started into
    // that server would put its windows on no screen.
    stopServer();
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
