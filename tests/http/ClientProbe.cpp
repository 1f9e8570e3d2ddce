// A client in a process of its own, for what a test cannot see inside its
// own process: the system's trust as a private mount namespace lays it out,
// and a process that ends right after a load.
//
//   http_client_probe [--prepare] URL
//
// Prints the answer's body, or "failed: " and the failure's message, on
// standard output, and ends through main's return: exit code 0 either way.
#include "http/HttpClient.h"
#include "platform/Exception.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    const bool prepare = argc == 3 && std::strcmp(argv[1], "--prepare") == 0;
    if (argc != 2 && !prepare) {
        std::fputs("usage: http_client_probe [--prepare] URL\n", stderr);
        return 2;
    }
    QCoreApplication application(argc, argv);
    THttpClient client;
    if (prepare)
        client.Prepare();
    QString shown;
    try {
        shown = client.Get(QString::fromLocal8Bit(argv[argc - 1]));
    } catch (const Exception& error) {
        shown = QStringLiteral("failed: ") + error.Message();
    }
    std::fputs(shown.toUtf8().constData(), stdout);
    return 0;
}
