#include "poem/HttpClient.h"

#include "platform/Exception.h"
#include "poem/AnswerDecoding.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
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

} // namespace

struct THttpClient::TState
{
    // Shared by every manager this client makes, so cookies outlive them.
    QNetworkCookieJar cookieJar;
    // Qt reuses a connection per host and port whatever the TLS settings of a
    // later request say, so a new trust setting gets a new manager.
    std::unique_ptr<QNetworkAccessManager> manager;
    QList<QSslCertificate> extraAuthorities;
    QSslConfiguration sslConfiguration = QSslConfiguration::defaultConfiguration();
    std::chrono::milliseconds connectTimeout = kDefaultTimeout;
    std::chrono::milliseconds transferTimeout = kDefaultTimeout;

    QNetworkAccessManager& currentManager()
    {
        if (!manager) {
            manager = std::make_unique<QNetworkAccessManager>();
            manager->setProxy(QNetworkProxy::NoProxy);
            manager->setCookieJar(&cookieJar);
            cookieJar.setParent(nullptr); // owned here, not by the manager
        }
        return *manager;
    }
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
    FState->manager.reset();
}

void THttpClient::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds transfer)
{
    FState->connectTimeout = connect;
    FState->transferTimeout = transfer;
}

QString THttpClient::Get(const QString& url)
{
    const QUrl address(url);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setSslConfiguration(FState->sslConfiguration);

    std::unique_ptr<QNetworkReply> reply(FState->currentManager().get(request));

    // Until the request is sent the connect limit applies; afterwards each
    // wait for more of the answer has the transfer limit.
    enum class TPhase { Connecting, Transferring } phase = TPhase::Connecting;
    std::optional<TPhase> timedOutIn;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, reply.get(), [&] {
        // The limit may run out in the same pass of the loop as the answer
        // completes; a complete answer is no time-out.
        if (reply->isFinished())
            return;
        timedOutIn = phase; // before abort(), which reports progress
        reply->abort();
    });
    const auto transferring = [&] {
        phase = TPhase::Transferring;
        watchdog.start(FState->transferTimeout);
    };
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &watchdog, transferring);
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &watchdog, transferring);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &watchdog, transferring);

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        watchdog.start(FState->connectTimeout);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    watchdog.stop();

    if (timedOutIn) {
        if (*timedOutIn == TPhase::Connecting)
            throw Exception(QStringLiteral("Could not connect to %1 within %2 seconds")
                                .arg(address.authority(), secondsText(FState->connectTimeout)));
        throw Exception(QStringLiteral("%1 sent nothing for %2 seconds; the transfer was abandoned")
                            .arg(address.authority(), secondsText(FState->transferTimeout)));
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            // HTTP/2 is off, so the answer's version is 1.1 (or 1.0, which Qt
            // does not tell apart).
            const QByteArray reason
                = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
            throw Exception(
                QStringLiteral("HTTP/1.1 %1 %2").arg(QString::number(code), QString::fromLatin1(reason)));
        }
    }
    if (reply->error() != QNetworkReply::NoError)
        throw Exception(reply->errorString());
    if (!status.isValid())
        throw Exception(QStringLiteral("%1 gave no HTTP answer").arg(address.authority()));
    return DecodeAnswerBody(reply->readAll(), reply->rawHeader("Content-Type"));
}
