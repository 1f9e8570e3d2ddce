#include "poem/XmlDocument.h"

#include "platform/Exception.h"

#include <QDomElement>
#include <QXmlStreamReader>
#include <limits>
#include <optional>

namespace {

// A poem answer is about six levels deep and holds a few hundred nodes. The
// document builder slows down far faster than linearly with depth (unclosed
// elements up to the answer's size cap would take it hours), while the
// stream reader takes milliseconds: it measures the text before any of it is
// built.
constexpr int kMaxDepth = 32;
constexpr int kMaxNodes = 50000;

struct TExcess
{
    QString reason;
    int line;
};

// Why the text is too deep or holds too many nodes to be built, and the line
// where that showed; nothing when it is within the bounds, or is not
// well-formed before it leaves them (the parse reports that).
std::optional<TExcess> excessOf(const QString& text)
{
    QXmlStreamReader reader(text);
    int depth = 0;
    int nodes = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxDepth)
                return TExcess {QStringLiteral("Elements are nested more than %1 deep").arg(kMaxDepth),
                    int(reader.lineNumber())};
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            continue;
        case QXmlStreamReader::Characters:
            if (reader.isWhitespace())
                continue;
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            break;
        default:
            continue;
        }
        if (++nodes > kMaxNodes)
            return TExcess {QStringLiteral("The document holds more than %1 nodes").arg(kMaxNodes),
                int(reader.lineNumber())};
    }
    return std::nullopt;
}

bool isWhiteSpaceOnly(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

bool sameNamespace(const QDomNode& parent, const QDomNode& child)
{
    const QString parentNamespace = parent.namespaceURI();
    return parentNamespace.isEmpty()
        || parentNamespace.compare(child.namespaceURI(), Qt::CaseInsensitive) == 0;
}

// Line number (from 1) of text, lines ending in CR LF, CR or LF as the parser
// counts them.
QString lineOfText(const QString& text, int number)
{
    qsizetype start = 0;
    int line = 1;
    for (qsizetype i = 0; i < text.size() && line < number; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        ++line;
        start = i + 1;
    }
    if (line < number)
        return {};
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return text.mid(start, end - start);
}

// The first count UTF-16 units of text, without half of a surrogate pair.
QString leftWhole(const QString& text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    if (count > 0 && text[count - 1].isHighSurrogate())
        --count;
    return text.left(count);
}

Exception parseError(const QString& reason, int line, const QString& text)
{
    return Exception(QStringLiteral("%1\r\nLine: %2\r\n%3")
                         .arg(reason, QString::number(line), leftWhole(lineOfText(text, line), 40)));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

TXmlNode::TXmlNode(const QDomNode& node)
    : FNode(node)
{
}

QString TXmlNode::NodeName() const
{
    return FNode.nodeName();
}

bool TXmlNode::IsElement() const
{
    return FNode.isElement();
}

int TXmlNode::ChildCount() const
{
    int count = 0;
    for (QDomNode child = FNode.firstChild(); !child.isNull(); child = child.nextSibling())
        ++count;
    return count;
}

TXmlNode TXmlNode::Child(int index) const
{
    if (index >= 0) {
        // Children are only ever appended, so a position once found holds.
        const bool onward = FFoundIndex >= 0 && index >= FFoundIndex;
        int position = onward ? FFoundIndex : 0;
        for (QDomNode child = onward ? FFound : FNode.firstChild(); !child.isNull();
             child = child.nextSibling(), ++position) {
            if (position == index) {
                FFoundIndex = index;
                FFound = child;
                return TXmlNode(child);
            }
        }
    }
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TXmlNode TXmlNode::ChildByName(const QString& name)
{
    for (QDomNode child = FNode.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && sameNamespace(FNode, child)
            && (child.nodeName() == name || child.localName() == name))
            return TXmlNode(child);
    }
    QDomDocument document = FNode.ownerDocument();
    const QString namespaceUri = FNode.namespaceURI();
    QDomElement added = namespaceUri.isEmpty() ? document.createElement(name)
                                               : document.createElementNS(namespaceUri, name);
    return TXmlNode(FNode.appendChild(added));
}

QString TXmlNode::Text() const
{
    const QDomNode child = FNode.firstChild();
    if (child.isNull())
        return {};
    if ((child.isText() || child.isCDATASection()) && child.nextSibling().isNull())
        return child.nodeValue();
    throw Exception(QStringLiteral("Element \"%1\" does not contain a single text node").arg(NodeName()));
}

void TXmlDocument::SetXml(const QString& text)
{
    FDocument = QDomDocument();
    FActive = false;
    FXml = text;
}

void TXmlDocument::Activate()
{
    if (const std::optional<TExcess> excess = excessOf(FXml))
        throw parseError(excess->reason, excess->line, FXml);
    QDomDocument document;
    QString reason;
    int line = 0;
    int column = 0;
    if (!document.setContent(FXml, true, &reason, &line, &column)) {
        if (isWhiteSpaceOnly(FXml))
            throw Exception(QStringLiteral("The XML document is empty: it has no root element"));
        throw parseError(reason, line, FXml);
    }
    if (document.documentElement().isNull())
        throw Exception(QStringLiteral("The XML document is empty: it has no root element"));
    FDocument = document;
    FActive = true;
}

TXmlNode TXmlDocument::DocumentElement() const
{
    if (!FActive)
        throw Exception(QStringLiteral("The XML document is not active"));
    return TXmlNode(FDocument.documentElement());
}

int32_t StrToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    int base = 10;
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // Magnitude limit of the sign: 2^31 for negative numbers, 2^31 - 1 otherwise.
    const int64_t limit = int64_t(std::numeric_limits<int32_t>::max()) + (negative ? 1 : 0);
    int64_t magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0 || digit >= base)
            break;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            break;
    }
    if (i == firstDigit || i != text.size())
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return int32_t(negative ? -magnitude : magnitude);
}
