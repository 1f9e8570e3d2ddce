// Reading answers at the edges of what is accepted: a text of unclosed
// elements refused for its depth, and a poem of very many clauses read whole.
// Both must take well under a second, the time a window may stay unanswered.
#include "PoemAnswers.h"
#include "platform/Exception.h"
#include "poem/PoemReading.h"
#include "poem/XmlDocument.h"

#include <benchmark/benchmark.h>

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

// Clauses of four nodes each: 8000 of them are near the bound on nodes.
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
BENCHMARK(BM_PoemReading_ManyClauses)->Arg(100)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
