#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

#ifndef DOVANEL_VERSION
#error "DOVANEL_VERSION must give the project's version"
#endif

namespace {

// Whether the whole text reached the stream; errno says why not.
bool print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    const bool written
        = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}

// Whether the stream's file is open; writing tells elsewhere.
bool isOpen([[maybe_unused]] std::FILE* stream)
{
#ifdef Q_OS_UNIX
    return fcntl(fileno(stream), F_GETFD) != -1 || errno != EBADF;
#else
    return true;
#endif
}

// The exit code of an answer on standard output, when that is open: an answer
// that did not reach it (a closed output, a full disk) is a failure, said on
// standard error.
int answer(bool outputOpen, const QString& text)
{
    if (outputOpen && print(stdout, text))
        return kCommandLineAnswered;
    const QString why = QString::fromLocal8Bit(std::strerror(outputOpen ? errno : EBADF));
    print(stderr, QStringLiteral("Dovanel: could not write to standard output: %1\n").arg(why));
    return kCommandLineNotWritten;
}

// The arguments with which Qt has the session manager of an X11 desktop
// restart the program at the next login (its restart command, made by Qt's
// xcb platform plugin): "-session ID", then "-name NAME" when the program's
// name differs from its file's. The application object reads them.
bool isSessionRestart(int argc, char** argv)
{
    const auto option = [&](int at, const char* name) {
        return at + 1 < argc && std::strcmp(argv[at], name) == 0 && *argv[at + 1] != '\0';
    };
    return (argc == 3 && option(1, "-session")) || (argc == 5 && option(1, "-session") && option(3, "-name"));
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    if (argc <= 1 || isSessionRestart(argc, argv))
        return std::nullopt;
    // Asked before the application object opens files of its own, one of
    // which would take the number of a closed standard output.
    const bool outputOpen = isOpen(stdout);
    // Only here, where the program ends anyway: a core application needs no
    // display, and the parser takes the program's name from it for its usage
    // line.
    int coreArgc = argc;
    QCoreApplication core(coreArgc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dovanel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOVANEL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Shows a classical Chinese poem for each day beside a Chinese lunar calendar.\n"
                       "Run without arguments to open the window."));
    // Not addHelpOption(): its --help-all lists Qt's own options, which this
    // program refuses.
    const QCommandLineOption help(
        {QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    parser.addVersionOption();

    // "-platform" is read as one word, so that Qt's own options are refused by
    // name rather than letter by letter.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const bool parsed = parser.parse(QCoreApplication::arguments());
    const QStringList extra = parser.positionalArguments();
    if (parsed && extra.isEmpty() && parser.isSet(help))
        return answer(outputOpen, parser.helpText());
    if (parsed && extra.isEmpty() && parser.isSet(QStringLiteral("version")))
        return answer(outputOpen, QStringLiteral("Dovanel %1\n").arg(QCoreApplication::applicationVersion()));
    const QString why = !parsed ? parser.errorText()
        : extra.isEmpty()       ? QStringLiteral("no option given")
                                : QStringLiteral("unexpected argument '%1'").arg(extra.constFirst());
    print(stderr, QStringLiteral("Dovanel: %1\nUsage: Dovanel [--help | --version]\n").arg(why));
    return kCommandLineRefused;
}
