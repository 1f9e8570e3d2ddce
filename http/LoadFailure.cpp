#include "http/LoadFailure.h"

#include "http/CurlLibrary.h"

#include <QUrl>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000.0);
}

QString kilobytesText(qsizetype bytes)
{
    return QString::number(double(bytes) / 1024.0);
}

// From libcurl 8.6 on, what 7.x reported as out of memory: a header line over
// curl's own cap, among others.
constexpr CURLcode kCurlTooLarge = CURLcode(100); // CURLE_TOO_LARGE

// The system's text for the error code that a failed connect left. On
// Windows that is a Winsock code, which the C library's strerror does not
// know ("Unknown error"): the system's own message names it, in the user's
// language.
QString systemErrorText(long code)
{
#ifdef _WIN32
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        DWORD(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString result = length ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    LocalFree(text);
    // The message is a sentence; it ends the box's sentence instead.
    while (result.endsWith(u'.') || result.endsWith(u'\u3002'))
        result.chop(1);
    return result.isEmpty() ? QStringLiteral("error %1").arg(code) : result;
#else
    return QString::fromLocal8Bit(std::strerror(int(code)));
#endif
}

// curl's own report when it has one, else the code's general text.
QString detailOf(CURLcode code, const char* errorText)
{
    return QString::fromUtf8(errorText && *errorText ? errorText : Curl().easy_strerror(code));
}

} // namespace

QString SilenceMessage(const TLoadContext& load)
{
    return QStringLiteral("%1 sent nothing for %2 seconds; the transfer was abandoned")
        .arg(load.authority, secondsText(load.limits.silence));
}

QString LoadLimitMessage(const TLoadContext& load)
{
    return QStringLiteral("%1 did not send its whole answer within %2 seconds; the transfer was abandoned")
        .arg(load.authority, secondsText(load.limits.load));
}

QString BodyTooLargeMessage(const TLoadContext& load)
{
    return QStringLiteral("%1 sent an answer of more than %2 KB; the transfer was abandoned")
        .arg(load.authority, kilobytesText(load.limits.body));
}

QString HeadFailureMessage(TAnswerHead::TVerdict verdict, const TLoadContext& load)
{
    switch (verdict) {
    case TAnswerHead::TVerdict::LineTooLong:
        return QStringLiteral("%1 sent a header line of more than %2 KB; the transfer was abandoned")
            .arg(load.authority, kilobytesText(load.limits.headerLine));
    case TAnswerHead::TVerdict::HeadTooLarge:
        return QStringLiteral("%1 sent an answer head of more than %2 KB; the transfer was abandoned")
            .arg(load.authority, kilobytesText(load.limits.head));
    case TAnswerHead::TVerdict::NotHttp:
    case TAnswerHead::TVerdict::Fine:
        break;
    }
    return QStringLiteral("%1 gave no HTTP answer").arg(load.authority);
}

QString ClosedEarlyMessage(const TLoadContext& load)
{
    return QStringLiteral("%1 closed the connection before the answer was complete").arg(load.authority);
}

QString BrokenMessage(CURLMcode code, const TLoadContext& load)
{
    return QStringLiteral("Loading from %1 failed: %2")
        .arg(load.authority, QString::fromUtf8(Curl().multi_strerror(code)));
}

QString CurlFailureMessage(CURLcode code, const char* errorText, const TLoadContext& load)
{
    const QString& host = load.authority;
    if (code == CURLE_OUT_OF_MEMORY || code == kCurlTooLarge) {
        // curl's own cap on one header line, far above ours, ends a line without end.
        if (!load.headEnded)
            return HeadFailureMessage(TAnswerHead::TVerdict::LineTooLong, load);
        return QStringLiteral("Loading from %1 failed: %2").arg(host, detailOf(code, errorText));
    }
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Host %1 not found").arg(QUrl(QStringLiteral("https://") + host).host());
    case CURLE_COULDNT_CONNECT: {
        const QString reason
            = load.systemError != 0 ? systemErrorText(load.systemError) : detailOf(code, errorText);
        return QStringLiteral("Could not connect to %1: %2").arg(host, reason);
    }
    case CURLE_OPERATION_TIMEDOUT:
        if (!load.connected)
            return QStringLiteral("Could not connect to %1 within %2 seconds")
                .arg(host, secondsText(load.limits.connect));
        return LoadLimitMessage(load);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
        return QStringLiteral("TLS handshake with %1 failed: %2").arg(host, detailOf(code, errorText));
    case CURLE_GOT_NOTHING:
        return QStringLiteral("%1 closed the connection without answering").arg(host);
    case CURLE_PARTIAL_FILE:
        return ClosedEarlyMessage(load);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return QStringLiteral("The connection to %1 broke: %2").arg(host, detailOf(code, errorText));
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL: // what curl says of a reply without a status line
        return HeadFailureMessage(TAnswerHead::TVerdict::NotHttp, load);
    case CURLE_FILESIZE_EXCEEDED:
        return BodyTooLargeMessage(load);
    default:
        break;
    }
    return QStringLiteral("Loading from %1 failed: %2").arg(host, detailOf(code, errorText));
}
