#include "AnswerShapes.h"

#include "PoemAnswers.h"

#include <QString>
#include <algorithm>

namespace {

// A start, then one piece again and again while the whole stays within size,
// then an end.
QByteArray filled(const QByteArray& start, const QByteArray& piece, const QByteArray& end, qsizetype size)
{
    const qsizetype room = size - start.size() - end.size();
    return start + piece.repeated(std::max<qsizetype>(0, room / piece.size())) + end;
}

// Pieces numbered from 0, "%1" their number, while the whole stays within size.
QByteArray numbered(
    const QByteArray& start, const char* piece, const QByteArray& end, qsizetype size, int most = 1 << 30)
{
    QByteArray text = start;
    for (int i = 0; i < most; ++i) {
        const QByteArray next = QByteArray(piece).replace("%1", QByteArray::number(i));
        if (text.size() + next.size() + end.size() > size)
            break;
        text += next;
    }
    return text + end;
}

// A document type that gives an element `count` attributes by default, and
// `count` such elements: each default becomes an attribute of each element.
QByteArray declaredDefaults(int count)
{
    return numbered("<!DOCTYPE r [<!ATTLIST b", " a%1 CDATA 'x'", ">]><r>", 1 << 30, count)
        + QByteArray("<b/>").repeated(count) + "</r>";
}

// A start tag of `count` namespace declarations, then as many attributes in
// those namespaces.
QByteArray declaredNamespaces(int count)
{
    return numbered("<r", " xmlns:p%1='u%1'", "", 1 << 30, count)
        + numbered("", " p%1:a=''", "/>", 1 << 30, count);
}

} // namespace

QList<TAnswerShape> AnswerShapes(qsizetype size)
{
    // 32 levels of 16 namespace declarations each, as many as are read; then
    // elements whose every name looks up the outermost prefix, p0.
    QByteArray declared;
    for (int prefix = 0; prefix < 32 * 16; ++prefix)
        declared += (prefix % 16 == 0 ? "<e" : "") + (" xmlns:p" + QByteArray::number(prefix) + "='urn:x'")
            + (prefix % 16 == 15 ? ">" : "");
    const QByteArray outermost = numbered("<p0:b", " p0:a%1=''", "/>", 1 << 30, 16);

    // Entities of a document type, each ten of the one before.
    QByteArray laughs = "<!DOCTYPE r [<!ENTITY e0 'lol'>";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY e" + QByteArray::number(i) + " '"
            + ("&e" + QByteArray::number(i - 1) + ";").repeated(10) + "'>";
    laughs += "]><r>&e9;</r>";

    return {
        {"good answer", QuietNightThoughtAnswer(QStringLiteral("2024年5月3日"))},
        {"deep: unclosed elements", filled("", "<a>", "", size)},
        {"wide: 19 999 nodes", "<r>" + QByteArray("<b/>").repeated(19998) + "</r>"},
        {"wide: empty elements", filled("<r>", "<b/>", "</r>", size)},
        {"many attributes: one element (issue: 40 000)", numbered("<r", " a%1=''", "/>", size, 40000)},
        {"many attributes: one element", numbered("<r", " a%1=''", "/>", size)},
        {"many attributes: 16 to each element",
            filled("<r>", numbered("<b", " a%1=''", "/>", 1 << 30, 16), "</r>", size)},
        {"long names: an element", filled("<", "n", "/>", size)},
        {"long names: an attribute", filled("<r ", "n", "=''/>", size)},
        {"many namespaces: one element (issue: 20 000)", declaredNamespaces(20000)},
        {"many namespaces: 16 on each of 32 levels", filled(declared, outermost, "", size)},
        {"entities: predefined", filled("<r>", "&amp;", "</r>", size)},
        {"entities: character references", filled("<r>", "&#x4E00;", "</r>", size)},
        {"entities: declared, nested ten deep", laughs},
        {"DTD: 2000 defaults for 2000 elements (issue)", declaredDefaults(2000)},
        {"DTD: 4000 defaults for 4000 elements", declaredDefaults(4000)},
        {"comments: many", filled("<r>", "<!--c-->", "</r>", size)},
        {"comments: one long", filled("<r><!--", "c", "--></r>", size)},
        {"processing instructions: many", filled("<r>", "<?p?>", "</r>", size)},
        {"processing instructions: one long", filled("<r><?p ", "c", "?></r>", size)},
        {"CDATA: many sections", filled("<r>", "<![CDATA[x]]>", "</r>", size)},
        {"CDATA: one long section", filled("<r><![CDATA[", "x", "]]></r>", size)},
    };
}
