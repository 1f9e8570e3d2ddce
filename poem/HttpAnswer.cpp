#include "poem/HttpAnswer.h"

#include <algorithm>

namespace {

// The next line of pending without its line break (CRLF, or a bare LF as
// RFC 9112 lets a recipient accept), removed from pending; false until a
// whole line has arrived.
bool takeLine(QByteArray& pending, QByteArray& line)
{
    const qsizetype end = pending.indexOf('\n');
    if (end < 0)
        return false;
    line = pending.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    pending.remove(0, end + 1);
    return true;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "HTTP/1.x NNN reason" with a status of 100..599; the reason may be empty
// or missing.
bool parseStatusLine(const QByteArray& line, int& status, QByteArray& reason)
{
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !isDigit(line[7]) || line[8] != ' ')
        return false;
    for (int i = 9; i < 12; ++i)
        if (!isDigit(line[i]))
            return false;
    if (line.size() > 12 && line[12] != ' ')
        return false;
    status = (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
    reason = line.mid(13);
    return status >= 100 && status <= 599; // RFC 9110 section 15: others are invalid
}

// A decimal Content-Length; -1 when it is not one.
qint64 parseLength(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 15)
        return -1;
    qint64 value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The size at the start of a chunk line (extensions after ';' are ignored);
// -1 when it is not a hexadecimal number of sane size.
qint64 parseChunkSize(const QByteArray& line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
    if (digits.isEmpty() || digits.size() > 12)
        return -1;
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok, 16);
    return ok && size >= 0 ? size : -1;
}

} // namespace

QList<QByteArray> THttpAnswer::Values(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const auto& [key, value] : FHeaders)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    return values;
}

QByteArray THttpAnswer::Value(QByteArrayView name) const
{
    const QList<QByteArray> values = Values(name);
    return values.isEmpty() ? QByteArray() : values.front();
}

THttpAnswer::TState THttpAnswer::Feed(QByteArrayView bytes)
{
    if (FState == TState::Complete || FState == TState::Malformed)
        return FState;
    FPending.append(bytes);
    if (FState == TState::Head && !readHead())
        return FState;
    switch (FFraming) {
    case TFraming::None:
        FState = TState::Complete;
        break;
    case TFraming::Length: {
        const qint64 taken = std::min<qint64>(FRemaining, FPending.size());
        FBody.append(FPending.left(taken));
        FPending.remove(0, taken);
        FRemaining -= taken;
        if (FRemaining == 0)
            FState = TState::Complete;
        break;
    }
    case TFraming::UntilClose:
        FBody.append(FPending);
        FPending.clear();
        break;
    case TFraming::Chunked:
        if (readChunks())
            FState = TState::Complete;
        break;
    }
    return FState;
}

THttpAnswer::TState THttpAnswer::Close()
{
    if (FState == TState::Body && FFraming == TFraming::UntilClose)
        FState = TState::Complete;
    return FState;
}

// Reads the status line and header fields once all have arrived and chooses
// how the body's end is told; false while the head is incomplete or when it
// is malformed.
bool THttpAnswer::readHead()
{
    // Nothing is consumed until the blank line that ends the head is here;
    // only the bytes new since the last look are searched for it, so that a
    // head that trickles in is not read over and over.
    const qsizetype from = std::max<qsizetype>(0, FHeadSearched - 2);
    FHeadSearched = FPending.size();
    if (FPending.indexOf("\n\n", from) < 0 && FPending.indexOf("\n\r\n", from) < 0)
        return false;
    QByteArray rest = FPending;
    QByteArray line;
    QList<QByteArray> lines;
    for (;;) {
        if (!takeLine(rest, line))
            return false;
        if (line.isEmpty())
            break;
        lines.append(line);
    }
    FPending = rest;
    if (lines.isEmpty() || !parseStatusLine(lines.front(), FStatus, FReason)) {
        FState = TState::Malformed;
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        const QByteArray name = lines[i].left(colon);
        if (colon <= 0 || name.trimmed() != name) {
            FState = TState::Malformed;
            return false;
        }
        FHeaders.append({name, lines[i].mid(colon + 1).trimmed()});
    }

    // RFC 9112 section 6.3: no body for 1xx, 204 and 304; chunked wins over a length.
    FState = TState::Body;
    if ((FStatus >= 100 && FStatus < 200) || FStatus == 204 || FStatus == 304) {
        FFraming = TFraming::None;
    } else if (Value("Transfer-Encoding").toLower().trimmed().endsWith("chunked")) {
        FFraming = TFraming::Chunked;
    } else if (const QList<QByteArray> lengths = Values("Content-Length"); !lengths.isEmpty()) {
        FRemaining = parseLength(lengths.front());
        for (const QByteArray& other : lengths)
            if (parseLength(other) != FRemaining)
                FRemaining = -1; // lengths that disagree tell nothing
        if (FRemaining < 0) {
            FState = TState::Malformed;
            return false;
        }
        FFraming = TFraming::Length;
    } else {
        FFraming = TFraming::UntilClose;
    }
    return true;
}

// Reads the chunks that have arrived; true once the last chunk and the
// trailer have. Sets Malformed (and returns false) on a broken chunk.
bool THttpAnswer::readChunks()
{
    QByteArray line;
    for (;;) {
        if (FRemaining > 0) {
            const qint64 taken = std::min<qint64>(FRemaining, FPending.size());
            FBody.append(FPending.left(taken));
            FPending.remove(0, taken);
            FRemaining -= taken;
            if (FRemaining > 0)
                return false;
            FAfterChunk = true;
        }
        if (!takeLine(FPending, line))
            return false;
        if (FAfterChunk) {
            FAfterChunk = false;
            if (!line.isEmpty()) {
                FState = TState::Malformed;
                return false;
            }
            continue;
        }
        if (FInTrailer) {
            if (line.isEmpty())
                return true;
            continue; // trailer fields are not used
        }
        const qint64 size = parseChunkSize(line);
        if (size < 0) {
            FState = TState::Malformed;
            return false;
        }
        if (size == 0)
            FInTrailer = true;
        FRemaining = size;
    }
}
