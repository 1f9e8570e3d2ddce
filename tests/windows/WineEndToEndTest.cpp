// The Windows build of the whole program, run from its build folder under
// Wine on a private X server against the local stand-in of the poetry
// service.
#include "PoemAnswers.h"
#include "ProgramSession.h"
#include "TestCertificates.h"
#include "WineBuild.h"
#include "WineProgramChecks.h"
#include "WineSession.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST_F(WindowsBuildUnderWine, BuildFolderShowsLoadsStepsReportsAndCloses)
{
    const QByteArray answer = QuietNightThoughtAnswer(QStringLiteral("今日"));
    server().SetAnswer(OkAnswer(answer));
    const qsizetype first = server().Requests().size();
    WineSession program(QDir(buildFolder()).filePath(QStringLiteral("app")),
        QDir(folder()).filePath(QStringLiteral("wineprefix")), TestCertificates().authority);
    ASSERT_TRUE(program.startError().isEmpty()) << program.startError().toStdString();
    CheckShowsLoadsStepsReportsAndCloses(program, server(), first, answer, folder());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    WaitForServerThreadsToEnd();
    return result;
}
