/*
 * Tests THttpClient against TStandInServer, a local TLS server that replays queued or set answers
 * and counts the requests and connections it saw. Two tests use openssl s_server and the separate
 * probe process instead. The fixture makes the client trust only the test authority and starts a
 * server with a localhost certificate; failureOfGet turns a GET into the text of its failure. Most
 * tests queue answers in order, run loads, and then read Requests() and Connections() to see what
 * went over the wire. The areas covered are request headers, connection reuse, cookies, statuses,
 * answer formats, limits and their messages, the single resend, TLS trust and proxies.
 */
#include "http/HttpClient.h"
#include "StandInServer.h"
#include "platform/Exception.h"

#include "QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace std::chrono_literals;
using TEnding = TCannedAnswer::TEnding;

class HttpClientTest : public ::testing::Test
{
protected:
    // Every fixture client trusts only the test authority, so the localhost certificate verifies
    // and a certificate from any other issuer fails.
    HttpClientTest() { client.TrustOnlyCaCertificates(TestCertificates().authority.toPem()); }

    QString url(const TStandInServer& on, const QString& path = "/api/x") const
    {
        return "https://" + on.Host() + path;
    }

    // The message of the failure of a GET, or "no failure".
    QString failureOfGet(const QString& address)
    {
        // Only Exception is turned into a message; any other exception leaves the test.
        try {
            client.Get(address);
        } catch (const Exception& error) {
            return error.Message();
        }
        return "no failure";
    }
    QString failureOfGet() { return failureOfGet(url(server)); }

    // Declared before the client, so the client is destroyed first, while the server still exists.
    TStandInServer server {TestCertificates().localhost};
    THttpClient client;
};

TEST_F(HttpClientTest, SendsOneHttp11GetWithTheHeadersAndReturnsTheBody)
{
    // An application/xml body without a declaration decodes as UTF-8.
    server.SetAnswer(OkAnswer("<R>\xE5\x94\x90</R>", "application/xml"));
    EXPECT_EQ(client.Get(url(server, "/api/RecommendedReading?type=poem&index=-1&date=2024-05-03")),
        QString::fromUtf8("<R>唐</R>"));
    const QList<TSeenRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].version, "HTTP/1.1");
    EXPECT_EQ(seen[0].target, "/api/RecommendedReading?type=poem&index=-1&date=2024-05-03");
    EXPECT_EQ(seen[0].Header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(seen[0].Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(seen[0].Header("Host"), server.Host().toLatin1());
    // The set of lower-cased names must be exactly these three, so any header added on the
    // client's own would fail the test.
    std::set<QByteArray> names;
    for (const auto& [name, value] : seen[0].headers)
        names.insert(name.toLower());
    EXPECT_EQ(names, (std::set<QByteArray> {"accept", "host", "user-agent"})) << "nothing the library adds";
}

TEST_F(HttpClientTest, EveryGetIsANewRequestOnTheKeptConnection)
{
    // With no answer set or queued, the server answers "<empty/>".
    EXPECT_EQ(client.Get(url(server)), "<empty/>");
    EXPECT_EQ(client.Get(url(server)), "<empty/>");
    EXPECT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(server.Connections(), 1) << "the second load reuses the first one's connection";
}

// Limits are taken when a load starts: a change while it runs, which the
// local event loop allows, counts from the next load on, for the caps and
// their messages alike.
TEST_F(HttpClientTest, LimitsSetDuringALoadCountFromTheNextLoad)
{
    // The 2000-byte body is over the 1024-byte cap. The timer fires 50 ms into the 300 ms delay
    // while Get runs its event loop, so the first load keeps its starting limits and succeeds, and
    // the second load fails on the new cap.
    const QByteArray body(2000, 'b');
    TCannedAnswer slow = OkAnswer(body, "text/plain");
    slow.delay = 300ms;
    server.SetAnswer(slow);
    THttpLimits smaller;
    smaller.body = 1024;
    QTimer::singleShot(50ms, [&] { client.SetLimits(smaller); });
    EXPECT_EQ(client.Get(url(server)), QString::fromLatin1(body)) << "the cap changed under the load";
    EXPECT_EQ(
        failureOfGet(), server.Host() + " sent an answer of more than 1 KB; the transfer was abandoned");
}

// The library loads and sets itself up on a thread of its own while the
// first load sets it up too; both end in one state, which outlives a client.
TEST_F(HttpClientTest, APreparedClientLoadsAtOnceAndClientsAfterItToo)
{
    // One client is prepared before it loads, and a second is prepared and destroyed in between.
    // The first client must still load afterwards, for three requests in all.
    client.Prepare();
    EXPECT_EQ(client.Get(url(server)), "<empty/>");
    {
        THttpClient another;
        another.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        another.Prepare();
        EXPECT_EQ(another.Get(url(server)), "<empty/>");
    }
    EXPECT_EQ(client.Get(url(server)), "<empty/>");
    EXPECT_EQ(server.Requests().size(), 3);
}

TEST_F(HttpClientTest, KeepsCookiesInMemoryAndSendsThemBack)
{
    // Only the first answer sets the cookies; the later loads get the server's default answer.
    TCannedAnswer first = OkAnswer("<a/>");
    first.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "sid=abc123; Path=/"));
    first.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "lang=zh; Path=/api"));
    server.QueueAnswer(first);
    client.Get(url(server, "/api/one"));
    client.Get(url(server, "/api/two"));
    client.Get(url(server, "/other"));
    const QList<TSeenRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), 3);
    // The first request carries no cookie. /api/two matches both paths, while /other matches only
    // Path=/.
    EXPECT_FALSE(seen[0].HasHeader("Cookie"));
    EXPECT_EQ(seen[1].Header("Cookie"), "lang=zh; sid=abc123") << "cookies with longer paths first";
    EXPECT_EQ(seen[2].Header("Cookie"), "sid=abc123") << "a cookie goes only where its path applies";
}

TEST_F(HttpClientTest, CookiesOfAnAnswerThatFailsAreKept)
{
    // The cookies come with a 404 and with a body cut mid-way; both loads fail, yet the third
    // request sends both cookies.
    TCannedAnswer notFound = OkAnswer("<html/>", "text/html");
    notFound.status = 404;
    notFound.reason = "Not Found";
    notFound.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "a=1"));
    TCannedAnswer cut = OkAnswer(QByteArray(4000, 'x'));
    cut.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "b=2"));
    cut.ending = TEnding::CloseMidBody;
    for (const TCannedAnswer& failing : {notFound, cut}) {
        server.QueueAnswer(failing);
        EXPECT_NE(failureOfGet(), "no failure");
    }
    client.Get(url(server));
    ASSERT_EQ(server.Requests().size(), 3);
    std::set<QByteArray> sent;
    // The order of the two cookies is not fixed, so the pairs are split on ';', trimmed and
    // compared as a set.
    for (const QByteArray& pair : server.Requests()[2].Header("Cookie").split(';'))
        sent.insert(pair.trimmed());
    EXPECT_EQ(sent, (std::set<QByteArray> {"a=1", "b=2"}));
}

TEST_F(HttpClientTest, StatusOutside2xxFailsWithTheStatusLineAsSent)
{
    struct Case
    {
        TCannedAnswer answer;
        const char* expected;
    };
    // An HTML answer with the given status, reason and extra headers added to OkAnswer's.
    const auto answer = [](int status, const QByteArray& reason, THeaderList headers = {}) {
        TCannedAnswer made = OkAnswer("<html>not this</html>", "text/html");
        made.status = status;
        made.reason = reason;
        made.headers += headers;
        return made;
    };
    // The message is the status line as received. The trailing space after 503 is dropped, and a
    // huge Content-Length on a 404 still fails by status, not by the size cap.
    const Case cases[] = {
        {answer(404, "Not Found"), "HTTP/1.1 404 Not Found"},
        {answer(301, "Moved Permanently", {{"Location", "/moved"}}), "HTTP/1.1 301 Moved Permanently"},
        {answer(302, "Found", {{"Location", "https://127.0.0.1:1/elsewhere"}}), "HTTP/1.1 302 Found"},
        {answer(500, "Server Trouble Today"), "HTTP/1.1 500 Server Trouble Today"},
        {RawAnswer("HTTP/1.0 404 Not Found\r\n\r\n", TEnding::CloseAfterAnswer), "HTTP/1.0 404 Not Found"},
        {RawAnswer("HTTP/1.1 503 \r\nContent-Length: 0\r\n\r\n"), "HTTP/1.1 503"},
        {RawAnswer("HTTP/1.1 403 Verboten \xC3\x9C\r\nContent-Length: 0\r\n\r\n"),
            "HTTP/1.1 403 Verboten \xC3\x83\xC2\x9C"},
        {RawAnswer("HTTP/1.1 404 Not Found\r\nContent-Length: 999999999999999\r\n\r\n"),
            "HTTP/1.1 404 Not Found"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(c.answer);
        EXPECT_EQ(failureOfGet(), QString::fromUtf8(c.expected));
    }
    // Each case costs exactly one request, so neither the 301 nor the 302 Location is followed.
    EXPECT_EQ(server.Requests().size(), std::size(cases)) << "no redirection is followed";
}

TEST_F(HttpClientTest, AnswersThatAWellBehavedServerMayGiveAreRead)
{
    struct Case
    {
        TCannedAnswer answer;
        const char* expected;
        const char* why;
    };
    // 1xx answers are skipped before the final one. The folded line continues Content-Type, so its
    // gb18030 charset applies. A chunk extension and a trailer are accepted, an HTTP/1.0 body runs
    // until the close, and a 204 gives empty text.
    const Case cases[] = {
        {RawAnswer("HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\n"
                   "HTTP/1.1 100 Continue\r\n\r\n"
                   "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<a/>"),
            "<a/>", "informational answers before the final one"},
        {RawAnswer(
             "HTTP/1.1 200 OK\r\nContent-Type: text/plain;\r\n charset=gb18030\r\nContent-Length: 4\r\n\r\n"
             "\xCC\xC6\xCA\xAB"),
            "唐诗", "a folded header line"},
        {RawAnswer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n<b\r\n2;x=y\r\n/>\r\n0\r\nT: "
                   "1\r\n\r\n"),
            "<b/>", "chunks, an extension and a trailer"},
        {RawAnswer("HTTP/1.0 200 OK\r\n\r\n<c/>", TEnding::CloseAfterAnswer), "<c/>",
            "a body until the close"},
        {RawAnswer("HTTP/1.1 204 No Content\r\n\r\n"), "", "no body"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(c.answer);
        // A failure becomes "failed: " plus its message, so a mismatch shows the message and the
        // loop goes on to the next case.
        QString got;
        try {
            got = client.Get(url(server));
        } catch (const Exception& error) {
            got = "failed: " + error.Message();
        }
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.why;
    }
}

// Each broken or hostile answer fails the load with its message, and the
// connection it came on is never used again.
TEST_F(HttpClientTest, BrokenAndHostileAnswersFailAndTheirConnectionIsDropped)
{
    // Short silence and load limits keep each slow case near 1.2 seconds. The other caps stay at
    // their defaults, which the messages give as 64 KB for the head, 16 KB for a line and 1024 KB
    // for the answer.
    THttpLimits limits;
    limits.silence = 400ms;
    limits.load = 1200ms;
    client.SetLimits(limits);
    const QString host = server.Host();
    const QByteArray chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    TCannedAnswer stall;
    stall.ending = TEnding::Stall;
    struct Case
    {
        TCannedAnswer answer;
        QString expected;
        const char* why;
    };
    // EndlessAnswer sends its first text and then repeats the second, optionally with a pause
    // between repeats. The 100 ms pauses stay under the 0.4 s silence limit, so only the 1.2 s
    // load limit can stop those cases.
    const Case cases[] = {
        {EndlessAnswer("HTTP/1.1 200 OK\r\n", "X-Filler: " + QByteArray(100, 'f') + "\r\n"),
            host + " sent an answer head of more than 64 KB; the transfer was abandoned",
            "a head without end"},
        {EndlessAnswer("HTTP/1.1 103 Early Hints\r\n\r\n", "HTTP/1.1 103 Early Hints\r\n\r\n"),
            host + " sent an answer head of more than 64 KB; the transfer was abandoned",
            "informational answers without end"},
        {RawAnswer("HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(20000, 'l') + "\r\nContent-Length: 0\r\n\r\n"),
            host + " sent a header line of more than 16 KB; the transfer was abandoned",
            "one long header line"},
        {EndlessAnswer("HTTP/1.1 200 OK\r\nX-Long: ", QByteArray(1024, 'l')),
            host + " sent a header line of more than 16 KB; the transfer was abandoned",
            "a header line without end"},
        {RawAnswer("HTTP/1.1 200 OK\r\nContent-Length: 999999999999999\r\n\r\n"),
            host + " sent an answer of more than 1024 KB; the transfer was abandoned",
            "a huge declared length"},
        {EndlessAnswer(chunkedHead, "1000\r\n" + QByteArray(4096, 'c') + "\r\n"),
            host + " sent an answer of more than 1024 KB; the transfer was abandoned", "chunks without end"},
        {EndlessAnswer(chunkedHead, "1\r\nt\r\n", 100ms),
            host + " did not send its whole answer within 1.2 seconds; the transfer was abandoned",
            "a byte now and then, never silent for long"},
        {stall, host + " sent nothing for 0.4 seconds; the transfer was abandoned", "silence"},
        {EndlessAnswer("HTTP/1.1 200 OK\r\nX-Slow: ", "s", 100ms),
            host + " did not send its whole answer within 1.2 seconds; the transfer was abandoned",
            "a header line a byte at a time, never silent for long"},
        {RawAnswer("HTTP/1.1 200 OK\r\nContent-Ty", TEnding::CloseAfterAnswer),
            host + " closed the connection before the answer was complete", "a head cut by the close"},
        {RawAnswer("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n<cut", TEnding::CloseAfterAnswer),
            host + " closed the connection before the answer was complete", "a body cut by the close"},
        {RawAnswer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"),
            "The connection to " + host + " broke: ", "a chunk size that is no number"},
        {RawAnswer("HTTP/1.1 199 Odd\r\nContent-Length: 3\r\n\r\nabc"), host + " gave no HTTP answer",
            "an informational answer with a body in place of the final answer"},
        {RawAnswer("HTTP/1.1 600 Beyond\r\nContent-Length: 0\r\n\r\n"), host + " gave no HTTP answer",
            "status 600"},
        {RawAnswer("HTTP/1.1 20 OK\r\nContent-Length: 0\r\n\r\n"), host + " gave no HTTP answer",
            "status 20"},
        {RawAnswer("<html>no status line</html>", TEnding::CloseAfterAnswer), host + " gave no HTTP answer",
            "no status line"},
    };
    // Each case is framed by good loads. One load before the bad answer puts a connection in use;
    // the load after it must open exactly one new connection, so the failed one was dropped and
    // not reused.
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer("<before/>"));
        ASSERT_EQ(client.Get(url(server)), "<before/>") << c.why;
        const int connections = server.Connections();
        server.QueueAnswer(c.answer);
        const QString failure = failureOfGet();
        // startsWith, because some messages go on with the text of the underlying error, as with
        // the chunk size that is no number.
        EXPECT_TRUE(failure.startsWith(c.expected)) << c.why << ": " << failure.toStdString();
        server.QueueAnswer(OkAnswer("<after/>"));
        EXPECT_EQ(client.Get(url(server)), "<after/>") << c.why;
        EXPECT_EQ(server.Connections(), connections + 1) << c.why << ": the failed connection is dropped";
    }
}

// openssl's own test server answers each GET with HTTP/1.0 and closes, and
// says in the answer whether the TLS session was new or resumed.
TEST_F(HttpClientTest, ANewConnectionResumesTheTlsSessionOfTheOneBefore)
{
    // Writes the localhost certificate and key for openssl, which listens on a port it picks
    // itself (port 0). The test waits up to 10 s for the ACCEPT line to learn the port.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const QString& name, const QByteArray& pem) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(pem) == pem.size();
    };
    ASSERT_TRUE(write("server.pem", TestCertificates().localhost.certificate.toPem()));
    ASSERT_TRUE(write("server.key", TestCertificates().localhost.key.toPem()));
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start("openssl",
        {"s_server", "-www", "-accept", "127.0.0.1:0", "-cert", folder.filePath("server.pem"), "-key",
            folder.filePath("server.key")});
    QByteArray output;
    // Captures the port digits at the end of openssl's ACCEPT line.
    const QRegularExpression accepting("ACCEPT .*:(\\d+)\\n");
    QRegularExpressionMatch port;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            output += openssl.readAll();
            port = accepting.match(QString::fromLatin1(output));
            return port.hasMatch();
        },
        10000))
        << output.toStdString();
    const QString address = "https://127.0.0.1:" + port.captured(1) + "/";

    // Per the comment above the test, s_server closes after each answer. The second GET therefore
    // needs a new connection, and its answer must report a resumed session.
    const QString first = client.Get(address);
    const QString second = client.Get(address);
    // The server is killed and waited for before the checks, so it does not outlive the test.
    openssl.kill();
    openssl.waitForFinished();
    EXPECT_TRUE(first.contains("\nNew, TLS")) << first.toStdString();
    EXPECT_TRUE(second.contains("\nReused, TLS")) << second.toStdString();
}

TEST_F(HttpClientTest, AGetIsSentAgainOnlyWhenAKeptConnectionClosedBeforeAnswering)
{
    // The server takes the request and closes without any answer.
    TCannedAnswer closed = OkAnswer("<never/>");
    closed.ending = TEnding::CloseBeforeAnswer;

    // A fresh connection: one request, then the failure.
    server.QueueAnswer(closed);
    // On a connection just opened there is no resend: one request, then the failure.
    EXPECT_EQ(failureOfGet(), server.Host() + " closed the connection without answering");
    EXPECT_EQ(server.Requests().size(), 1);

    // A kept connection that closes as the request comes: sent once more, on a new connection.
    ASSERT_EQ(client.Get(url(server)), "<empty/>");
    // The kept connection closes on request 3, and request 4 goes over one new connection and gets
    // "<again/>".
    const int connections = server.Connections();
    server.QueueAnswer(closed);
    server.QueueAnswer(OkAnswer("<again/>"));
    EXPECT_EQ(client.Get(url(server)), "<again/>");
    EXPECT_EQ(server.Requests().size(), 4);
    EXPECT_EQ(server.Connections(), connections + 1);

    // And when the new connection closes too, the load fails: twice at most.
    server.QueueAnswer(closed);
    server.QueueAnswer(closed);
    server.QueueAnswer(OkAnswer("<third time/>"));
    EXPECT_EQ(failureOfGet(), server.Host() + " closed the connection without answering");
    EXPECT_EQ(server.Requests().size(), 6);
}

// A kept connection that the server closes just as a request arrives (a
// keep-alive race, a NAT that forgot it, a machine that slept) costs a resend,
// however often it happens.
TEST_F(HttpClientTest, EveryLoadThatNeedsTheResendGetsIt)
{
    ASSERT_EQ(client.Get(url(server)), "<empty/>");
    TCannedAnswer closed = OkAnswer("<never/>");
    closed.ending = TEnding::CloseBeforeAnswer;
    // Each of seven loads needs the resend and gets it, two requests each: 1 + 14 = 15 in all.
    for (int load = 1; load <= 7; ++load) {
        server.QueueAnswer(closed);
        server.QueueAnswer(OkAnswer("<again/>"));
        EXPECT_EQ(failureOfGet(), "no failure") << "load " << load;
    }
    EXPECT_EQ(server.Requests().size(), 1 + 7 * 2);
}

TEST_F(HttpClientTest, AResendThatCannotConnectInTimeSaysSo)
{
    // The resend's new connection must also keep the connect limit.
    THttpLimits limits;
    limits.connect = 300ms;
    client.SetLimits(limits);
    ASSERT_EQ(client.Get(url(server)), "<empty/>");
    TCannedAnswer closed = OkAnswer("<never/>");
    closed.ending = TEnding::CloseBeforeAnswer;
    server.QueueAnswer(closed);
    // The new connection's handshake stalls, so the failure reported is the connect timeout, not
    // the close.
    server.StallHandshakes(1);
    EXPECT_EQ(failureOfGet(), "Could not connect to " + server.Host() + " within 0.3 seconds");
}

// Sets environment variables for its life and restores what it found.
class TEnvironment
{
public:
    // Every call saves the variable's state before changing it, even for a name already changed.
    // The destructor undoes the changes in reverse order, so the first saved state of a name is
    // the one left in place.
    void Set(const char* name, const QByteArray& value)
    {
        FSaved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value);
    }
    void Unset(const char* name)
    {
        FSaved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qunsetenv(name);
    }
    ~TEnvironment()
    {
        for (auto saved = FSaved.crbegin(); saved != FSaved.crend(); ++saved) {
            if (saved->wasSet)
                qputenv(saved->name, saved->value);
            else
                qunsetenv(saved->name);
        }
    }

private:
    struct TSaved
    {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<TSaved> FSaved;
};

TEST_F(HttpClientTest, NoProxyEvenWhenTheEnvironmentNamesOne)
{
    QString got;
    {
        TEnvironment environment;
        // Port 1 refuses connections, so a proxy taken from the environment would make the load
        // fail.
        for (const char* name : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            environment.Set(name, "http://127.0.0.1:1");
        // A build machine's exemption of loopback would let the test pass
        // with the proxy in use.
        for (const char* name : {"no_proxy", "NO_PROXY"})
            environment.Unset(name);
        got = failureOfGet();
    }
    // The load succeeds and the request reaches the server directly.
    EXPECT_EQ(got, "no failure");
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(HttpClientTest, CertificatesThatFailTheCheckGetNoRequest)
{
    struct Case
    {
        // A reference into TestCertificates(), whose certificates outlive the case array.
        const TServerIdentity& identity;
        const char* why;
    };
    const Case cases[] = {
        {TestCertificates().untrusted, "signed by an authority nobody trusts"},
        {TestCertificates().wrongHost, "made out for another host"},
    };
    // Each impostor server fails the handshake, and no request reaches it.
    for (const auto& c : cases) {
        TStandInServer impostor(c.identity);
        const QString failure = failureOfGet(url(impostor));
        EXPECT_TRUE(failure.startsWith("TLS handshake with " + impostor.Host() + " failed: "))
            << c.why << ": " << failure.toStdString();
        EXPECT_TRUE(impostor.Requests().isEmpty()) << c.why;
    }
}

TEST_F(HttpClientTest, WithoutTheTestAuthorityOurServerIsNotTrusted)
{
    // A client never told to trust only the test authority must reject the test server's
    // certificate.
    THttpClient plain;
    try {
        plain.Get(url(server));
        ADD_FAILURE() << "the test authority is not among the system's roots";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith("TLS handshake with")) << error.what();
    }
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(HttpClientTest, TrustingOnlyOneAuthorityTrustsNoOther)
{
    THttpClient narrow;
    narrow.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
    EXPECT_EQ(narrow.Get(url(server)), "<empty/>");
    // An empty PEM list leaves no trusted authority, so the next load fails its handshake.
    narrow.TrustOnlyCaCertificates({});
    try {
        narrow.Get(url(server));
        ADD_FAILURE() << "an authority no longer trusted was accepted";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith("TLS handshake with")) << error.what();
    }
}

TEST_F(HttpClientTest, AHostNameIsLookedUpAndItsAddressesTriedTillOneAnswers)
{
    // localhost is ::1 as well as 127.0.0.1, where alone the server listens.
    EXPECT_EQ(client.Get(QStringLiteral("https://localhost:%1/x").arg(server.Port())), "<empty/>");
}

TEST_F(HttpClientTest, ARefusedConnectionFailsWithTheNetworkMessage)
{
    // Port 1 refuses; the message carries the network's own reason.
    EXPECT_EQ(
        failureOfGet("https://127.0.0.1:1/refused"), "Could not connect to 127.0.0.1:1: Connection refused");
}

TEST_F(HttpClientTest, TimesOutWhenNoConnectionIsMade)
{
    // Takes the TCP connection but never answers the TLS handshake.
    QTcpServer silent;
    // The TCP connection is accepted but the TLS handshake never completes, and the 300 ms connect
    // limit covers the handshake too.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    THttpLimits limits;
    limits.connect = 300ms;
    client.SetLimits(limits);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    EXPECT_EQ(failureOfGet("https://" + host + "/x"), "Could not connect to " + host + " within 0.3 seconds");
}

TEST_F(HttpClientTest, AConnectTimeOutAbandonsItsConnectionAndTheNextGetConnectsAfresh)
{
    THttpLimits limits;
    limits.connect = 300ms;
    client.SetLimits(limits);
    // Only the first handshake stalls. The client must close that connection within 5 s, and the
    // next GET opens a second connection that carries the only request.
    server.StallHandshakes(1);
    server.SetAnswer(OkAnswer("<second/>"));
    EXPECT_EQ(failureOfGet(), "Could not connect to " + server.Host() + " within 0.3 seconds");
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections() == 0; }, 5000))
        << "the stalled connection is closed by the client";
    EXPECT_EQ(client.Get(url(server)), "<second/>");
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(HttpClientTest, ALoadStartedWhileOneIsUnderWayFailsAndSpoilsNothing)
{
    TCannedAnswer slow = OkAnswer("<first/>");
    slow.delay = 200ms;
    server.QueueAnswer(slow);
    QString nested;
    // The nested load starts during the 200 ms delay and fails at once. The outer load still gets
    // its answer, and with only two requests in all, the nested load sent nothing.
    QTimer::singleShot(50ms, [&] { nested = failureOfGet(); });
    EXPECT_EQ(client.Get(url(server)), "<first/>");
    EXPECT_EQ(nested, "Another request is still under way");
    EXPECT_EQ(client.Get(url(server)), "<empty/>");
    EXPECT_EQ(server.Requests().size(), 2);
}

// A 300 ms pause is within the 2 s silence limit.
TEST_F(HttpClientTest, ASlowAnswerWithinTheLimitsArrives)
{
    THttpLimits limits;
    limits.silence = 2s;
    client.SetLimits(limits);
    TCannedAnswer slow = OkAnswer("<slow/>");
    slow.delay = 300ms;
    server.QueueAnswer(slow);
    EXPECT_EQ(client.Get(url(server)), "<slow/>");
}

// The client in a process of its own (ClientProbe.cpp): what it printed.
struct TProbeRun
{
    // False when the probe timed out or did not exit normally.
    bool ended = false; // by main's return, in time
    int exitCode = -1;
    QString output;
};

// The probe runs synchronously with up to 30 s to finish. The exit code and standard output are
// read even when it failed, and standard error is added to the output then, so the failure message
// shows it.
TProbeRun runProbe(const QString& program, const QStringList& arguments)
{
    QProcess probe;
    probe.start(program, arguments);
    TProbeRun run;
    run.ended = probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit;
    run.exitCode = probe.exitCode();
    run.output = QString::fromUtf8(probe.readAllStandardOutput());
    if (!run.ended || run.exitCode != 0)
        run.output += " [stderr: " + QString::fromUtf8(probe.readAllStandardError()) + "]";
    return run;
}

// Prepared, one load that fails at once, and the process ends: the library's
// set-up on the preload thread must not come after the client's clean-up,
// under OpenSSL's own clean-up at exit. Before the first load waited for the
// preload, one run in two to six crashed at exit.
TEST(HttpClientProcess, APreparedClientWhoseLoadFailsAtOnceEndsCleanly)
{
    // Thirty runs, each of which must exit normally with code 0 and print the refused-connection
    // message.
    for (int run = 1; run <= 30; ++run) {
        const TProbeRun probe = runProbe(DOVANEL_CLIENT_PROBE, {"--prepare", "https://127.0.0.1:1/"});
        ASSERT_TRUE(probe.ended && probe.exitCode == 0)
            << "run " << run << ": " << probe.output.toStdString();
        ASSERT_EQ(probe.output, "failed: Could not connect to 127.0.0.1:1: Connection refused")
            << "run " << run;
    }
}

// The system's roots are its bundle's, neither less nor more. Shown in a
// private mount namespace whose /etc/ssl/certs holds a bundle with a local
// authority's root and intermediate in one file, as Debian's
// update-ca-certificates appends such a file, and a folder whose hash link
// names another authority that the bundle lacks, as make-ssl-cert links its
// snakeoil certificate there.
TEST(SystemTrust, TheBundleIsTrustedAndTheFolderOfRootsIsNot)
{
    QProcess namespaces;
    // unshare --mount true shows whether a private mount namespace can be made here; if not, the
    // test is skipped.
    namespaces.start("unshare", {"--mount", "true"});
    if (!namespaces.waitForFinished(10000) || namespaces.exitStatus() != QProcess::NormalExit
        || namespaces.exitCode() != 0)
        GTEST_SKIP() << "no private mount namespace here (it takes root)";

    QTemporaryDir certs;
    ASSERT_TRUE(certs.isValid());
    const auto write = [&](const QString& name, const QByteArray& pem) {
        QFile file(certs.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(pem) == pem.size();
    };
    // The bundle holds the local authority; folder-only.pem holds an authority that appears only
    // through the folder's hash link.
    ASSERT_TRUE(write("ca-certificates.crt", TestCertificates().localAuthority));
    ASSERT_TRUE(write("folder-only.pem", TestCertificates().untrustedAuthority));
    QProcess rehash;
    rehash.start("openssl", {"rehash", certs.path()});
    ASSERT_TRUE(rehash.waitForFinished(30000) && rehash.exitCode() == 0);
    // openssl rehash must leave exactly one *.0 hash link in the folder.
    ASSERT_EQ(QDir(certs.path()).entryList({"*.0"}).size(), 1) << "the folder's one hash link";

    const auto fetch = [&](const TStandInServer& server) {
        // Inside the new namespace, sh bind-mounts the temporary folder over /etc/ssl/certs and
        // then execs the probe; "sh" fills $0, and $1 to $3 are the folder, the probe path and the
        // URL.
        return runProbe("unshare",
            {"--mount", "sh", "-c", "mount --bind \"$1\" /etc/ssl/certs && exec \"$2\" \"$3\"", "sh",
                certs.path(), DOVANEL_CLIENT_PROBE, "https://" + server.Host() + "/x"});
    };
    // The local authority is trusted through the bundle alone, so this load succeeds.
    TStandInServer local(TestCertificates().local);
    const TProbeRun fromLocal = fetch(local);
    EXPECT_TRUE(fromLocal.ended);
    EXPECT_EQ(fromLocal.output, QStringLiteral("<empty/>"))
        << "a local authority of two certificates in the bundle";

    // This authority appears only in the folder, so the handshake fails and the server sees no
    // request.
    TStandInServer folderOnly(TestCertificates().untrusted);
    const TProbeRun fromFolderOnly = fetch(folderOnly);
    EXPECT_TRUE(fromFolderOnly.ended);
    EXPECT_TRUE(
        fromFolderOnly.output.startsWith("failed: TLS handshake with " + folderOnly.Host() + " failed: "))
        << "an authority in the folder only: " << fromFolderOnly.output.toStdString();
    EXPECT_TRUE(folderOnly.Requests().isEmpty());
}

} // namespace
