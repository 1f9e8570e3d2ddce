/*
 * Builds answers as UTF-8 XML by plain string concatenation. Zhu, Clause and Clauses wrap their
 * arguments in d3p1-prefixed elements, and QuietNightThoughtAnswer assembles one whole poem from
 * them. PoemAnswerXml places the parts inside d3p1:Poem and the date line inside Date. Nothing is
 * escaped, so every argument goes in as markup.
 */
#include "PoemAnswers.h"

QByteArray PoemAnswerXml(const QString& parts, const QString& dateLine)
{
    // The two-string arg substitutes %1 and %2 in a single pass, so a "%2" inside parts is left
    // alone rather than replaced by the date line.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<RecommendedReading xmlns=\"http://schemas.datacontract.org/2004/07/Api\">\r\n"
                          "  <Item xmlns:d3p1=\"http://schemas.datacontract.org/2004/07/Poems\">\r\n"
                          "    <d3p1:Poem>%1</d3p1:Poem>\r\n"
                          "  </Item>\r\n"
                          "  <Date>%2</Date>\r\n"
                          "</RecommendedReading>")
        .arg(parts, dateLine)
        .toUtf8();
}

QString Zhu(const QString& content, const QString& index)
{
    return "<d3p1:Zhu><d3p1:Content>" + content + "</d3p1:Content><d3p1:Index>" + index
        + "</d3p1:Index></d3p1:Zhu>";
}

QString Clause(const QString& content, const QString& comments)
{
    // Comments are written before Content, whatever the order of the parameters.
    return "<d3p1:Clause><d3p1:Comments>" + comments + "</d3p1:Comments><d3p1:Content>" + content
        + "</d3p1:Content></d3p1:Clause>";
}

QString Clauses(const QString& inner)
{
    return "<d3p1:Clauses>" + inner + "</d3p1:Clauses>";
}

QString QuietNightThoughtHeading()
{
    return QStringLiteral("<d3p1:Author>李白</d3p1:Author>"
                          "<d3p1:Dynasty>唐</d3p1:Dynasty>"
                          "<d3p1:Title><d3p1:Content>静夜思</d3p1:Content></d3p1:Title>");
}

QByteArray QuietNightThoughtAnswer(const QString& dateLine)
{
    return PoemAnswerXml(QuietNightThoughtHeading()
            + Clauses(Clause(QStringLiteral("床前明月光，")) + Clause(QStringLiteral("疑是地上霜。"))
                + Clause(QStringLiteral("举头望明月，")) + Clause(QStringLiteral("低头思故乡。"))),
        dateLine);
}
