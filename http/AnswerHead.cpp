/*
 * Reads an HTTP answer's head one line at a time into TAnswerHead. Each line counts against both
 * caps. A status line starts a new head. A blank line either awaits another status line after a
 * 1xx answer or ends the head. Any other line becomes a header or continues the last one.
 */
#include "http/AnswerHead.h"

#include <QRegularExpression>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray withoutLineEnd(QByteArrayView line)
{
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r'))
        line.chop(1);
    return line.toByteArray();
}

// "HTTP/1.1 404 Not Found": the status code, or 0 when it is no status line.
int statusOf(const QByteArray& line)
{
    static const QRegularExpression pattern(QStringLiteral("^HTTP/1\\.\\d ([1-5]\\d\\d)(?: |$)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

TAnswerHead::TAnswerHead(qsizetype lineCap, qsizetype headCap)
    : FLineCap(lineCap)
    , FHeadCap(headCap)
{
}

TAnswerHead::TVerdict TAnswerHead::Add(QByteArrayView line)
{
    // The bytes are counted before the checks, so a rejected line still adds to the total.
    FHeadBytes += line.size();
    if (line.size() > FLineCap)
        return TVerdict::LineTooLong;
    if (FHeadBytes > FHeadCap)
        return TVerdict::HeadTooLarge;
    QByteArray text = withoutLineEnd(line);

    // Each status line, including one after a 1xx answer, drops the headers gathered so far, so
    // only the final answer's headers remain.
    if (FStatusLineDue) {
        FStatus = statusOf(text);
        if (FStatus == 0)
            return TVerdict::NotHttp;
        while (!text.isEmpty() && isBlank(text.back()))
            text.chop(1);
        FStatusLine = text;
        FHeaders.clear();
        FStatusLineDue = false;
        FEnded = false;
    } else if (text.isEmpty()) {
        // 101 switches protocols, which is never asked for: it is final.
        if (FStatus < 200 && FStatus != 101)
            FStatusLineDue = true;
        else
            FEnded = true;
    } else if (isBlank(text.front())) {
        // A folded line before any header has nothing to continue and is dropped.
        if (!FHeaders.isEmpty())
            FHeaders.back().second += ' ' + text.trimmed();
    } else {
        const qsizetype colon = text.indexOf(':');
        // Lines without a colon, or starting with one, are skipped.
        if (colon > 0)
            FHeaders.append({text.left(colon).trimmed(), text.mid(colon + 1).trimmed()});
    }
    return TVerdict::Fine;
}

QByteArray TAnswerHead::Value(QByteArrayView name) const
{
    // The scan runs in arrival order, so a repeated header yields its first value.
    for (const auto& [key, value] : FHeaders)
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}
