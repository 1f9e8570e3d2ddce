// The installer and the zip, as a Windows user meets them: in a Wine prefix
// made anew for each run (a new account), the silent install puts the
// program, its Start-menu shortcut and its entry under Settings > Apps in
// place; the installed program shows its window and today's poem; a second
// install leaves one program and one entry; the silent uninstall removes
// what the install put there and nothing else.
#include "PoemAnswers.h"
#include "ProgramSession.h"
#include "TestCertificates.h"
#include "WineBuild.h"
#include "WineProgramChecks.h"
#include "WineSession.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kUninstallKeys
    = QStringLiteral(R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall)");
const QString kEntry = kUninstallKeys + QStringLiteral(R"(\Dovanel)");

// Where a per-user install goes, in Windows' and in this host's terms.
struct Places
{
    QString home; // the user's folder in the prefix, on this host
    QString user; // the user's name in Windows
    QString folder() const { return home + QStringLiteral("/AppData/Local/Programs/Dovanel"); }
    QString programs() const { return home + QStringLiteral("/AppData/Local/Programs"); }
    QString startMenuShortcut() const
    {
        return home + QStringLiteral("/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Dovanel.lnk");
    }
    QString desktopShortcut() const { return home + QStringLiteral("/Desktop/Dovanel.lnk"); }
    QString windowsFolder() const
    {
        return QStringLiteral(R"(C:\users\%1\AppData\Local\Programs\Dovanel)").arg(user);
    }
};

Places placesIn(const QString& prefix)
{
    const QDir users(QDir(prefix).filePath(QStringLiteral("drive_c/users")));
    for (const QString& name : users.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name != QLatin1String("Public"))
            return {users.filePath(name), name};
    return {};
}

// `reg query` of a key, as lines "    Name    REG_TYPE    Value" and the
// names of its subkeys; empty when the key is not there.
struct RegistryKey
{
    QMap<QString, QString> values;
    QStringList subkeys;
};

RegistryKey queryKey(const QString& prefix, const QString& key)
{
    QByteArray log;
    RegistryKey result;
    if (!RunInWinePrefix(prefix, {QStringLiteral("reg"), QStringLiteral("query"), key}, 60000, log).isEmpty())
        return result;
    static const QRegularExpression value(QStringLiteral(R"(^\s{4}(\S.*?)\s{4}(REG_\w+)\s{4}(.*)$)"));
    for (QString line : QString::fromLocal8Bit(log).split(u'\n')) {
        line.remove(u'\r');
        if (const auto match = value.match(line); match.hasMatch())
            result.values.insert(match.captured(1), match.captured(3));
        else if (line.startsWith(key + u'\\', Qt::CaseInsensitive))
            result.subkeys.append(line.mid(key.size() + 1));
    }
    return result;
}

QString install(const QString& prefix, const QString& installer)
{
    QByteArray log;
    return RunInWinePrefix(prefix, {installer, QStringLiteral("/S")}, 300000, log);
}

// Runs a command line as Windows would read it from the registry: the
// quoted program, then its arguments.
QString runCommandLine(const QString& prefix, const QString& commandLine)
{
    static const QRegularExpression parts(QStringLiteral(R"re(^"([^"]+)"\s*(.*)$)re"));
    const auto match = parts.match(commandLine);
    if (!match.hasMatch())
        return QStringLiteral("not a quoted program and arguments: ") + commandLine;
    QStringList arguments {match.captured(1)};
    arguments += match.captured(2).split(u' ', Qt::SkipEmptyParts);
    QByteArray log;
    return RunInWinePrefix(prefix, arguments, 300000, log);
}

// The program's version resource and manifest, read from the file with a PE
// reader.
QString resourceFaults(const QString& program)
{
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral(CMAKE_PROGRAM),
        {QStringLiteral("-DEXE=") + program, QStringLiteral("-DDESCRIPTION=Dovanel"),
            QStringLiteral("-DVERSION=" DOVANEL_VERSION), QStringLiteral("-DLICENSE=" DOVANEL_LICENSE_FILE),
            QStringLiteral("-P"), QStringLiteral(CHECK_RESOURCES_SCRIPT)});
    if (!check.waitForFinished(60000))
        return QStringLiteral("the resource check did not end");
    return check.exitCode() == 0 ? QString() : QString::fromLocal8Bit(check.readAll());
}

QStringList zipEntries(const QString& zip)
{
    QProcess list;
    list.start(QStringLiteral(CMAKE_PROGRAM),
        {QStringLiteral("-E"), QStringLiteral("tar"), QStringLiteral("tf"), zip});
    list.waitForFinished(60000);
    return QString::fromLocal8Bit(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST_F(WindowsBuildUnderWine, ProgramCarriesItsVersionAndManifest)
{
    for (const QString& program : {QDir(buildFolder()).filePath(QStringLiteral("app/Dovanel.exe")),
             QDir(buildFolder()).filePath(QStringLiteral("package/Dovanel/Dovanel.exe"))}) {
        const QString faults = resourceFaults(program);
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
    }
}

TEST_F(WindowsBuildUnderWine, ZipHoldsTheWholeFolder)
{
    const QStringList entries = zipEntries(zipFile());
    const QString top = QStringLiteral("Dovanel-" DOVANEL_VERSION "-win64/");
    for (const char* file : {"Dovanel.exe", "cncal.exe", "platforms/qwindows.dll", "Qt6Core.dll",
             "libcurl.dll", "LICENSE.txt", "licenses/Qt/LGPL-3.0-only.txt", "licenses/curl/COPYING.txt"})
        EXPECT_TRUE(entries.contains(top + QLatin1String(file))) << "the zip lacks " << file;
}

TEST_F(WindowsBuildUnderWine, InstallerInstallsRunsUpgradesAndUninstalls)
{
    const QString prefix = QDir(folder()).filePath(QStringLiteral("installer-prefix"));
    ASSERT_TRUE(QDir(prefix).removeRecursively());
    const QString installer = installerFile();
    ASSERT_TRUE(QFile::exists(installer)) << installer.toStdString();

    // The first install, silent, for the current user.
    const QString installed = install(prefix, installer);
    ASSERT_TRUE(installed.isEmpty()) << installed.toStdString();
    const Places places = placesIn(prefix);
    ASSERT_FALSE(places.home.isEmpty()) << "no user folder in the prefix";
    for (const char* file :
        {"Dovanel.exe", "cncal.exe", "Uninstall.exe", "platforms/qwindows.dll", "LICENSE.txt"})
        EXPECT_TRUE(QFile::exists(places.folder() + u'/' + QLatin1String(file))) << "not installed: " << file;
    EXPECT_TRUE(QFile::exists(places.startMenuShortcut())) << "no Start-menu shortcut";
    EXPECT_FALSE(QFile::exists(places.desktopShortcut())) << "a desktop shortcut nobody asked for";
    QFile shortcut(places.startMenuShortcut());
    ASSERT_TRUE(shortcut.open(QIODevice::ReadOnly));
    const QByteArray target = QString(places.windowsFolder() + QStringLiteral(R"(\Dovanel.exe)")).toUtf8();
    EXPECT_TRUE(shortcut.readAll().contains(target)) << "the shortcut does not start the installed program";

    const RegistryKey entry = queryKey(prefix, kEntry);
    const QString folder = places.windowsFolder();
    const QMap<QString, QString> expected {
        {QStringLiteral("DisplayName"), QStringLiteral("Dovanel")},
        {QStringLiteral("DisplayVersion"), QStringLiteral(DOVANEL_VERSION)},
        {QStringLiteral("Publisher"), QStringLiteral("The Dovanel developers")},
        {QStringLiteral("DisplayIcon"), folder + QStringLiteral(R"(\Dovanel.exe,0)")},
        {QStringLiteral("InstallLocation"), folder},
        {QStringLiteral("UninstallString"),
            u'"' + folder + QStringLiteral(R"(\Uninstall.exe" /CurrentUser)")},
        {QStringLiteral("QuietUninstallString"),
            u'"' + folder + QStringLiteral(R"(\Uninstall.exe" /S /CurrentUser)")},
        {QStringLiteral("NoModify"), QStringLiteral("0x1")},
        {QStringLiteral("NoRepair"), QStringLiteral("0x1")},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(entry.values.value(it.key()), it.value()) << "the entry's " << it.key().toStdString();
    bool sized = false;
    EXPECT_GT(entry.values.value(QStringLiteral("EstimatedSize")).toUInt(&sized, 16), 1000u)
        << "the entry's size, in KB";
    EXPECT_TRUE(sized);

    // The installed copy: its window, today's poem, the rest as from the build.
    {
        const QByteArray answer = QuietNightThoughtAnswer(QStringLiteral("今日"));
        server().SetAnswer(OkAnswer(answer));
        const qsizetype first = server().Requests().size();
        WineSession program(places.folder(), prefix, TestCertificates().authority);
        ASSERT_TRUE(program.startError().isEmpty()) << program.startError().toStdString();
        CheckShowsLoadsStepsReportsAndCloses(program, server(), first, answer, this->folder());
    }

    // A second install replaces the first in place: one folder, one entry.
    // What the user keeps beside it is not the installer's.
    QFile keep(places.programs() + QStringLiteral("/keep.txt"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    const QString again = install(prefix, installer);
    ASSERT_TRUE(again.isEmpty()) << again.toStdString();
    EXPECT_EQ(queryKey(prefix, kUninstallKeys).subkeys.filter(QStringLiteral("Dovanel")),
        QStringList {QStringLiteral("Dovanel")});
    EXPECT_EQ(QDir(places.programs()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Dovanel")});
    EXPECT_TRUE(QFile::exists(places.folder() + QStringLiteral("/Dovanel.exe")));

    // The silent uninstall, as Settings > Apps or winget runs it.
    const QString uninstalled
        = runCommandLine(prefix, entry.values.value(QStringLiteral("QuietUninstallString")));
    ASSERT_TRUE(uninstalled.isEmpty()) << uninstalled.toStdString();
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(places.folder()); }, std::chrono::seconds(60)))
        << "the folder stays: " << QDir(places.folder()).entryList().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(places.startMenuShortcut())) << "the Start-menu shortcut stays";
    EXPECT_TRUE(queryKey(prefix, kEntry).values.isEmpty()) << "the entry stays";
    EXPECT_TRUE(keep.exists()) << "the uninstaller removed a file it had not installed";
}

} // namespace
