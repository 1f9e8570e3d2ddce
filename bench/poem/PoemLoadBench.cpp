// A poem load (request, reading, display into a QTextEdit) against the local
// stand-in server, and curl fetching the same answer from the same server.
// curl pays for a new process and a TLS handshake on every fetch. The load
// is measured with a new client and with the window's client reused; both
// make a new connection and handshake per load, the new client also reads
// its trusted roots.
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "platform/TDate.h"
#include "poem/HttpClient.h"
#include "poem/PoemOfDay.h"
#include "poem/XmlDocument.h"

#include <QApplication>
#include <QProcess>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// An answer of the service's shape and size: eight clauses, some annotated.
QByteArray poemAnswer()
{
    QString clauses;
    const char* lines[] = {"春眠不觉晓，", "处处闻啼鸟。", "夜来风雨声，", "花落知多少。", "床前明月光，",
        "疑是地上霜。", "举头望明月，", "低头思故乡。"};
    int index = 0;
    for (const char* line : lines) {
        const QString comments = index % 2 == 0 ? Zhu("、", QString::number(index % 5)) : QString();
        clauses += Clause(QString::fromUtf8(line), comments);
        ++index;
    }
    return PoemAnswerXml("<d3p1:Author>孟浩然</d3p1:Author><d3p1:Dynasty>唐</d3p1:Dynasty>"
                         "<d3p1:Title><d3p1:Content>春晓</d3p1:Content></d3p1:Title>"
        + Clauses(clauses));
}

TStandInServer& server()
{
    static TStandInServer instance(TestCertificates().localhost);
    static const bool answered
        = (instance.SetAnswer(OkAnswer(poemAnswer(), "application/xml; charset=utf-8")), true);
    (void)answered;
    return instance;
}

const TDate kDay = EncodeDate(2024, 5, 3);

void loadPoem(THttpClient& client, QTextEdit& memo)
{
    TXmlDocument document;
    QString lastAnswer;
    RiQiGaiBian(kDay, server().Host(), client, document, memo, lastAnswer);
}

void BM_PoemLoad_NewClient(benchmark::State& state)
{
    QTextEdit memo;
    for (auto _ : state) {
        THttpClient client;
        client.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        loadPoem(client, memo);
    }
}
BENCHMARK(BM_PoemLoad_NewClient)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PoemLoad_KeptClient(benchmark::State& state)
{
    QTextEdit memo;
    THttpClient client;
    client.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
    loadPoem(client, memo); // the first load pays for reading the roots
    for (auto _ : state)
        loadPoem(client, memo);
}
BENCHMARK(BM_PoemLoad_KeptClient)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlFetch(benchmark::State& state)
{
    const QString address = PoemAddress(server().Host(), kDay);
    const QStringList arguments {"--silent", "--show-error", "--fail", "--http1.1", "--cacert",
        TestCertificates().authorityFile, "--output", "/dev/null", address};
    for (auto _ : state) {
        QProcess curl;
        curl.start(QStringLiteral("curl"), arguments);
        if (!curl.waitForFinished(30000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            break;
        }
    }
}
BENCHMARK(BM_CurlFetch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
