// Writes the fuzz target's starting inputs: the answers the poem tests use,
// with the media types the service may name.
// Usage: write_fuzz_starts <poem answer folder>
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: write_fuzz_starts <poem answer folder>\n", stderr);
        return 2;
    }
    if (!writeStartingInputs(QString::fromLocal8Bit(argv[1]), poemAnswerStarts())) {
        std::fputs("write_fuzz_starts: cannot write the starting inputs\n", stderr);
        return 1;
    }
    return 0;
}
