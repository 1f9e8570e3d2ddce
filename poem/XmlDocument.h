// The XML document of a poem answer: parsed with namespace processing and
// nothing loaded from outside, read through a few small rules whose failures
// carry the messages the program shows. Text nodes of white space only are
// never children.
#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QString>
#include <cstdint>

class TXmlNode
{
public:
    explicit TXmlNode(const QDomNode& node);

    // The qualified name of an element as written ("d3p1:Author"); "#text",
    // "#comment" and so on for other nodes.
    QString NodeName() const;
    bool IsElement() const;

    int ChildCount() const;
    // The child at a position, any kind of node, counted from 0. Throws
    // "List index out of bounds (%d)". Going through the children in order
    // takes linear time.
    TXmlNode Child(int index) const;
    // The first element child in this node's namespace (any namespace when
    // this node has none) whose qualified or local name is name. A missing
    // child is appended as a new empty element and returned.
    TXmlNode ChildByName(const QString& name);
    // Empty without children; the text of a single text or CDATA child.
    // Throws "Element "%s" does not contain a single text node" otherwise.
    QString Text() const;

private:
    QDomNode FNode;
    // The child found last, where the next search starts.
    mutable int FFoundIndex = -1;
    mutable QDomNode FFound;
};

class TXmlDocument
{
public:
    // Replaces the document's text; a document parsed before is dropped.
    void SetXml(const QString& text);
    // Parses the text. A parse error throws its reason, line number and the
    // start of the faulty line; so does a text that no answer would be,
    // before any of it is parsed: nested too deep, holding too many nodes,
    // declaring a document type, or giving an element too many attributes. A
    // text without a root element throws too.
    void Activate();
    bool Active() const { return FActive; }
    // The root element of the parsed document.
    TXmlNode DocumentElement() const;

private:
    QString FXml;
    QDomDocument FDocument;
    bool FActive = false;
};

// Reads a 32-bit signed integer: optional leading spaces, an optional sign,
// then decimal digits or hexadecimal digits after "$", "x" or "0x" (either
// case), nothing after. Throws "'%s' is not a valid integer value".
int32_t StrToInt(const QString& text);
