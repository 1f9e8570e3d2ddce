/*
 * Tests THttpAnswer, an incremental HTTP/1 response reader that is fed byte pieces and told when
 * the connection closes. A table of raw responses pairs each one with whether the connection
 * closes after it and with the expected state, status and body. readInPieces replays a case by
 * calling Feed on successive slices, then Close if the case closes. One test checks the table's
 * expectations when the bytes arrive in a single piece, another checks that 1, 2, 3 and 7-byte
 * pieces give the same results as the whole, and a third checks header lookup by name in any case.
 */
#include "poem/HttpAnswer.h"

#include "QtPrinters.h"
#include <gtest/gtest.h>

namespace {

using TState = THttpAnswer::TState;

// One response scenario: the bytes, whether Close follows them, and the state, status and body
// expected afterwards; why labels each failure.
struct AnswerCase
{
    QByteArray bytes; // all the connection carries
    bool closed; // the connection closes after them
    // The state expected after all bytes and any Close; the first test compares status and body
    // only when this is neither Malformed nor Head.
    TState state;
    int status;
    QByteArray body;
    const char* why;
};

// The cases cover each way the reader can frame a body: by Content-Length, by chunks (taking
// precedence over a length, as one case shows), until the close when neither is given, and no body
// for 204 and 1xx. The rest are malformed heads, bodies or status lines and connections closed
// early.
const AnswerCase kAnswerCases[] = {
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, TState::Complete, 200, "hello", "length"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello, and more", false, TState::Complete, 200, "hello",
        "bytes after the length are not the body"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true, TState::Body, 200, "hel",
        "closed before the length"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, TState::Complete, 200, "", "empty"},
    {"HTTP/1.1 200 OK\r\n\r\nuntil the end", true, TState::Complete, 200, "until the end",
        "no length: the close ends it"},
    {"HTTP/1.1 200 OK\r\n\r\nuntil the end", false, TState::Body, 200, "until the end",
        "no length, still open"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1;ext=1\r\n!\r\n0\r\n\r\n", false,
        TState::Complete, 200, "hello!", "chunks"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\nContent-Length: 99\r\n\r\nA\r\n0123456789\r\n"
     "0\r\nX-Trailer: t\r\n\r\n",
        false, TState::Complete, 200, "0123456789", "chunked wins over a length; a trailer"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", true, TState::Body, 200, "hel",
        "closed inside a chunk"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhelloX\r\n0\r\n\r\n", false,
        TState::Malformed, 200, "hello", "chunk longer than its size"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false, TState::Malformed, 200, "",
        "chunk size not hexadecimal"},
    {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFF\r\n", false, TState::Malformed,
        200, "", "chunk size beyond reason"},
    {"HTTP/1.0 404 Not Found\nContent-Length: 2\n\nno", false, TState::Complete, 404, "no",
        "bare line feeds"},
    {"HTTP/1.1 204 No Content\r\n\r\n", false, TState::Complete, 204, "", "no body by status"},
    {"HTTP/1.1 199 Odd\r\nContent-Length: 3\r\n\r\nabc", false, TState::Complete, 199, "",
        "an informational status has no body"},
    {"HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", false, TState::Complete, 200, "x", "no reason"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false, TState::Malformed, 200,
        "", "lengths that disagree"},
    {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, TState::Malformed, 200, "", "negative length"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", false, TState::Malformed, 200, "",
        "length beyond reason"},
    {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\n", false, TState::Malformed, 200, "", "a line not a field"},
    {"HTTP/1.1 200 OK\r\nName : v\r\n\r\n", false, TState::Malformed, 200, "", "space before the colon"},
    {"<html>hello</html>\r\n\r\n", false, TState::Malformed, 0, "", "not HTTP"},
    {"HTTP/2 200 OK\r\n\r\n", false, TState::Malformed, 0, "", "not HTTP/1"},
    {"HTTP/1.1 20 OK\r\n\r\n", false, TState::Malformed, 0, "", "two-digit status"},
    {"HTTP/1.1 020 OK\r\nContent-Length: 0\r\n\r\n", false, TState::Malformed, 0, "", "status below 100"},
    {"HTTP/1.1 600 Beyond\r\nContent-Length: 0\r\n\r\n", false, TState::Malformed, 0, "", "status above 599"},
    {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n", true, TState::Head, 0, "", "closed inside the head"},
    {"", true, TState::Head, 0, "", "closed before anything"},
};

// The answer read from these bytes, given in pieces of step bytes.
THttpAnswer readInPieces(const AnswerCase& c, qsizetype step)
{
    THttpAnswer answer;
    // Slices stop at the end: with step 7 and 10 bytes the slices are [0,7) and [7,10), since the
    // last length is min(7, 3); an empty case feeds nothing.
    for (qsizetype at = 0; at < c.bytes.size(); at += step)
        answer.Feed(QByteArrayView(c.bytes).sliced(at, std::min(step, c.bytes.size() - at)));
    // Close comes after all feeding, so a body without a length, or a truncated head, is only
    // settled by it.
    if (c.closed)
        answer.Close();
    return answer;
}

TEST(HttpAnswer, ReadsTheStatusAndTheBodyByItsFraming)
{
    for (const auto& c : kAnswerCases) {
        // A step of size+1 always gives one piece, even when the bytes are empty and no Feed is
        // made.
        const THttpAnswer answer = readInPieces(c, c.bytes.size() + 1);
        EXPECT_EQ(answer.State(), c.state) << c.why;
        // For Malformed and Head results the table's status and body are not compared, so those
        // rows' values are not checked here.
        if (c.state != TState::Malformed && c.state != TState::Head) {
            EXPECT_EQ(answer.Status(), c.status) << c.why;
            EXPECT_EQ(answer.Body(), c.body) << c.why;
        }
    }
}

TEST(HttpAnswer, HowTheBytesAreSplitChangesNothing)
{
    for (const auto& c : kAnswerCases) {
        const THttpAnswer whole = readInPieces(c, c.bytes.size() + 1);
        // These steps split CRLF pairs, chunk-size lines and field lines at different offsets, so
        // any state kept between Feed calls must carry partial lines across.
        for (const qsizetype step : {1, 2, 3, 7}) {
            const THttpAnswer pieces = readInPieces(c, step);
            // Unlike the first test, this compares all three values even for Malformed and Head
            // results, so those too must not depend on the splitting.
            EXPECT_EQ(pieces.State(), whole.State()) << c.why << ", pieces of " << step;
            EXPECT_EQ(pieces.Status(), whole.Status()) << c.why << ", pieces of " << step;
            EXPECT_EQ(pieces.Body(), whole.Body()) << c.why << ", pieces of " << step;
        }
    }
}

TEST(HttpAnswer, FindsHeaderFieldsWhateverTheirCase)
{
    THttpAnswer answer;
    // One Feed with a complete head and a zero length, so the answer is complete without Close.
    answer.Feed("HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\ncontent-type: text/xml\r\nSET-COOKIE: b=2\r\n"
                "Empty:\r\nContent-Length: 0\r\n\r\n");
    EXPECT_EQ(answer.Reason(), "OK");
    EXPECT_EQ(answer.Value("Content-Type"), "text/xml");
    // Values returns every field of that name in the order received, whatever the case of each
    // occurrence, while Value returns a single value.
    EXPECT_EQ(answer.Values("set-cookie"), (QList<QByteArray> {"a=1", "b=2"}));
    // A field with nothing after the colon gives an empty value, unlike a missing field, whose
    // Values list is empty.
    EXPECT_EQ(answer.Value("Empty"), "");
    EXPECT_TRUE(answer.Values("Missing").isEmpty());
}

} // namespace
