// The head of an HTTP/1.x answer, gathered from the lines that libcurl hands
// over one by one. Informational answers (1xx) are read past: what is kept is
// the head of the final answer. Folded header lines are joined to the line
// they continue. The caps bound a head that a broken or hostile server never
// ends.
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
    int Status() const { return FStatus; }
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
    int FStatus = 0;
    QByteArray FStatusLine;
    QList<std::pair<QByteArray, QByteArray>> FHeaders;
};
