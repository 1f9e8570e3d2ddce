/*
 * Checks that CurlFailureMessage turns a libcurl result code, libcurl's error text and a
 * TLoadContext saying how far the load had come into one sentence for the user. contextAt builds
 * that context from a TStage, so each case names only a code, a stage and a text. Codes that stand
 * for the same failure are expected to read alike at the same stage, and one code may read
 * differently at another stage. Where the error text is empty, the expected wording falls back to
 * easy_strerror of the code.
 */
#include "http/LoadFailure.h"
#include "http/CurlLibrary.h"

#include "QtPrinters.h"
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// How far a load had come, as the client tells the wording.
enum class TStage { Connecting, HeadDue, HeadEnded };

// Connecting leaves both flags false, HeadDue sets only connected, and HeadEnded sets both;
// systemError defaults to 0, which the refused-connection test treats as having no system reason.
TLoadContext contextAt(TStage stage, long systemError = 0)
{
    TLoadContext load;
    load.authority = "poems.example:8443";
    load.connected = stage != TStage::Connecting;
    load.headEnded = stage == TStage::HeadEnded;
    load.systemError = systemError;
    return load;
}

// The same failure must read the same on the libcurl of Debian 12 (7.88) and
// on a current one (the Windows build's), which reports some of them by other
// codes.
TEST(CurlFailureMessage, SaysWhatHappenedWhateverTheLibraryVersion)
{
    const CURLcode tooLarge = CURLcode(100); // CURLE_TOO_LARGE, libcurl 8.6 and later
    struct Case
    {
        CURLcode code;
        TStage stage;
        const char* errorText;
        QString expected;
    };
    const QString host = "poems.example:8443";
    // The stage chooses the wording: the same too-large code is a header-line failure while the
    // head is due but the generic "Loading from" line once it has ended, and a timeout cites 15
    // seconds while connecting but 30 once connected.
    const Case cases[] = {
        {CURLE_OUT_OF_MEMORY, TStage::HeadDue, "",
            host + " sent a header line of more than 16 KB; the transfer was abandoned"},
        {tooLarge, TStage::HeadDue, "",
            host + " sent a header line of more than 16 KB; the transfer was abandoned"},
        {tooLarge, TStage::HeadEnded, "Too large", "Loading from " + host + " failed: Too large"},
        {CURLE_COULDNT_RESOLVE_HOST, TStage::Connecting, "Could not resolve host: poems.example",
            "Host poems.example not found"},
        {CURLE_OPERATION_TIMEDOUT, TStage::Connecting, "SSL connection timeout",
            "Could not connect to " + host + " within 15 seconds"},
        {CURLE_OPERATION_TIMEDOUT, TStage::HeadDue, "Operation timed out",
            host + " did not send its whole answer within 30 seconds; the transfer was abandoned"},
        {CURLE_PEER_FAILED_VERIFICATION, TStage::Connecting, "SSL certificate problem: unable to get issuer",
            "TLS handshake with " + host + " failed: SSL certificate problem: unable to get issuer"},
        {CURLE_SSL_CONNECT_ERROR, TStage::Connecting, "",
            "TLS handshake with " + host + " failed: " + Curl().easy_strerror(CURLE_SSL_CONNECT_ERROR)},
        {CURLE_GOT_NOTHING, TStage::HeadDue, "Empty reply from server",
            host + " closed the connection without answering"},
        {CURLE_PARTIAL_FILE, TStage::HeadEnded, "transfer closed with 6 bytes remaining to read",
            host + " closed the connection before the answer was complete"},
        {CURLE_RECV_ERROR, TStage::HeadEnded, "Connection reset by peer",
            "The connection to " + host + " broke: Connection reset by peer"},
        {CURLE_WEIRD_SERVER_REPLY, TStage::HeadDue, "Unsupported HTTP/1 subversion in response",
            host + " gave no HTTP answer"},
        {CURLE_UNSUPPORTED_PROTOCOL, TStage::HeadDue, "Received HTTP/0.9 when not allowed",
            host + " gave no HTTP answer"},
        {CURLE_FILESIZE_EXCEEDED, TStage::HeadDue, "Maximum file size exceeded",
            host + " sent an answer of more than 1024 KB; the transfer was abandoned"},
        {CURLE_BAD_CONTENT_ENCODING, TStage::HeadEnded, "",
            "Loading from " + host + " failed: " + Curl().easy_strerror(CURLE_BAD_CONTENT_ENCODING)},
    };
    // Streaming the code and text names the failing row, since one loop checks every case.
    for (const auto& c : cases)
        EXPECT_EQ(CurlFailureMessage(c.code, c.errorText, contextAt(c.stage)), c.expected)
            << "code " << int(c.code) << ", " << c.errorText;
}

TEST(CurlFailureMessage, ARefusedConnectionGivesTheSystemsReason)
{
    const QString host = "poems.example:8443";
    // With ECONNREFUSED in the context, the reason shown is the system's text for that errno
    // rather than libcurl's "Failed to connect".
    EXPECT_EQ(CurlFailureMessage(
                  CURLE_COULDNT_CONNECT, "Failed to connect", contextAt(TStage::Connecting, ECONNREFUSED)),
        "Could not connect to " + host + ": Connection refused");
    // With no system error, the message falls back to libcurl's own error text.
    EXPECT_EQ(CurlFailureMessage(CURLE_COULDNT_CONNECT, "Failed to connect", contextAt(TStage::Connecting)),
        "Could not connect to " + host + ": Failed to connect");
}

} // namespace
