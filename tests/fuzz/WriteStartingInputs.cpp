// Writes the fuzz targets' starting inputs, a folder each under the folder
// given: the answers the poem tests use, with the media types the service may
// name, and every shape of answer that costs the reading time or memory in
// bulk, small (poem_answer); the heads the client tests use (answer_head).
// Usage: write_fuzz_starts <folder>
#include "AnswerShapes.h"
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
    // Small, so that the fuzzer's inputs stay small; the shapes are the point.
    for (const TAnswerShape& shape : AnswerShapes(2048))
        inputs.append("application/xml\n" + shape.body.left(4096));
    return inputs;
}

QList<QByteArray> answerHeadStarts()
{
    return {
        "HTTP/1.1 200 OK\r\nContent-Type: application/xml; charset=utf-8\r\nContent-Length: 4\r\n\r\n",
        "HTTP/1.1 103 Early Hints\r\nLink: </a.css>; rel=preload\r\n\r\nHTTP/1.1 100 Continue\r\n\r\n"
        "HTTP/1.1 200 OK\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain;\r\n charset=gb18030\r\n\tx=y\r\n\r\n",
        "HTTP/1.0 404 Not Found\n\n",
        "HTTP/1.1 503 \r\nContent-Length: 0\r\n\r\n",
        "HTTP/1.1 403 Verboten \xC3\x9C\r\n\r\n",
        "HTTP/1.1 101 Switching\r\n\r\n",
        "HTTP/1.1 199 Odd\r\n\r\nHTTP/1.1 600 Beyond\r\n",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nT: 1\r\n\r\n",
        "<html>no status line</html>",
        "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(300, 'l') + "\r\n\r\n",
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_fuzz_starts <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!writeStartingInputs(folder.filePath(QStringLiteral("poem_answer")), poemAnswerStarts())
        || !writeStartingInputs(folder.filePath(QStringLiteral("answer_head")), answerHeadStarts())) {
        std::fputs("write_fuzz_starts: cannot write the starting inputs\n", stderr);
        return 1;
    }
    return 0;
}
