#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#ifndef DOVANEL_VERSION
#error "DOVANEL_VERSION must give the project's version"
#endif

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    if (argc <= 1)
        return std::nullopt;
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
    if (parsed && extra.isEmpty() && parser.isSet(help)) {
        print(stdout, parser.helpText());
        return kCommandLineAnswered;
    }
    if (parsed && extra.isEmpty() && parser.isSet(QStringLiteral("version"))) {
        print(stdout, QStringLiteral("Dovanel %1\n").arg(QCoreApplication::applicationVersion()));
        return kCommandLineAnswered;
    }
    const QString why = !parsed ? parser.errorText()
        : extra.isEmpty()       ? QStringLiteral("no option given")
                                : QStringLiteral("unexpected argument '%1'").arg(extra.constFirst());
    print(stderr, QStringLiteral("Dovanel: %1\nUsage: Dovanel [--help | --version]\n").arg(why));
    return kCommandLineRefused;
}
