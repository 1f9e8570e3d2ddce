// An HTTP client: one synchronous GET over HTTPS (HTTP/1.1) at a time, on
// libcurl. Cookies stay in memory for the life of the client, and so does the
// connection to the server: later loads reuse it, and its TLS session,
// instead of a new handshake each. A connection that failed, fell silent or
// ran out of time is never used again. A GET is sent a second time, on every
// load, only when a reused connection closed before any byte of its answer.
// Redirects are not followed and no proxy is used, whatever the environment
// names; the server's certificate must lead to a trusted root and name the
// host. Failures throw Exception (platform/Exception.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <memory>
#include <optional>

// How long and how large a load may be. A poem answer is a few kilobytes and
// comes within a second; much more is a broken or hostile server.
struct THttpLimits
{
    std::chrono::milliseconds connect {15000}; // name look-up, TCP and TLS
    std::chrono::milliseconds silence {15000}; // no byte of the answer for this long
    // The whole load, connecting included. Should curl fail to end it, the
    // client ends it itself a little later.
    std::chrono::milliseconds load {30000};
    qsizetype headerLine = 16 * 1024;
    qsizetype head = 64 * 1024; // every line of the head, informational answers' too
    qsizetype body = 1024 * 1024;
};

class THttpClient
{
public:
    THttpClient();
    ~THttpClient();
    THttpClient(const THttpClient&) = delete;
    THttpClient& operator=(const THttpClient&) = delete;

    // Fetches url and returns the body of a 2xx answer as text, decoded by
    // the answer's media type and charset. Waits in a local event loop that
    // leaves user input queued. Any other status fails with the status line
    // as the server sent it ("HTTP/1.0 404 Not Found"). Throws at once while
    // another Get of this client is under way.
    QString Get(const QString& url);

    // The only certificate authorities trusted (PEM), instead of the system's
    // roots, for builds that talk to a local stand-in service only. An empty
    // text trusts none.
    void TrustOnlyCaCertificates(const QByteArray& pem);

    void SetLimits(const THttpLimits& limits);

    // Starts loading the network library in the background, so that the
    // first Get finds it ready. Get loads it itself when this was not called.
    // The first Get, and the client's end, wait until that load has ended.
    void Prepare();

private:
    struct TState;
    std::unique_ptr<TState> FState; // made by the first Get
    THttpLimits FLimits;
    std::optional<QByteArray> FTrustedOnly; // PEM; the system's roots when unset
};
