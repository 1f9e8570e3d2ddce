// The head of an HTTP/1.x answer, gathered from the lines that libcurl hands
// over one by one, for what libcurl does not give: the status line as the
// server sent it, caps on a line and on the whole head far below libcurl's,
// and header values with folded lines joined to the line they continue.
// Informational answers (1xx) are read past: what is kept is the head of the
// final answer. The status code itself is libcurl's to tell.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <utility>

class TAnswerHead
{
public:
    enum class TVerdict {
        Fine,
        LineTooLong, // one line over the line cap
        HeadTooLarge, // all lines together over the head cap
        NotHttp, // no status line of HTTP/1.x with a status 100..599
    };

    TAnswerHead(qsizetype lineCap, qsizetype headCap);

    // Takes the next line, with its line end.
    TVerdict Add(QByteArrayView line);

    // The blank line that ends the final answer's head has arrived.
    bool Ended() const { return FEnded; }
    // As the server sent it, without the line end and trailing blanks.
    const QByteArray& StatusLine() const { return FStatusLine; }
    // The first value of the header of that name (names compared without
    // regard to case), or an empty array.
    QByteArray Value(QByteArrayView name) const;

private:
    qsizetype FLineCap;
    qsizetype FHeadCap;
    qsizetype FHeadBytes = 0;
    bool FStatusLineDue = true;
    bool FEnded = false;
    int FStatus = 0; // of the status line read last, to tell 1xx from final
    QByteArray FStatusLine;
    QList<std::pair<QByteArray, QByteArray>> FHeaders;
};
