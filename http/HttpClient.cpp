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

// One load from its start to its end: its easy handle and all that comes of
// it, made for each load and gone with it, as libcurl's examples keep one
// struct per transfer, so that nothing of a load is left over for the next.
// libcurl's callbacks get it as their data. Its limits are the client's as
// they stood when it started: its caps and its messages read the same ones.
//
// A new handle for each load also because libcurl 7.x keeps a transfer's
// count of resends on the handle until it is reset, so that after a few loads
// that each needed one, a load would get none. (A reset would do, but in 7.88
// it leaks the list of cookie files.) What outlives a load is in the share
// and the multi handle.
struct TLoad
{
    TLoad(const QUrl& address, const THttpLimits& limits, const std::optional<QByteArray>& trustedOnly,
        CURLSH* share, const curl_slist* headers);
    TLoad(const TLoad&) = delete;
    TLoad& operator=(const TLoad&) = delete;

    void end(CURLcode ended);
    void fail(QString message);
    long status() const;
    // Once the load has ended: the body as text, or the failure thrown.
    QString answer() const;
    QString failureMessage() const;

    static size_t onHeaderLine(char* data, size_t size, size_t count, void* load);
    static size_t onBody(char* data, size_t size, size_t count, void* load);
    static int onRequestDue(void* load, char*, char*, int, int);
    static int onNewSocket(void* load, curl_socket_t, curlsocktype);

    TLoadContext context; // the authority, the limits and how far the load came
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy {nullptr, Curl().easy_cleanup};
    TAnswerHead head;
    QByteArray body;
    std::optional<QString> failure; // found by the client itself, not by curl
    std::optional<CURLcode> result; // set when the load has ended
    QTimer silence;
    QTimer deadline;
    char errorText[CURL_ERROR_SIZE] = {};
};

TLoad::TLoad(const QUrl& address, const THttpLimits& limits, const std::optional<QByteArray>& trustedOnly,
    CURLSH* share, const curl_slist* headers)
    : context {address.authority(), limits}
    , head(limits.headerLine, limits.head)
{
    // curl's own speed limit counts whole seconds, and a coarse timer fires early.
    silence.setSingleShot(true);
    silence.setTimerType(Qt::PreciseTimer);
    QObject::connect(&silence, &QTimer::timeout, &silence, [this] {
        fail(SilenceMessage(context));
        end(CURLE_OPERATION_TIMEDOUT);
    });
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &deadline, [this] {
        fail(context.connected ? LoadLimitMessage(context)
                               : CurlFailureMessage(CURLE_OPERATION_TIMEDOUT, "", context));
        end(CURLE_OPERATION_TIMEDOUT);
    });

    const TCurlFunctions& curl = Curl();
    easy.reset(curl.easy_init());
    CURL* const handle = easy.get();
    if (!handle)
        throw Exception(QStringLiteral("The network library could not make a request"));
    curl.easy_setopt(handle, CURLOPT_PRIVATE, this);
    curl.easy_setopt(handle, CURLOPT_SHARE, share);
    // The request: a GET of HTTP/1.1 with the two headers of the program's
    // own, and nothing the library would add by itself.
    curl.easy_setopt(handle, CURLOPT_URL, address.toEncoded().constData());
    curl.easy_setopt(handle, CURLOPT_HTTP_VERSION, long {CURL_HTTP_VERSION_1_1});
    curl.easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl.easy_setopt(handle, CURLOPT_USERAGENT, kUserAgent);
    curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(handle, CURLOPT_PROXY, ""); // an empty proxy outweighs the environment's
    curl.easy_setopt(handle, CURLOPT_COOKIEFILE, ""); // cookies in memory, never on disk
    curl.easy_setopt(handle, CURLOPT_SSLVERSION, long {CURL_SSLVERSION_TLSv1_2});
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Schannel (Windows) also asks whether the certificate was revoked, and
    // by default fails when nobody can tell: offline, or an authority that
    // publishes no revocation list. A certificate known to be revoked still
    // fails. OpenSSL makes no such check and ignores this.
    curl.easy_setopt(handle, CURLOPT_SSL_OPTIONS, long {CURLSSLOPT_REVOKE_BEST_EFFORT});
    curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    if (trustedOnly) {
        // Neither the system's bundle nor its folder of roots: only these.
        curl.easy_setopt(handle, CURLOPT_CAINFO, nullptr);
        curl.easy_setopt(handle, CURLOPT_CAPATH, nullptr);
        curl_blob blob {
            const_cast<char*>(trustedOnly->constData()), size_t(trustedOnly->size()), CURL_BLOB_COPY};
        curl.easy_setopt(handle, CURLOPT_CAINFO_BLOB, trustedOnly->isEmpty() ? nullptr : &blob);
    } else if (curl.version_info(CURLVERSION_NOW)->cainfo) {
        // The system's roots are its bundle's, as for curl, apt and the rest:
        // libcurl's own default. Not its folder of roots as well, which holds
        // both less (Debian's update-ca-certificates links no local CA file
        // of several certificates there, such as a company's root and
        // intermediate in one file) and more (the snakeoil certificate that
        // make-ssl-cert links there). Read from the bundle alone, the roots
        // are kept on the multi handle (libcurl's CA cache), so that only the
        // client's first handshake reads them.
        curl.easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }

    // Silence is the client's own watch (onBody, onHeaderLine, the driver).
    curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    curl.easy_setopt(handle, CURLOPT_TIMEOUT_MS, long(limits.load.count()));
    // Refuses a declared length over the cap before any of it arrives; a body
    // of unknown length is counted as it comes (onBody). A body that only the
    // close delimits is taken as whole when the close comes: libcurl 7.88
    // cannot tell a TLS close without close_notify, and a poem cut there is
    // malformed XML, which the reading refuses.
    curl.easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.body));

    curl.easy_setopt(handle, CURLOPT_HEADERFUNCTION, &TLoad::onHeaderLine);
    curl.easy_setopt(handle, CURLOPT_HEADERDATA, this);
    curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, &TLoad::onBody);
    curl.easy_setopt(handle, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(handle, CURLOPT_PREREQFUNCTION, &TLoad::onRequestDue);
    curl.easy_setopt(handle, CURLOPT_PREREQDATA, this);
    curl.easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, &TLoad::onNewSocket);
    curl.easy_setopt(handle, CURLOPT_SOCKOPTDATA, this);
}

void TLoad::end(CURLcode ended)
{
    // The first end counts: a timer may fire in the pass that completed the load.
    if (!result)
        result = ended;
}

void TLoad::fail(QString message)
{
    if (!failure && !result)
        failure = std::move(message);
}

long TLoad::status() const
{
    long code = 0;
    Curl().easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &code);
    return code;
}

size_t TLoad::onHeaderLine(char* data, size_t size, size_t count, void* load)
{
    auto& self = *static_cast<TLoad*>(load);
    const size_t bytes = size * count;
    self.silence.start(self.context.limits.silence);
    const TAnswerHead::TVerdict verdict = self.head.Add(QByteArrayView(data, qsizetype(bytes)));
    if (verdict != TAnswerHead::TVerdict::Fine) {
        self.fail(HeadFailureMessage(verdict, self.context));
        return 0; // ends the transfer
    }
    if (self.head.Ended() && !isSuccess(self.status())) {
        // The status line is the whole message: the body is never read.
        self.fail(QString::fromLatin1(self.head.StatusLine()));
        return 0;
    }
    return bytes;
}

size_t TLoad::onBody(char* data, size_t size, size_t count, void* load)
{
    auto& self = *static_cast<TLoad*>(load);
    const size_t bytes = size * count;
    self.silence.start(self.context.limits.silence);
    if (self.body.size() + qsizetype(bytes) > self.context.limits.body) {
        self.fail(BodyTooLargeMessage(self.context));
        return 0;
    }
    self.body.append(data, qsizetype(bytes));
    return bytes;
}

int TLoad::onRequestDue(void* load, char*, char*, int, int)
{
    // Connected (or a kept connection taken up): from here on the load waits
    // for the answer, and silence counts.
    auto& self = *static_cast<TLoad*>(load);
    self.context.connected = true;
    self.silence.start(self.context.limits.silence);
    return CURL_PREREQFUNC_OK;
}

int TLoad::onNewSocket(void* load, curl_socket_t, curlsocktype)
{
    // A connection is being made: after a resend, the load is connecting
    // again, and what the first attempt reported is no longer the news.
    auto& self = *static_cast<TLoad*>(load);
    if (self.context.connected) {
        self.context.connected = false;
        self.silence.stop();
        self.errorText[0] = '\0';
    }
    return CURL_SOCKOPT_OK;
}

QString TLoad::failureMessage() const
{
    if (failure)
        return *failure;
    // curl refuses a declared length over the cap before the head has ended;
    // an answer that is no success says so by its status line all the same.
    if (*result == CURLE_FILESIZE_EXCEEDED && status() >= 300)
        return QString::fromLatin1(head.StatusLine());
    TLoadContext reported = context;
    reported.headEnded = head.Ended();
    Curl().easy_getinfo(easy.get(), CURLINFO_OS_ERRNO, &reported.systemError);
    return CurlFailureMessage(*result, errorText, reported);
}

QString TLoad::answer() const
{
    if (failure || *result != CURLE_OK)
        throw Exception(failureMessage());
    // curl takes a head cut short by the close for an answer without headers.
    if (!head.Ended())
        throw Exception(ClosedEarlyMessage(context));
    if (!isSuccess(status()))
        throw Exception(QString::fromLatin1(head.StatusLine()));
    return DecodeAnswerBody(body, head.Value("Content-Type"));
}

} // namespace

// What lives as long as the client: libcurl's global state, held for the
// process by every client; the share with the cookies and the TLS sessions;
// the multi handle with the connections, the DNS and CA caches; the driver.
// And the load under way, while there is one.
struct THttpClient::TState
{
    TState();

    TCurlEventDriver::THandlers driverHandlers();

    TCurlGlobalState library; // first made, last gone
    std::unique_ptr<CURLSH, decltype(&curl_share_cleanup)> shareHandle {
        Curl().share_init(), Curl().share_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multiHandle {
        Curl().multi_init(), Curl().multi_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers {
        Curl().slist_append(nullptr, kAcceptHeader), Curl().slist_free_all};
    CURLSH* const share = shareHandle.get();
    CURLM* const multi = multiHandle.get();
    TCurlEventDriver driver;
    // Set exactly while a load is under way; gone before the handles above.
    std::optional<TLoad> load;
};

THttpClient::TState::TState()
    : driver(multi, driverHandlers())
{
    if (!share || !multi || !headers
        || Curl().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK
        || Curl().share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) != CURLSHE_OK)
        throw Exception(QStringLiteral("The network library could not be started"));
}

TCurlEventDriver::THandlers THttpClient::TState::driverHandlers()
{
    TCurlEventDriver::THandlers handlers;
    handlers.done = [](CURL* easy, CURLcode ended) {
        void* load = nullptr;
        if (Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &load) == CURLE_OK && load)
            static_cast<TLoad*>(load)->end(ended);
    };
    handlers.broken = [this](CURLMcode code) {
        if (load) {
            load->fail(BrokenMessage(code, load->context));
            load->end(CURLE_ABORTED_BY_CALLBACK);
        }
    };
    handlers.received = [this] {
        // Any byte counts against silence, not only whole lines and pieces.
        if (load && load->silence.isActive())
            load->silence.start(load->context.limits.silence);
    };
    return handlers;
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
        FState = std::make_unique<TState>();
    }
    TState& state = *FState;
    // The local event loop runs timers: one of them must not start a second
    // load over the state of this one.
    if (state.load)
        throw Exception(QStringLiteral("Another request is still under way"));
    TLoad& load = state.load.emplace(address, FLimits, FTrustedOnly, state.share, state.headers.get());
    const auto done = qScopeGuard([&state] { state.load.reset(); });

    state.driver.Resume();
    const CURLMcode added = Curl().multi_add_handle(state.multi, load.easy.get());
    if (added == CURLM_OK) {
        load.deadline.start(load.context.limits.load + kDeadlineMargin);
        QEventLoop loop;
        while (!load.result)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
        // Taking the handle off the multi handle closes a connection that
        // did not end cleanly, which is never used again.
        Curl().multi_remove_handle(state.multi, load.easy.get());
    }
    load.deadline.stop();
    load.silence.stop();
    state.driver.Suspend();
    if (added != CURLM_OK)
        throw Exception(QStringLiteral("The network library refused the request: ")
            + QString::fromUtf8(Curl().multi_strerror(added)));
    return load.answer();
}
