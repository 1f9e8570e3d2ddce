// Writes the fuzz targets' starting inputs: the answers the poem tests use, with
// the media types the service may name, and HTTP answers of each framing.
// Usage: write_fuzz_starts <poem answer folder> <HTTP answer folder>
#include "PoemAnswers.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

bool writeStartingInputs(const QString& folder, const QList<QByteArray>& inputs)
{
    if (!QDir().mkpath(folder))
        return false;
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QFile file(QDir(folder).filePath(QStringLiteral("start-%1").arg(i, 3, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(inputs[i]) != inputs[i].size())
            return false;
    }
    return true;
}

QList<QByteArray> poemAnswerStarts()
{
    const QString jingYeSi
        = QuietNightThoughtHeading() + Clauses(Clause("床前明月光，") + Clause("疑是地上霜。"));
    const QList<QByteArray> bodies {
        QuietNightThoughtAnswer(QStringLiteral("2024年5月3日")),
        PoemAnswerXml(jingYeSi),
        PoemAnswerXml(Clauses(Clause("一二三四五", Zhu("、", "2")))),
        PoemAnswerXml(Clauses(Clause("一二三四五", Zhu("、", " $3") + Zhu("、", "1")))),
        PoemAnswerXml(Clauses(Clause("甲", Zhu("、", "1.5")))),
        PoemAnswerXml(QStringLiteral("<d3p1:Title><d3p1:Content>@</d3p1:Content></d3p1:Title>"))
            .replace("utf-8", "GB18030")
            .replace("@", "\xBE\xB2\xD2\xB9\xCB\xBC"),
        "<R>\n  <A><P></Q></A>\n</R>",
        "<R/>",
        "<?xml version='1.0'?><!DOCTYPE R [<!ENTITY e 'x'>]><R>&e;</R>",
    };
    const QList<QByteArray> contentTypes {"application/xml", "application/xml; charset=utf-8",
        "text/xml; charset=gbk", "text/html; charset=big5"};
    QList<QByteArray> inputs;
    for (qsizetype i = 0; i < bodies.size(); ++i)
        inputs.append(contentTypes[i % contentTypes.size()] + '\n' + bodies[i]);
    inputs.append("text/html\n<html><head><meta charset=\"gb2312\"></head><body>\xC0\xEE</body></html>");
    return inputs;
}

// The whole literal, NUL bytes and all.
template <qsizetype N> QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

QList<QByteArray> httpAnswerStarts()
{
    // The first byte chooses the size of the pieces the bytes arrive in.
    return {
        bytes("\x00HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nContent-Length: 5\r\n\r\nhello"),
        bytes("\x03HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n0\r\nT: 1\r\n\r\n"),
        bytes("\x07HTTP/1.0 404 Not Found\nSet-Cookie: a=1\n\nuntil the close"),
        bytes("\x01HTTP/1.1 204 No Content\r\n\r\n"),
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: write_fuzz_starts <poem answer folder> <HTTP answer folder>\n", stderr);
        return 2;
    }
    if (!writeStartingInputs(QString::fromLocal8Bit(argv[1]), poemAnswerStarts())
        || !writeStartingInputs(QString::fromLocal8Bit(argv[2]), httpAnswerStarts())) {
        std::fputs("write_fuzz_starts: cannot write the starting inputs\n", stderr);
        return 1;
    }
    return 0;
}
