#include "WineBuild.h"

#include "TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>

std::unique_ptr<TStandInServer> WindowsBuildUnderWine::FServer;
QString WindowsBuildUnderWine::FBuildError;

namespace {

// Cross-builds the package to talk to the stand-in at host; the folder's
// build is kept between runs, so that a later run only relinks and packs.
QString crossBuild(const QString& folder, const QString& build, const QString& host)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString log = QDir(folder).filePath(QStringLiteral("cross-build.log"));
    // Output goes to a log file rather than a pipe, so a long build cannot block on a full pipe.
    process.setStandardOutputFile(log);
    process.start(QStringLiteral(CROSS_BUILD_TOOL),
        {QStringLiteral("--package"), build, QStringLiteral("-DPOEM_SERVICE_HOST=") + host});
    // 40 × 60 × 1000 = 2,400,000 ms.
    if (!process.waitForFinished(40 * 60 * 1000)) {
        process.kill();
        // After the kill, a short wait lets the process actually end before the QProcess is
        // destroyed.
        process.waitForFinished(5000);
        return QStringLiteral("cross-build-windows --package did not finish in 40 minutes");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QFile file(log);
        file.open(QIODevice::ReadOnly);
        // Only the last 6000 bytes of the log are kept, where the build's final errors appear.
        return QStringLiteral("cross-build-windows --package failed:\n")
            + QString::fromLocal8Bit(file.readAll().right(6000));
    }
    // An empty string means the build succeeded.
    return {};
}

} // namespace

QString WindowsBuildUnderWine::folder()
{
    return QStringLiteral(WINE_TEST_BUILD);
}

QString WindowsBuildUnderWine::buildFolder()
{
    return QDir(folder()).filePath(QStringLiteral("program"));
}

QString WindowsBuildUnderWine::installerFile()
{
    return QDir(buildFolder()).filePath(QStringLiteral("Dovanel-" DOVANEL_VERSION "-win64-setup.exe"));
}

QString WindowsBuildUnderWine::zipFile()
{
    return QDir(buildFolder()).filePath(QStringLiteral("Dovanel-" DOVANEL_VERSION "-win64.zip"));
}

void WindowsBuildUnderWine::SetUpTestSuite()
{
    FServer = std::make_unique<TStandInServer>(TestCertificates().localhost);
    FBuildError = crossBuild(folder(), buildFolder(), FServer->Host());
}

void WindowsBuildUnderWine::TearDownTestSuite()
{
    FServer.reset();
}

void WindowsBuildUnderWine::SetUp()
{
    ASSERT_TRUE(FBuildError.isEmpty()) << FBuildError.toStdString();
}
