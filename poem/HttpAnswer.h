// Reads one HTTP/1.1 answer from the bytes of its connection as they arrive:
// the status line, the header fields and the body, whose end is told by
// Transfer-Encoding: chunked, by Content-Length, or by the connection's close.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <utility>

class THttpAnswer
{
public:
    enum class TState {
        Head, // the status line and header fields are still arriving
        Body, // the body is still arriving
        Complete,
        Malformed, // not an HTTP/1.x answer, or a body that breaks its framing
    };

    // Takes the next bytes of the connection; returns the state after them.
    // Bytes after a complete answer are ignored.
    TState Feed(QByteArrayView bytes);
    // The connection has closed: a body that runs to the close is complete
    // now; any other unfinished answer stays as it is.
    TState Close();
    TState State() const { return FState; }

    int Status() const { return FStatus; }
    const QByteArray& Reason() const { return FReason; }
    // The values of the header fields of that name, in order (names compared
    // without regard to case).
    QList<QByteArray> Values(QByteArrayView name) const;
    // The first of them, or an empty array.
    QByteArray Value(QByteArrayView name) const;
    const QByteArray& Body() const { return FBody; }

private:
    enum class TFraming { None, Length, Chunked, UntilClose };

    bool readHead();
    bool readChunks();

    TState FState = TState::Head;
    QByteArray FPending; // received but not yet read
    qsizetype FHeadSearched = 0; // bytes of FPending already searched for the head's end
    int FStatus = 0;
    QByteArray FReason;
    QList<std::pair<QByteArray, QByteArray>> FHeaders;
    TFraming FFraming = TFraming::None;
    qint64 FRemaining = 0; // of the body (Length) or of the current chunk (Chunked)
    bool FInTrailer = false;
    bool FAfterChunk = false; // the CRLF that ends a chunk's data is due
    QByteArray FBody;
};
