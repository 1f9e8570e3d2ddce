// Reading answers at the edges of what is accepted: a text of unclosed
// elements refused for its depth, a poem of very many clauses read whole, and
// every shape of answer that could cost the reading time or memory, at the
// client's cap of 1 MB. Each must be read or refused in at most 50 ms, with
// at most 20 MB more memory at its peak than a good answer takes.
//
// The peak is measured in a process of its own for each shape (this program
// run with --peak INDEX): the text is decoded, the peak of the resident set
// reset (Linux's /proc/self/clear_refs), the answer read once, and the peak's
// growth over the resident set before the reading printed. Its counters:
// peakMB, and overGoodMB, the peak's growth less the good answer's.
#include "AnswerShapes.h"
#include "PoemAnswers.h"
#include "platform/Exception.h"
#include "poem/PoemReading.h"
#include "poem/XmlDocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

void BM_PoemReading_DeeplyNestedRefused(benchmark::State& state)
{
    const QString text = QString("<a>").repeated(int(state.range(0)));
    for (auto _ : state) {
        TXmlDocument document;
        document.SetXml(text);
        try {
            document.Activate();
            state.SkipWithError("a text nested this deep was accepted");
            break;
        } catch (const Exception&) {
        }
    }
}
BENCHMARK(BM_PoemReading_DeeplyNestedRefused)->Arg(100000)->Unit(benchmark::kMillisecond);

// Clauses of four nodes each: 4900 of them are near the bound on nodes.
void BM_PoemReading_ManyClauses(benchmark::State& state)
{
    const QString clause = Clause(QStringLiteral("床前明月光，"));
    const QByteArray answer = PoemAnswerXml(Clauses(clause.repeated(int(state.range(0)))));
    for (auto _ : state) {
        TXmlDocument document;
        document.SetXml(QString::fromUtf8(answer));
        document.Activate();
        benchmark::DoNotOptimize(ReadPoem(document));
    }
}
BENCHMARK(BM_PoemReading_ManyClauses)->Arg(100)->Arg(4900)->Unit(benchmark::kMillisecond);

constexpr qsizetype kAnswerCap = 1024 * 1024;

const QList<TAnswerShape>& shapes()
{
    static const QList<TAnswerShape> all = AnswerShapes(kAnswerCap);
    return all;
}

// Reads an answer as a load does; "read", or the first line of the failure.
QString readAnswer(const QString& text)
{
    TXmlDocument document;
    try {
        document.SetXml(text);
        document.Activate();
        ReadPoem(document);
        return QStringLiteral("read");
    } catch (const Exception& error) {
        return error.Message().section(QStringLiteral("\r\n"), 0, 0);
    }
}

long statusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

// --peak INDEX: the growth of the peak resident set while shape INDEX is read
// once, in KB, on standard output.
int printPeak(int index)
{
    const QString text = QString::fromUtf8(shapes().at(index).body);
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.close();
    if (!reset)
        return 1; // the peak cannot be reset here
    const long before = statusKilobytes("VmRSS:");
    readAnswer(text);
    std::printf("%ld\n", statusKilobytes("VmHWM:") - before);
    return 0;
}

// The peak's growth for a shape in MB, measured once; -1 when it cannot be.
double peakMegabytes(int index)
{
    static std::map<int, double> measured;
    if (const auto found = measured.find(index); found != measured.end())
        return found->second;
    double megabytes = -1;
    static const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    if (std::FILE* child = popen(("'" + program + "' --peak " + std::to_string(index)).c_str(), "r")) {
        long kilobytes = 0;
        if (std::fscanf(child, "%ld", &kilobytes) == 1 && pclose(child) == 0)
            megabytes = kilobytes / 1024.0;
    }
    return measured[index] = megabytes;
}

void BM_PoemReading_Shape(benchmark::State& state, int index)
{
    const TAnswerShape& shape = shapes().at(index);
    const QString text = QString::fromUtf8(shape.body);
    QString outcome;
    for (auto _ : state)
        outcome = readAnswer(text);
    state.SetLabel(outcome.left(50).toStdString());
    state.counters["KB"] = double(shape.body.size()) / 1024;
    state.counters["peakMB"] = peakMegabytes(index);
    state.counters["overGoodMB"] = peakMegabytes(index) - peakMegabytes(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0)
        return printPeak(std::atoi(argv[2]));
    for (int index = 0; index < shapes().size(); ++index)
        benchmark::RegisterBenchmark((std::string("BM_PoemReading_Shape/") + shapes()[index].name).c_str(),
            BM_PoemReading_Shape, index)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
