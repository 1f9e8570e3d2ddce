#include "poem/HttpClient.h"

#include "platform/Exception.h"
#include "poem/AnswerDecoding.h"
#include "poem/HttpAnswer.h"

#include <QEventLoop>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace {

constexpr std::chrono::milliseconds kDefaultTimeout {15000};

QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0);
}

// Reading the system's roots takes tens of milliseconds, so it is done once.
const QList<QSslCertificate>& systemRoots()
{
    static const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    return roots;
}

QByteArray requestHead(const QUrl& address, const QList<QNetworkCookie>& cookies)
{
    QByteArray target = address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    if (target.isEmpty())
        target = "/";
    QByteArray head = "GET " + target + " HTTP/1.1\r\n";
    head += "Host: " + address.authority(QUrl::FullyEncoded).toLatin1() + "\r\n";
    head += "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n";
    head += "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n";
    if (!cookies.isEmpty()) {
        QList<QByteArray> pairs;
        for (const QNetworkCookie& cookie : cookies)
            pairs.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
        head += "Cookie: " + pairs.join("; ") + "\r\n";
    }
    head += "Connection: close\r\n\r\n";
    return head;
}

// The message for a connection that failed, in the words of Qt's own HTTP
// stack, so that the messages stay those the program has always shown.
QString socketFailure(const QSslSocket& socket, QAbstractSocket::SocketError error, const QUrl& address)
{
    switch (error) {
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("Connection closed");
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("Host %1 not found").arg(address.host());
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("SSL handshake failed: ") + socket.errorString();
    default:
        return socket.errorString();
    }
}

} // namespace

struct THttpClient::TState
{
    QNetworkCookieJar cookieJar;
    QList<QSslCertificate> extraAuthorities;
    QSslConfiguration sslConfiguration = QSslConfiguration::defaultConfiguration();
    std::chrono::milliseconds connectTimeout = kDefaultTimeout;
    std::chrono::milliseconds transferTimeout = kDefaultTimeout;
};

THttpClient::THttpClient()
    : FState(std::make_unique<TState>())
{
}

THttpClient::~THttpClient() = default;

void THttpClient::AddTrustedCaCertificates(const QList<QSslCertificate>& certificates)
{
    FState->extraAuthorities += certificates;
    // Naming any authority turns off Qt's loading of the system roots on
    // demand, so they are named too.
    FState->sslConfiguration = QSslConfiguration::defaultConfiguration();
    FState->sslConfiguration.setCaCertificates(systemRoots() + FState->extraAuthorities);
}

void THttpClient::TrustOnlyCaCertificates(const QList<QSslCertificate>& certificates)
{
    FState->extraAuthorities = certificates;
    FState->sslConfiguration = QSslConfiguration::defaultConfiguration();
    FState->sslConfiguration.setCaCertificates(certificates);
}

void THttpClient::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds transfer)
{
    FState->connectTimeout = connect;
    FState->transferTimeout = transfer;
}

QString THttpClient::Get(const QString& url)
{
    const QUrl address(url);
    if (address.scheme() != QLatin1String("https") || address.host().isEmpty())
        throw Exception(QStringLiteral("Not an HTTPS address: %1").arg(url));
    const QByteArray request = requestHead(address, FState->cookieJar.cookiesForUrl(address));

    QSslSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.setSslConfiguration(FState->sslConfiguration);
    THttpAnswer answer;
    std::optional<QString> failure;
    QEventLoop loop;

    // Until the request is sent the connect limit applies; afterwards each
    // wait for more of the answer has the transfer limit.
    enum class TPhase { Connecting, Transferring } phase = TPhase::Connecting;
    const auto ended = [&] { return answer.State() == THttpAnswer::TState::Complete || failure; };
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &loop, [&] {
        // The limit may run out in the same pass of the loop as the answer
        // completes; a complete answer is no time-out.
        if (ended())
            return;
        failure = phase == TPhase::Connecting
            ? QStringLiteral("Could not connect to %1 within %2 seconds")
                  .arg(address.authority(), secondsText(FState->connectTimeout))
            : QStringLiteral("%1 sent nothing for %2 seconds; the transfer was abandoned")
                  .arg(address.authority(), secondsText(FState->transferTimeout));
        loop.quit();
    });

    qint64 unsent = request.size();
    QObject::connect(&socket, &QSslSocket::encrypted, &loop, [&] { socket.write(request); });
    QObject::connect(&socket, &QSslSocket::bytesWritten, &loop, [&](qint64 written) {
        unsent -= written;
        if (unsent <= 0 && phase == TPhase::Connecting) {
            phase = TPhase::Transferring;
            watchdog.start(FState->transferTimeout);
        }
    });
    const auto malformed = [&] { return QStringLiteral("%1 gave no HTTP answer").arg(address.authority()); };
    QObject::connect(&socket, &QSslSocket::readyRead, &loop, [&] {
        if (ended())
            return;
        if (phase == TPhase::Transferring)
            watchdog.start(FState->transferTimeout);
        if (answer.Feed(socket.readAll()) == THttpAnswer::TState::Malformed)
            failure = malformed();
        if (ended())
            loop.quit();
    });
    // The connection failed or closed: whatever arrived before is read first,
    // since it may be the whole answer.
    const auto closed = [&](QAbstractSocket::SocketError error) {
        if (ended())
            return;
        answer.Feed(socket.readAll());
        if (error == QAbstractSocket::RemoteHostClosedError)
            answer.Close();
        if (answer.State() == THttpAnswer::TState::Malformed)
            failure = malformed();
        else if (answer.State() != THttpAnswer::TState::Complete)
            failure = socketFailure(socket, error, address);
        loop.quit();
    };
    QObject::connect(&socket, &QSslSocket::errorOccurred, &loop, closed);
    QObject::connect(
        &socket, &QSslSocket::disconnected, &loop, [&] { closed(QAbstractSocket::RemoteHostClosedError); });

    watchdog.start(FState->connectTimeout);
    socket.connectToHostEncrypted(address.host(), quint16(address.port(443)));
    if (!ended())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watchdog.stop();
    // The connection serves this one request only.
    socket.abort();

    if (failure)
        throw Exception(*failure);
    for (const QByteArray& setCookie : answer.Values("Set-Cookie"))
        FState->cookieJar.setCookiesFromUrl(QNetworkCookie::parseCookies(setCookie), address);
    const int code = answer.Status();
    if (code < 200 || code > 299)
        throw Exception(QStringLiteral("HTTP/1.1 %1 %2")
                            .arg(QString::number(code), QString::fromLatin1(answer.Reason())));
    return DecodeAnswerBody(answer.Body(), answer.Value("Content-Type"));
}
