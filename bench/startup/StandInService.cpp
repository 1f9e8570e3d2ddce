// The stand-in poetry service for the cold-start benchmark: answers every
// request with 静夜思, writes the test authority to the file named, prints
// its host ("127.0.0.1:<port>") on a line and serves until it is ended.
//   stand_in_service <authority file>
#include "PoemAnswers.h"
#include "StandInServer.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: stand_in_service <authority file>\n", stderr);
        return 2;
    }
    QFile authority(QString::fromLocal8Bit(argv[1]));
    if (!authority.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || authority.write(TestCertificates().authority.toPem()) < 0) {
        std::fputs("stand_in_service: cannot write the authority file\n", stderr);
        return 1;
    }
    authority.close();
    TStandInServer server(TestCertificates().localhost);
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("2024年5月3日"))));
    std::printf("%s\n", qPrintable(server.Host()));
    std::fflush(stdout);
    return application.exec();
}
