#include "http/HttpClient.h"

#include "http/AnswerDecoding.h"
#include "http/AnswerHead.h"
#include "http/CurlEventDriver.h"
#include "http/CurlLibrary.h"
#include "http/LoadFailure.h"
#include "platform/Exception.h"

#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace {

using namespace std::chrono_literals;

constexpr char kAcceptHeader[] = "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
constexpr char kUserAgent[] = "Mozilla/3.0 (compatible; Indy Library)";
// Our own end of a load, should curl never report one: a little after curl's.
constexpr std::chrono::milliseconds kDeadlineMargin = 2s;

bool isSuccess(long status)
{
    return status >= 200 && status <= 299;
}

} // namespace

struct THttpClient::TState
{
    TState(const THttpLimits& clientLimits, const std::optional<QByteArray>& clientTrust);
    ~TState();

    TCurlEventDriver::THandlers driverHandlers();
    void startHandle(const QUrl& address);
    void startLoad(const QString& authority);
    void end(CURLcode result);
    void fail(QString message);
    long status() const;
    QString failureMessage() const;

    static size_t onHeaderLine(char* data, size_t size, size_t count, void* state);
    static size_t onBody(char* data, size_t size, size_t count, void* state);
    static int onRequestDue(void* state, char*, char*, int, int);
    static int onNewSocket(void* state, curl_socket_t, curlsocktype);

    TCurlGlobalState library; // first made, last gone
    // Kept for the life of the client: the share holds the cookies and the
    // TLS sessions, the multi handle the connections and the DNS cache.
    std::unique_ptr<CURLSH, decltype(&curl_share_cleanup)> shareHandle {
        Curl().share_init(), Curl().share_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multiHandle {
        Curl().multi_init(), Curl().multi_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers {
        Curl().slist_append(nullptr, kAcceptHeader), Curl().slist_free_all};
    CURLSH* const share = shareHandle.get();
    CURLM* const multi = multiHandle.get();
    // The handle of the load under way, or of the last one.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easyHandle {nullptr, Curl().easy_cleanup};
    CURL* easy = nullptr;
    TCurlEventDriver driver;
    // The client's settings, as they stand when a load starts.
    const THttpLimits& limits;
    const std::optional<QByteArray>& trustedOnly; // PEM; the system's roots when unset

    // The load under way.
    bool loading = false;
    TLoadContext load;
    std::optional<TAnswerHead> head;
    QByteArray body;
    std::optional<QString> failure; // found by the client itself, not by curl
    std::optional<CURLcode> result; // set when the load has ended
    QTimer silence;
    QTimer deadline;
    char errorText[CURL_ERROR_SIZE] = {};
};

THttpClient::TState::TState(const THttpLimits& clientLimits, const std::optional<QByteArray>& clientTrust)
    : driver(multi, driverHandlers())
    , limits(clientLimits)
    , trustedOnly(clientTrust)
{
    if (!share || !multi || !headers
        || Curl().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK
        || Curl().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) != CURLSHE_OK)
        throw Exception(QStringLiteral("The network library could not be started"));
    // curl's own speed limit counts whole seconds, and a coarse timer fires early.
    silence.setSingleShot(true);
    silence.setTimerType(Qt::PreciseTimer);
    QObject::connect(&silence, &QTimer::timeout, &silence, [this] {
        fail(SilenceMessage(load));
        end(CURLE_OPERATION_TIMEDOUT);
    });
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &deadline, [this] {
        fail(
            load.connected ? LoadLimitMessage(load) : CurlFailureMessage(CURLE_OPERATION_TIMEDOUT, "", load));
        end(CURLE_OPERATION_TIMEDOUT);
    });
}

TCurlEventDriver::THandlers THttpClient::TState::driverHandlers()
{
    TCurlEventDriver::THandlers handlers;
    handlers.done = [this](CURL*, CURLcode ended) { end(ended); };
    handlers.broken = [this](CURLMcode code) {
        fail(BrokenMessage(code, load));
        end(CURLE_ABORTED_BY_CALLBACK);
    };
    handlers.received = [this] {
        // Any byte counts against silence, not only whole lines and pieces.
        if (silence.isActive())
            silence.start(limits.silence);
    };
    return handlers;
}

THttpClient::TState::~TState()
{
    if (multi && easy)
        Curl().multi_remove_handle(multi, easy);
}

// A new handle for each load: libcurl 7.x keeps a transfer's count of resends
// on the handle until it is reset, so that after a few loads that each needed
// one, a load would get none. (A reset would do, but in 7.88 it leaks the
// list of cookie files.) What outlives a load is in the share and the multi
// handle.
void THttpClient::TState::startHandle(const QUrl& address)
{
    const TCurlFunctions& curl = Curl();
    easyHandle.reset(curl.easy_init());
    easy = easyHandle.get();
    if (!easy)
        throw Exception(QStringLiteral("The network library could not make a request"));
    curl.easy_setopt(easy, CURLOPT_SHARE, share);
    // The request: a GET of HTTP/1.1 with the two headers of the program's
    // own, and nothing the library would add by itself.
    curl.easy_setopt(easy, CURLOPT_URL, address.toEncoded().constData());
    curl.easy_setopt(easy, CURLOPT_HTTP_VERSION, long {CURL_HTTP_VERSION_1_1});
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl.easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy, CURLOPT_PROXY, ""); // an empty proxy outweighs the environment's
    curl.easy_setopt(easy, CURLOPT_COOKIEFILE, ""); // cookies in memory, never on disk
    curl.easy_setopt(easy, CURLOPT_SSLVERSION, long {CURL_SSLVERSION_TLSv1_2});
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Schannel (Windows) also asks whether the certificate was revoked, and
    // by default fails when nobody can tell: offline, or an authority that
    // publishes no revocation list. A certificate known to be revoked still
    // fails. OpenSSL makes no such check and ignores this.
    curl.easy_setopt(easy, CURLOPT_SSL_OPTIONS, long {CURLSSLOPT_REVOKE_BEST_EFFORT});
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    if (trustedOnly) {
        // Neither the system's bundle nor its folder of roots: only these.
        curl.easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        curl.easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        curl_blob blob {
            const_cast<char*>(trustedOnly->constData()), size_t(trustedOnly->size()), CURL_BLOB_COPY};
        curl.easy_setopt(easy, CURLOPT_CAINFO_BLOB, trustedOnly->isEmpty() ? nullptr : &blob);
    } else if (curl.version_info(CURLVERSION_NOW)->cainfo) {
        // The system's roots are its bundle's, as for curl, apt and the rest:
        // libcurl's own default. Not its folder of roots as well, which holds
        // both less (Debian's update-ca-certificates links no local CA file
        // of several certificates there, such as a company's root and
        // intermediate in one file) and more (the snakeoil certificate that
        // make-ssl-cert links there). Read from the bundle alone, the roots
        // are kept on the multi handle (libcurl's CA cache), so that only the
        // client's first handshake reads them.
        curl.easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    // Silence is the client's own watch (onBody, onHeaderLine, the driver).
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(limits.load.count()));
    // Refuses a declared length over the cap before any of it arrives; a body
    // of unknown length is counted as it comes (onBody). A body that only the
    // close delimits is taken as whole when the close comes: libcurl 7.88
    // cannot tell a TLS close without close_notify, and a poem cut there is
    // malformed XML, which the reading refuses.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.body));

    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TState::onHeaderLine);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TState::onBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy, CURLOPT_PREREQFUNCTION, &TState::onRequestDue);
    curl.easy_setopt(easy, CURLOPT_PREREQDATA, this);
    curl.easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &TState::onNewSocket);
    curl.easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
}

void THttpClient::TState::startLoad(const QString& authority)
{
    load = TLoadContext {authority, limits};
    head.emplace(limits.headerLine, limits.head);
    body.clear();
    failure.reset();
    result.reset();
    errorText[0] = '\0';
}

void THttpClient::TState::end(CURLcode ended)
{
    // The first end counts: a timer may fire in the pass that completed the load.
    if (!result)
        result = ended;
}

void THttpClient::TState::fail(QString message)
{
    if (!failure && !result)
        failure = std::move(message);
}

long THttpClient::TState::status() const
{
    long code = 0;
    Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

size_t THttpClient::TState::onHeaderLine(char* data, size_t size, size_t count, void* state)
{
    auto& self = *static_cast<TState*>(state);
    const size_t bytes = size * count;
    self.silence.start(self.limits.silence);
    const TAnswerHead::TVerdict verdict = self.head->Add(QByteArrayView(data, qsizetype(bytes)));
    if (verdict != TAnswerHead::TVerdict::Fine) {
        self.fail(HeadFailureMessage(verdict, self.load));
        return 0; // ends the transfer
    }
    if (self.head->Ended() && !isSuccess(self.status())) {
        // The status line is the whole message: the body is never read.
        self.fail(QString::fromLatin1(self.head->StatusLine()));
        return 0;
    }
    return bytes;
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

int THttpClient::TState::onNewSocket(void* state, curl_socket_t, curlsocktype)
{
    // A connection is being made: after a resend, the load is connecting
    // again, and what the first attempt reported is no longer the news.
    auto& self = *static_cast<TState*>(state);
    if (self.load.connected) {
        self.load.connected = false;
        self.silence.stop();
        self.errorText[0] = '\0';
    }
    return CURL_SOCKOPT_OK;
}

QString THttpClient::TState::failureMessage() const
{
    if (failure)
        return *failure;
    // curl refuses a declared length over the cap before the head has ended;
    // an answer that is no success says so by its status line all the same.
    if (*result == CURLE_FILESIZE_EXCEEDED && status() >= 300)
        return QString::fromLatin1(head->StatusLine());
    TLoadContext context = load;
    context.headEnded = head->Ended();
    Curl().easy_getinfo(easy, CURLINFO_OS_ERRNO, &context.systemError);
    return CurlFailureMessage(*result, errorText, context);
}

// The network library is loaded, and its state made, by the first load.
THttpClient::THttpClient() = default;

THttpClient::~THttpClient()
{
    FinishCurlPreload();
}

void THttpClient::TrustOnlyCaCertificates(const QByteArray& pem)
{
    FTrustedOnly = pem;
}

void THttpClient::SetLimits(const THttpLimits& limits)
{
    FLimits = limits;
}

void THttpClient::Prepare()
{
    PreloadCurl();
}

QString THttpClient::Get(const QString& url)
{
    const QUrl address(url);
    if (address.scheme() != QLatin1String("https") || address.host().isEmpty())
        throw Exception(QStringLiteral("Not an HTTPS address: %1").arg(url));
    if (!FState) {
        FinishCurlPreload();
        FState = std::make_unique<TState>(FLimits, FTrustedOnly);
    }
    TState& state = *FState;
    // The local event loop runs timers: one of them must not start a second
    // load over the state of this one.
    if (state.loading)
        throw Exception(QStringLiteral("Another request is still under way"));
    state.loading = true;
    const auto done = qScopeGuard([&state] { state.loading = false; });
    state.startLoad(address.authority());
    state.startHandle(address);

    state.driver.Resume();
    const CURLMcode added = Curl().multi_add_handle(state.multi, state.easy);
    if (added == CURLM_OK) {
        state.deadline.start(state.limits.load + kDeadlineMargin);
        QEventLoop loop;
        while (!state.result)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        // Taking the handle off the multi handle closes a connection that
        // did not end cleanly, which is never used again.
        Curl().multi_remove_handle(state.multi, state.easy);
    }
    state.deadline.stop();
    state.silence.stop();
    state.driver.Suspend();
    if (added != CURLM_OK)
        throw Exception(QStringLiteral("The network library refused the request: ")
            + QString::fromUtf8(Curl().multi_strerror(added)));

    if (state.failure || *state.result != CURLE_OK)
        throw Exception(state.failureMessage());
    // curl takes a head cut short by the close for an answer without headers.
    if (!state.head->Ended())
        throw Exception(ClosedEarlyMessage(state.load));
    if (!isSuccess(state.status()))
        throw Exception(QString::fromLatin1(state.head->StatusLine()));
    return DecodeAnswerBody(state.body, state.head->Value("Content-Type"));
}
