// A poem load (request, reading, display into a QTextEdit) against the local
// stand-in server, and curl fetching the same answer from the same server.
// curl pays for a new process and a TLS handshake on every fetch. The load
// is measured with a new client, which connects and shakes hands, and with
// the window's client kept, which reuses its connection.
//
// Then the same over a slow network: eleven days loaded one after another
// through a relay that holds every piece of data 25 ms each way (a 50 ms
// round trip), beside one curl run fetching the same eleven addresses, and
// the client's fetches alone, which are what curl's compare with. The
// counters give each load in round trips: connecting and the TLS handshake
// cost two or three, a load on a kept connection one.
#include "DelayRelay.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "http/HttpClient.h"
#include "platform/Exception.h"
#include "platform/TDate.h"
#include "poem/PoemOfDay.h"
#include "poem/XmlDocument.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextEdit>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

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
    LoadPoemOfDay(kDay, server().Host(), client, document, memo, lastAnswer);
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

// A new client trusting the system's roots, as the program does, up to the
// check of the stand-in's certificate, which no system root signed: the
// first handshake's reading of the roots.
void BM_FirstHandshake_SystemRoots(benchmark::State& state)
{
    const QString address = PoemAddress(server().Host(), kDay);
    for (auto _ : state) {
        THttpClient client;
        try {
            client.Get(address);
            state.SkipWithError("a system root trusted the stand-in");
            break;
        } catch (const Exception&) {
            // the certificate check failed, as it should
        }
    }
}
BENCHMARK(BM_FirstHandshake_SystemRoots)->Unit(benchmark::kMillisecond)->UseRealTime();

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

constexpr std::chrono::milliseconds kOneWay {25};
constexpr double kRoundTripMs = 2.0 * kOneWay.count();
constexpr int kDays = 11;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each load in milliseconds, as counters in round trips: the first load, and
// the median and worst of the loads after it.
void reportLoads(benchmark::State& state, const std::vector<double>& milliseconds)
{
    const std::vector<double> later(milliseconds.begin() + 1, milliseconds.end());
    state.counters["first_rtt"] = milliseconds.front() / kRoundTripMs;
    state.counters["later_median_rtt"] = median(later) / kRoundTripMs;
    state.counters["later_max_rtt"] = *std::max_element(later.begin(), later.end()) / kRoundTripMs;
}

// Eleven days, one after another, through a new relay by a new client; each
// load is load(client, host, day), timed.
template <typename Load> void timeElevenDays(benchmark::State& state, Load load)
{
    std::vector<double> milliseconds;
    int connections = 0;
    for (auto _ : state) {
        TDelayRelay relay(server().Port(), kOneWay);
        THttpClient client;
        client.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        milliseconds.clear();
        for (int day = 0; day < kDays; ++day) {
            QElapsedTimer clock;
            clock.start();
            load(client, relay.Host(), kDay + day);
            milliseconds.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        connections = relay.Connections();
    }
    reportLoads(state, milliseconds);
    state.counters["connections"] = connections;
}

void BM_ElevenDays_OverSlowNetwork(benchmark::State& state)
{
    QTextEdit memo;
    timeElevenDays(state, [&memo](THttpClient& client, const QString& host, TDate day) {
        TXmlDocument document;
        QString lastAnswer;
        LoadPoemOfDay(day, host, client, document, memo, lastAnswer);
    });
}
BENCHMARK(BM_ElevenDays_OverSlowNetwork)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same eleven fetches without reading or showing the poems: the part of
// a load that curl's fetch is compared with.
void BM_ElevenFetches_OverSlowNetwork(benchmark::State& state)
{
    timeElevenDays(state, [](THttpClient& client, const QString& host, TDate day) {
        benchmark::DoNotOptimize(client.Get(PoemAddress(host, day)));
    });
}
BENCHMARK(BM_ElevenFetches_OverSlowNetwork)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ElevenDays_OverSlowNetwork_Curl(benchmark::State& state)
{
    std::vector<double> milliseconds;
    int connections = 0;
    for (auto _ : state) {
        TDelayRelay relay(server().Port(), kOneWay);
        QStringList arguments {"--silent", "--show-error", "--fail", "--http1.1", "--noproxy", "*",
            "--cacert", TestCertificates().authorityFile, "--write-out", "%{time_total}\\n"};
        for (int day = 0; day < kDays; ++day)
            arguments << "--output"
                      << "/dev/null" << PoemAddress(relay.Host(), kDay + day);
        QProcess curl;
        curl.start(QStringLiteral("curl"), arguments);
        if (!curl.waitForFinished(60000) || curl.exitCode() != 0) {
            state.SkipWithError("curl failed");
            return;
        }
        milliseconds.clear();
        for (const QByteArray& line : curl.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                milliseconds.push_back(line.toDouble() * 1000.0);
        connections = relay.Connections();
    }
    if (milliseconds.size() != size_t(kDays)) {
        state.SkipWithError("curl reported no time for some fetches");
        return;
    }
    reportLoads(state, milliseconds);
    state.counters["connections"] = connections;
}
BENCHMARK(BM_ElevenDays_OverSlowNetwork_Curl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    server(); // its certificates and thread are made here, outside every measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
