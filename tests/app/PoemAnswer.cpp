/*
 * Builds an XML reply holding one poem (title, author, dynasty and four clauses) and a Date
 * element with the given line, and returns it as UTF-8 bytes.
 */
#include "PoemAnswer.h"

#include <QStringList>

QByteArray QuietNightThoughtAnswer(const QString& dateLine)
{
    const QStringList clauses = {QStringLiteral("床前明月光，"), QStringLiteral("疑是地上霜。"),
        QStringLiteral("举头望明月，"), QStringLiteral("低头思故乡。")};
    QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<RecommendedReading xmlns:d3p1="urn:dovanel-test:poem">
  <Poem>
    <d3p1:Poem>
      <d3p1:Title><d3p1:Content>静夜思</d3p1:Content></d3p1:Title>
      <d3p1:Author>李白</d3p1:Author>
      <d3p1:Dynasty>唐</d3p1:Dynasty>
      <d3p1:Clauses>
)");
    for (const QString& clause : clauses)
        xml += QStringLiteral(
            "        <d3p1:Clause><d3p1:Content>%1</d3p1:Content><d3p1:Comments/></d3p1:Clause>\n")
                   .arg(clause);
    // arg binds to this tail literal only, so a percent sign inside the clauses is never touched
    // by it.
    xml += QStringLiteral(R"(      </d3p1:Clauses>
    </d3p1:Poem>
  </Poem>
  <Date>%1</Date>
</RecommendedReading>
)")
               .arg(dateLine);
    return xml.toUtf8();
}
