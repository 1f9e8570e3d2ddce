// The program's HTTP client: one synchronous GET over HTTPS (HTTP/1.1), with
// cookies kept in memory for the run. Each GET is one request on a connection
// of its own, closed when the GET ends however it ends: a failed load is never
// sent again, and nothing a failed load left behind can hold up the next.
// Redirects are not followed and no proxy is used; the server's certificate
// must lead to a trusted root and name the host. Failures throw Exception
// (platform/Exception.h).
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <chrono>
#include <memory>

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
    // ("HTTP/1.1 404 Not Found").
    QString Get(const QString& url);

    // Certificate authorities trusted besides the system's roots.
    void AddTrustedCaCertificates(const QList<QSslCertificate>& certificates);
    // The only certificate authorities trusted, instead of the system's roots
    // (whose reading costs a start-up over a hundred milliseconds), for builds
    // that talk to a local stand-in service only.
    void TrustOnlyCaCertificates(const QList<QSslCertificate>& certificates);

    // How long connecting (up to the request being sent) and then each wait
    // for more of the answer may take. Both default to 15 seconds.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds transfer);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};
