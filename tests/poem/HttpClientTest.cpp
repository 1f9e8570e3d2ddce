/*
 * Tests THttpClient against a local TLS server that records each request it receives and replies
 * with queued or standing canned answers. The fixture makes the client trust the test certificate
 * authority and runs a server presenting the localhost certificate. failureOfGet turns a thrown
 * Exception into its message so that cases can compare failures as strings. The tests cover the
 * request line and headers, cookie memory, status handling without redirection, certificate
 * checks, broken connections, and the connect and silence time-outs.
 */
#include "poem/HttpClient.h"
#include "StandInServer.h"
#include "platform/Exception.h"

#include "QtPrinters.h"
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class HttpClientTest : public ::testing::Test
{
protected:
    // Added to the roots the client already trusts; the test with a client lacking this call shows
    // the server is otherwise rejected.
    HttpClientTest() { client.AddTrustedCaCertificates({TestCertificates().authority}); }

    QString url(const TStandInServer& on, const QString& path = "/api/x") const
    {
        return "https://" + on.Host() + path;
    }

    // The message of the failure of a GET, or "no failure".
    QString failureOfGet(const QString& address)
    {
        try {
            client.Get(address);
        } catch (const Exception& error) {
            return error.Message();
        }
        // Returned when Get does not throw, so a test expecting a failure sees a readable
        // mismatch.
        return "no failure";
    }

    // The server presents a certificate issued for localhost by the authority trusted in the
    // constructor.
    TStandInServer server {TestCertificates().localhost};
    THttpClient client;
};

TEST_F(HttpClientTest, SendsOneHttp11GetWithTheHeadersAndReturnsTheBody)
{
    // SetAnswer gives a standing answer that is served to every request, unlike QueueAnswer.
    server.SetAnswer(OkAnswer("<R>\xE5\x94\x90</R>", "application/xml"));
    // The body arrives as UTF-8 bytes, and Get returns it decoded into a QString.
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
    // A fresh client holds no cookies, so it sends no Cookie header.
    EXPECT_FALSE(seen[0].HasHeader("Cookie"));
}

TEST_F(HttpClientTest, EveryGetIsANewRequest)
{
    // Two Gets must reach the server as two recorded requests; nothing is reused from the first
    // answer.
    client.Get(url(server));
    client.Get(url(server));
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST_F(HttpClientTest, KeepsCookiesInMemoryAndSendsThemBack)
{
    TCannedAnswer first = OkAnswer("<a/>");
    first.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "sid=abc123; Path=/"));
    first.headers.append(std::pair<QByteArray, QByteArray>("Set-Cookie", "lang=zh; Path=/api"));
    // Queued for the first Get only, so the cookies the later Gets send can only come from the
    // client's memory.
    server.QueueAnswer(first);
    client.Get(url(server, "/api/one"));
    client.Get(url(server, "/api/two"));
    client.Get(url(server, "/other"));
    const QList<TSeenRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), 3);
    // For /api/two, the cookie with Path=/api is listed before the one with Path=/.
    EXPECT_EQ(seen[1].Header("Cookie"), "lang=zh; sid=abc123") << "cookies with longer paths first";
    // /other lies outside /api, so only the Path=/ cookie is sent.
    EXPECT_EQ(seen[2].Header("Cookie"), "sid=abc123") << "a cookie goes only where its path applies";
}

TEST_F(HttpClientTest, StatusOutside2xxFailsWithTheStatusLine)
{
    struct Case
    {
        int status;
        QByteArray reason;
        THeaderList headers;
        const char* expected;
    };
    const Case cases[] = {
        {404, "Not Found", {}, "HTTP/1.1 404 Not Found"},
        {301, "Moved Permanently", {{"Location", "/moved"}}, "HTTP/1.1 301 Moved Permanently"},
        {302, "Found", {{"Location", "https://127.0.0.1:1/elsewhere"}}, "HTTP/1.1 302 Found"},
        {500, "Server Trouble Today", {}, "HTTP/1.1 500 Server Trouble Today"},
        {199, "Odd", {}, "HTTP/1.1 199 Odd"},
    };
    // Each answer carries a body, so the failure must come from the status alone. 301 and 302
    // carry a Location that is not followed, and 199 shows that any status outside 2xx fails.
    for (const auto& c : cases) {
        TCannedAnswer answer;
        answer.status = c.status;
        answer.reason = c.reason;
        answer.headers = c.headers;
        answer.body = "<html>not this</html>";
        server.QueueAnswer(answer);
        EXPECT_EQ(failureOfGet(url(server)), c.expected);
    }
    // Exactly one request per case proves that no Location was followed.
    EXPECT_EQ(server.Requests().size(), std::size(cases)) << "no redirection is followed";
}

TEST_F(HttpClientTest, AnAnswerWithoutAValidStatusLineIsNoHttpAnswer)
{
    // 20, 600 and 999 are rejected as a status line, giving the no-HTTP-answer message rather than
    // the status line itself.
    for (const int status : {20, 600, 999}) {
        TCannedAnswer answer = OkAnswer("<x/>");
        answer.status = status;
        server.QueueAnswer(answer);
        EXPECT_EQ(failureOfGet(url(server)), server.Host() + " gave no HTTP answer") << status;
    }
}

TEST_F(HttpClientTest, Any2xxStatusSucceeds)
{
    TCannedAnswer answer = OkAnswer("<x/>");
    answer.status = 203;
    answer.reason = "Non-Authoritative Information";
    server.QueueAnswer(answer);
    EXPECT_EQ(client.Get(url(server)), "<x/>");
}

TEST_F(HttpClientTest, CertificatesThatFailTheCheckGetNoRequest)
{
    struct Case
    {
        const TServerIdentity& identity;
        const char* why;
    };
    const Case cases[] = {
        {TestCertificates().untrusted, "signed by an authority nobody trusts"},
        {TestCertificates().wrongHost, "made out for another host"},
    };
    for (const auto& c : cases) {
        // A separate server for each identity; the fixture's server takes no part.
        TStandInServer impostor(c.identity);
        const QString failure = failureOfGet(url(impostor));
        EXPECT_TRUE(failure.startsWith("SSL handshake failed")) << c.why << ": " << failure.toStdString();
        // The handshake fails before the request is written, so the server with the bad
        // certificate records nothing.
        EXPECT_TRUE(impostor.Requests().isEmpty()) << c.why;
    }
}

TEST_F(HttpClientTest, WithoutTheTestAuthorityOurServerIsNotTrusted)
{
    // A client without AddTrustedCaCertificates, relying only on its default roots.
    THttpClient plain;
    try {
        plain.Get(url(server));
        ADD_FAILURE() << "the test authority is not among the system's roots";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith("SSL handshake failed")) << error.what();
    }
    EXPECT_TRUE(server.Requests().isEmpty());
}

TEST_F(HttpClientTest, TrustingOnlyOneAuthorityTrustsNoOther)
{
    THttpClient narrow;
    narrow.TrustOnlyCaCertificates({TestCertificates().authority});
    server.SetAnswer(OkAnswer("<ok/>"));
    EXPECT_EQ(narrow.Get(url(server)), "<ok/>");
    // An empty list leaves no trusted authority, so the same server now fails the handshake.
    narrow.TrustOnlyCaCertificates({});
    try {
        narrow.Get(url(server));
        ADD_FAILURE() << "an authority no longer trusted was accepted";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().startsWith("SSL handshake failed")) << error.what();
    }
}

TEST_F(HttpClientTest, BrokenConnectionsFailWithTheNetworkMessage)
{
    using TEnding = TCannedAnswer::TEnding;
    // Both endings close the connection, one before the answer and one partway through the
    // 4000-byte body, and both give the same message.
    for (const TEnding ending : {TEnding::CloseBeforeAnswer, TEnding::CloseMidBody}) {
        // Standing, so that a request sent again would meet the same end.
        TCannedAnswer answer = OkAnswer(QByteArray(4000, 'x'));
        answer.ending = ending;
        server.SetAnswer(answer);
        EXPECT_EQ(failureOfGet(url(server)), "Connection closed") << int(ending);
    }
    // Port 1 on the loopback has no listener here, so the connection is refused and the system's
    // message comes through.
    EXPECT_EQ(failureOfGet("https://127.0.0.1:1/refused"), "Connection refused");
}

TEST_F(HttpClientTest, TimesOutWhenTheServerFallsSilent)
{
    // The first argument is the connect limit and the second the silence limit, as the messages of
    // this test and the next one show.
    client.SetTimeouts(2s, 300ms);
    TCannedAnswer stall;
    stall.ending = TCannedAnswer::TEnding::Stall;
    // A stalling answer keeps the connection open and sends nothing, so only the 0.3 s silence
    // limit ends the Get.
    server.QueueAnswer(stall);
    EXPECT_EQ(failureOfGet(url(server)),
        server.Host() + " sent nothing for 0.3 seconds; the transfer was abandoned");
}

TEST_F(HttpClientTest, TimesOutWhenNoConnectionIsMade)
{
    // Takes the TCP connection but never answers the TLS handshake.
    QTcpServer silent;
    // Port 0 lets the system pick a free port, which is read back with serverPort.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    client.SetTimeouts(300ms, 2s);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(silent.serverPort());
    EXPECT_EQ(failureOfGet("https://" + host + "/x"), "Could not connect to " + host + " within 0.3 seconds");
}

TEST_F(HttpClientTest, AConnectTimeOutAbandonsItsConnectionAndTheNextGetConnectsAfresh)
{
    client.SetTimeouts(300ms, 2s);
    // Only the first handshake stalls; the second connection completes and receives the standing
    // answer.
    server.StallHandshakes(1);
    server.SetAnswer(OkAnswer("<second/>"));
    EXPECT_EQ(failureOfGet(url(server)), "Could not connect to " + server.Host() + " within 0.3 seconds");
    // qWaitFor runs the event loop for up to 5000 ms until the server sees the abandoned
    // connection closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections() == 0; }, 5000))
        << "the stalled connection is closed by the client";
    EXPECT_EQ(client.Get(url(server)), "<second/>");
    // Two connections but one request: the timed-out connection never carried a request.
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(server.Requests().size(), 1);
}

TEST_F(HttpClientTest, AConnectionClosedBeforeTheAnswerFailsAtOnceAfterOneRequest)
{
    // Standing, so that a request sent again would meet the same end.
    TCannedAnswer closed = OkAnswer("<never/>");
    closed.ending = TCannedAnswer::TEnding::CloseBeforeAnswer;
    server.SetAnswer(closed);
    // Get does not resend on a new connection after the close, as the single request and single
    // connection show.
    EXPECT_EQ(failureOfGet(url(server)), "Connection closed");
    EXPECT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(HttpClientTest, ASlowAnswerWithinTheLimitsArrives)
{
    client.SetTimeouts(2s, 2s);
    TCannedAnswer slow = OkAnswer("<slow/>");
    // The 300 ms delay stays under the 2 s silence limit, so the answer still arrives.
    slow.delay = 300ms;
    server.QueueAnswer(slow);
    EXPECT_EQ(client.Get(url(server)), "<slow/>");
}

} // namespace
