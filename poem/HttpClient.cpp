#include "poem/HttpClient.h"

#include "platform/Exception.h"
#include "poem/AnswerDecoding.h"
#include "poem/AnswerHead.h"
#include "poem/CurlEventDriver.h"
#include "poem/LoadFailure.h"

#include <curl/curl.h>

#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace {

constexpr char kAcceptHeader[] = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr char kUserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";

void startCurl()
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        throw Exception(QStringLiteral("The network library could not be started: ")
            + QString::fromUtf8(curl_easy_strerror(started)));
}

} // namespace

struct THttpClient::TState
{
    TState();
    ~TState();

    void applyLimits();
    void trustOnly(const QByteArray& pem);
    void startLoad(const QString& authority);
    void silenceRanOut();
    void fail(QString message);

    static size_t onHeaderLine(char* data, size_t size, size_t count, void* state);
    static size_t onBody(char* data, size_t size, size_t count, void* state);
    static int onRequestDue(void* state, char*, char*, int, int);

    // Kept for the run: the multi handle keeps the connections and the easy
    // handle keeps the cookies and TLS sessions.
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multiHandle {
        curl_multi_init(), &curl_multi_cleanup};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easyHandle {curl_easy_init(), &curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers {
        curl_slist_append(nullptr, kAcceptHeader), &curl_slist_free_all};
    CURLM* const multi = multiHandle.get();
    CURL* const easy = easyHandle.get();
    TCurlEventDriver driver;
    THttpLimits limits;

    // The load under way.
    bool loading = false;
    TLoadContext load;
    std::optional<TAnswerHead> head;
    QByteArray body;
    std::optional<QString> failure; // found by the client itself, not by curl
    std::optional<CURLcode> result; // set when the load has ended
    QTimer silence;
    char errorText[CURL_ERROR_SIZE] = {};
};

THttpClient::TState::TState()
    : driver(multi, [this](CURL*, CURLcode ended) { result = ended; })
{
    if (!multi || !easy || !headers)
        throw Exception(QStringLiteral("The network library could not be started"));
    silence.setSingleShot(true);
    QObject::connect(&silence, &QTimer::timeout, &silence, [this] { silenceRanOut(); });

    // The request: a GET of HTTP/1.1 with the two headers of the program's
    // own, and nothing the library would add by itself.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, long {CURL_HTTP_VERSION_1_1});
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROXY, ""); // an empty proxy outweighs the environment's
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, ""); // cookies in memory, never on disk
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, long {CURL_SSLVERSION_TLSv1_2});
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Schannel (Windows) also asks whether the certificate was revoked, and
    // by default fails when nobody can tell: offline, or an authority that
    // publishes no revocation list. A certificate known to be revoked still
    // fails. OpenSSL makes no such check and ignores this.
    curl_easy_setopt(easy, CURLOPT_SSL_OPTIONS, long {CURLSSLOPT_REVOKE_BEST_EFFORT});
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TState::onHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TState::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &TState::onRequestDue);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, this);
    applyLimits();
}

THttpClient::TState::~TState()
{
    if (multi && easy)
        curl_multi_remove_handle(multi, easy);
}

void THttpClient::TState::applyLimits()
{
    // Silence is the client's own watch: curl's speed limit counts whole seconds.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.load.count()));
    // Refuses a declared length over the cap before any of it arrives; a body
    // of unknown length is counted as it comes (onBody).
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.body));
}

void THttpClient::TState::trustOnly(const QByteArray& pem)
{
    // Neither the system's bundle nor its folder of roots: only these.
    curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_blob blob {const_cast<char*>(pem.constData()), size_t(pem.size()), CURL_BLOB_COPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, pem.isEmpty() ? nullptr : &blob);
}

void THttpClient::TState::startLoad(const QString& authority)
{
    load = TLoadContext {authority, limits, false};
    head.emplace(limits.headerLine, limits.head);
    body.clear();
    failure.reset();
    result.reset();
    errorText[0] = '\0';
}

void THttpClient::TState::fail(QString message)
{
    if (!failure)
        failure = std::move(message);
}

void THttpClient::TState::silenceRanOut()
{
    if (result) // the answer completed in the same pass of the event loop
        return;
    fail(SilenceMessage(load));
    // Ends the load here; taking the handle off the multi handle closes the
    // connection, which is never used again.
    result = CURLE_OPERATION_TIMEDOUT;
}

size_t THttpClient::TState::onHeaderLine(char* data, size_t size, size_t count, void* state)
{
    auto& self = *static_cast<TState*>(state);
    const size_t bytes = size * count;
    self.silence.start(self.limits.silence);
    const TAnswerHead::TVerdict verdict = self.head->Add(QByteArrayView(data, qsizetype(bytes)));
    if (verdict == TAnswerHead::TVerdict::Fine)
        return bytes;
    self.fail(HeadFailureMessage(verdict, self.load));
    return 0; // ends the transfer
}

size_t THttpClient::TState::onBody(char* data, size_t size, size_t count, void* state)
{
    auto& self = *static_cast<TState*>(state);
    const size_t bytes = size * count;
    self.silence.start(self.limits.silence);
    if (self.body.size() + qsizetype(bytes) > self.limits.body) {
        self.fail(BodyTooLargeMessage(self.load));
        return 0;
    }
    self.body.append(data, qsizetype(bytes));
    return bytes;
}

int THttpClient::TState::onRequestDue(void* state, char*, char*, int, int)
{
    // Connected (or a kept connection taken up): from here on the load waits
    // for the answer, and silence counts.
    auto& self = *static_cast<TState*>(state);
    self.load.connected = true;
    self.silence.start(self.limits.silence);
    return CURL_PREREQFUNC_OK;
}

THttpClient::THttpClient()
{
    startCurl();
    FState = std::make_unique<TState>();
}

THttpClient::~THttpClient() = default;

void THttpClient::TrustOnlyCaCertificates(const QByteArray& pem)
{
    FState->trustOnly(pem);
}

void THttpClient::SetLimits(const THttpLimits& limits)
{
    FState->limits = limits;
    FState->applyLimits();
}

QString THttpClient::Get(const QString& url)
{
    const QUrl address(url);
    if (address.scheme() != QLatin1String("https") || address.host().isEmpty())
        throw Exception(QStringLiteral("Not an HTTPS address: %1").arg(url));
    TState& state = *FState;
    // The local event loop runs timers: one of them must not start a second
    // load over the state of this one.
    if (state.loading)
        throw Exception(QStringLiteral("A poem is still being loaded"));
    state.loading = true;
    const auto done = qScopeGuard([&state] { state.loading = false; });
    state.startLoad(address.authority());
    curl_easy_setopt(state.easy, CURLOPT_URL, address.toEncoded().constData());

    state.driver.Resume();
    const CURLMcode added = curl_multi_add_handle(state.multi, state.easy);
    if (added == CURLM_OK) {
        QEventLoop loop;
        while (!state.result)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        curl_multi_remove_handle(state.multi, state.easy);
    }
    state.silence.stop();
    state.driver.Suspend();
    if (added != CURLM_OK)
        throw Exception(QStringLiteral("The network library refused the request: ")
            + QString::fromUtf8(curl_multi_strerror(added)));

    if (state.failure)
        throw Exception(*state.failure);
    if (*state.result != CURLE_OK)
        throw Exception(
            CurlFailureMessage(*state.result, state.errorText, state.easy, state.head->Ended(), state.load));
    // curl takes a head cut short by the close for an answer without headers.
    if (!state.head->Ended())
        throw Exception(ClosedEarlyMessage(state.load));
    const int status = state.head->Status();
    if (status < 200 || status > 299)
        throw Exception(QString::fromLatin1(state.head->StatusLine()));
    return DecodeAnswerBody(state.body, state.head->Value("Content-Type"));
}
