#include "poem/XmlDocument.h"

#include "platform/Exception.h"

#include <QDomElement>
#include <limits>
#include <optional>

namespace {

// A poem answer is about six levels deep, holds a few hundred nodes, declares
// no document type and gives an element a handful of attributes. Within the
// answer's size cap, more of any of these costs the document builder or the
// stream reader beneath it far more than linear time, and the builder
// memory: unclosed elements would take the builder hours; 40 000 attributes
// on one element took the stream reader 27 s (it compares each with every
// earlier one); a declared default for an element's attributes is walked for
// every such element and becomes an attribute node of each (a 37 KB answer
// of 2000 defaults for 2000 elements took 31 s and 1.9 GB). So one linear
// scan of the raw text measures it before either of them sees it.
// Attributes are nodes too. The longest poems come to a few thousand nodes;
// 20 000 are built in some 10 ms, and the 4900 clauses that fit in them are
// read as a poem within 50 ms (poem_reading_bench).
constexpr int kMaxDepth = 32;
constexpr int kMaxNodes = 20000;
constexpr int kMaxAttributes = 16; // to an element, namespace declarations among them

struct TExcess
{
    QString reason;
    int line;
};

// The line (from 1) of a position in text, lines ending in CR LF, CR or LF as
// the parser counts them.
int lineAt(const QString& text, qsizetype position)
{
    int line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (text[i] == u'\r' && i + 1 < position && text[i + 1] == u'\n')
            ++i;
        if (text[i] == u'\r' || text[i] == u'\n')
            ++line;
    }
    return line;
}

bool isWhiteSpaceOnly(QStringView text)
{
    for (const QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    return true;
}

// Why the text is refused before it is parsed (a document type declaration,
// too deep, too many nodes, a tag of too many attributes), and the line where
// that showed; nothing when it is within the bounds. Whether it is
// well-formed is left to the parse. Comments, CDATA sections and processing
// instructions are skipped whole; a tag is read to its end, its quoted
// values skipped, its attributes counted by the equals signs between their
// names and values; text that is white space only is no node.
std::optional<TExcess> excessOf(const QString& text)
{
    const QStringView all(text);
    int depth = 0;
    int nodes = 0;
    const auto tooManyNodes = [&](qsizetype at) {
        return TExcess {
            QStringLiteral("The document holds more than %1 nodes").arg(kMaxNodes), lineAt(text, at)};
    };
    // Just past the end of a construct that starts at from, or the text's end.
    const auto after = [&](qsizetype from, QStringView end) {
        const qsizetype at = all.indexOf(end, from);
        return at < 0 ? all.size() : at + end.size();
    };
    qsizetype i = 0;
    while (i < all.size()) {
        const qsizetype markup = all.indexOf(u'<', i);
        const qsizetype textEnd = markup < 0 ? all.size() : markup;
        if (!isWhiteSpaceOnly(all.sliced(i, textEnd - i)) && ++nodes > kMaxNodes)
            return tooManyNodes(i);
        if (markup < 0)
            break;
        const QStringView rest = all.sliced(markup);
        if (rest.startsWith(u"<!DOCTYPE"))
            return TExcess {
                QStringLiteral("The document has a document type declaration"), lineAt(text, markup)};
        if (rest.startsWith(u"<!--") || rest.startsWith(u"<![CDATA[") || rest.startsWith(u"<?")) {
            i = rest.startsWith(u"<!--") ? after(markup + 4, u"-->")
                : rest.startsWith(u"<?") ? after(markup + 2, u"?>")
                                         : after(markup + 9, u"]]>");
            // The XML declaration is no node.
            if (!(markup == 0 && rest.startsWith(u"<?xml ")) && ++nodes > kMaxNodes)
                return tooManyNodes(markup);
            continue;
        }
        if (rest.startsWith(u"</")) {
            --depth;
            i = after(markup + 2, u">");
            continue;
        }
        if (++depth > kMaxDepth)
            return TExcess {
                QStringLiteral("Elements are nested more than %1 deep").arg(kMaxDepth), lineAt(text, markup)};
        if (++nodes > kMaxNodes)
            return tooManyNodes(markup);
        int attributes = 0;
        QChar quote;
        QChar last;
        for (i = markup + 1; i < all.size(); ++i) {
            const QChar c = all[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'>' || c == u'<')
                break;
            if (c == u'"' || c == u'\'')
                quote = c;
            if (c == u'=') {
                if (++attributes > kMaxAttributes)
                    return TExcess {
                        QStringLiteral("An element has more than %1 attributes").arg(kMaxAttributes),
                        lineAt(text, i)};
                if (++nodes > kMaxNodes)
                    return tooManyNodes(i);
            }
            last = c;
        }
        if (i < all.size() && all[i] == u'>') {
            if (last == u'/')
                --depth; // an empty element
            ++i;
        }
    }
    return std::nullopt;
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
