/*
 * Turns the parsed answer into a TPoem: the date from the root's Date element, and the other parts
 * from the children of the root's first grandchild, matched by prefixed name. A clause gets the
 * enumeration comma inserted when its first annotation is a d3p1:Zhu holding that comma. Failures
 * of the node reads (a bad index, mixed text, a bad integer) throw through ReadPoem.
 */
#include "poem/PoemReading.h"

#include <algorithm>

namespace {

const QString kEnumerationComma = QStringLiteral("\u3001");

// The clause with the enumeration comma put back where its first annotation
// says, when that annotation is one.
QString clauseWithComma(TXmlNode clause)
{
    // ChildByName adds an empty element when none matches, so a missing Content reads as empty
    // text.
    QString text = clause.ChildByName(QStringLiteral("d3p1:Content")).Text();
    TXmlNode comments = clause.ChildByName(QStringLiteral("d3p1:Comments"));
    if (comments.ChildCount() == 0)
        return text;
    TXmlNode note = comments.Child(0);
    if (!note.IsElement() || note.NodeName() != QStringLiteral("d3p1:Zhu"))
        return text;
    if (note.ChildByName(QStringLiteral("d3p1:Content")).Text() != kEnumerationComma)
        return text;
    const int32_t index = StrToInt(note.ChildByName(QStringLiteral("d3p1:Index")).Text());
    // The index is clamped to the text: in a five-character clause, index 9 puts the comma at the
    // end.
    text.insert(std::clamp<qsizetype>(index, 0, text.size()), kEnumerationComma);
    return text;
}

} // namespace

TPoem ReadPoem(TXmlDocument& document)
{
    TPoem poem;
    TXmlNode root = document.DocumentElement();
    poem.date = root.ChildByName(QStringLiteral("Date")).Text();
    // Child throws when either level has no children.
    const TXmlNode body = root.Child(0).Child(0);
    const int count = body.ChildCount();
    for (int i = 0; i < count; ++i) {
        TXmlNode part = body.Child(i);
        if (!part.IsElement())
            continue;
        const QString name = part.NodeName();
        if (name == QStringLiteral("d3p1:Author")) {
            poem.author = part.Text();
        } else if (name == QStringLiteral("d3p1:Dynasty")) {
            poem.dynasty = part.Text();
        } else if (name == QStringLiteral("d3p1:Title")) {
            poem.title = part.ChildByName(QStringLiteral("d3p1:Content")).Text();
        } else if (name == QStringLiteral("d3p1:Clauses")) {
            // Each Clauses part appends, so the clauses of all of them are kept, in order.
            const int clauseCount = part.ChildCount();
            for (int c = 0; c < clauseCount; ++c)
                poem.clauses.append(clauseWithComma(part.Child(c)));
        }
    }
    return poem;
}
