#include "poem/XmlDocument.h"
#include "platform/Exception.h"

#include "AnswerShapes.h"
#include "QtPrinters.h"
#include <gtest/gtest.h>

namespace {

// The message of the Exception that body throws, or "no failure".
template <typename F> QString failureOf(F&& body)
{
    try {
        body();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("no failure");
}

TXmlNode rootOf(TXmlDocument& document, const QString& xml)
{
    document.SetXml(xml);
    document.Activate();
    return document.DocumentElement();
}

TEST(TXmlDocument, ChildrenByPositionSkipWhiteSpaceButKeepOtherNodes)
{
    TXmlDocument document;
    const TXmlNode root = rootOf(document, "<R>\n  <a/>\n  text<!--note--><![CDATA[ ]]>\n</R>");
    ASSERT_EQ(root.ChildCount(), 4);
    EXPECT_EQ(root.Child(0).NodeName(), "a");
    EXPECT_EQ(root.Child(1).NodeName(), "#text");
    EXPECT_EQ(root.Child(2).NodeName(), "#comment");
    EXPECT_EQ(root.Child(3).NodeName(), "#cdata-section");
    EXPECT_EQ(failureOf([&] { root.Child(4); }), "List index out of bounds (4)");
    EXPECT_EQ(failureOf([&] { root.Child(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(root.Child(1).NodeName(), "#text") << "back after going on";
    EXPECT_EQ(root.Child(3).NodeName(), "#cdata-section") << "on again";
}

TEST(TXmlDocument, NodeNameIsTheQualifiedNameAsWritten)
{
    TXmlDocument document;
    const TXmlNode root = rootOf(document, "<p:R xmlns:p='urn:x'><p:Author/></p:R>");
    EXPECT_EQ(root.NodeName(), "p:R");
    EXPECT_EQ(root.Child(0).NodeName(), "p:Author");
}

TEST(TXmlDocument, ChildByNameFollowsTheNamespaceRule)
{
    struct Case
    {
        const char* xml;
        const char* name;
        const char* expectedText; // text of the child found; "" when a new one was added
        const char* why;
    };
    const Case cases[] = {
        {"<R><Date>a</Date><Date>b</Date></R>", "Date", "a", "first match in document order"},
        {"<R><x:Date xmlns:x='urn:other'>a</x:Date></R>", "Date", "a",
            "a parent without namespace accepts any"},
        {"<R xmlns='urn:A'><Date xmlns='URN:a'>a</Date></R>", "Date", "a", "namespace names ignore case"},
        {"<R xmlns='urn:a'><Date xmlns='urn:b'>a</Date></R>", "Date", "", "another namespace is not a match"},
        {"<R xmlns='urn:a'><Date xmlns=''>a</Date></R>", "Date", "",
            "no namespace under a namespaced parent"},
        {"<R xmlns:d='urn:a'><d:Date>a</d:Date></R>", "Date", "a", "the local name matches"},
        {"<d:R xmlns:d='urn:a'><d:Content>a</d:Content></d:R>", "d:Content", "a",
            "the qualified name matches"},
        {"<R><Dates>a</Dates><!--Date--></R>", "Date", "", "names compare exactly; comments never match"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        TXmlNode root = rootOf(document, c.xml);
        const int before = root.ChildCount();
        root.Child(before - 1); // a search that a child appended later must not spoil
        const TXmlNode found = root.ChildByName(c.name);
        EXPECT_EQ(found.Text(), c.expectedText) << c.why;
        if (QString(c.expectedText).isEmpty()) {
            EXPECT_EQ(root.ChildCount(), before + 1) << c.why << ": a missing child is appended";
            EXPECT_EQ(root.Child(before).NodeName(), c.name) << c.why;
            EXPECT_EQ(found.ChildCount(), 0) << c.why;
        }
    }
}

TEST(TXmlDocument, TextOfAnElement)
{
    struct Case
    {
        const char* xml;
        const char* expected; // the text, or the failure's message
    };
    const Case cases[] = {
        {"<R/>", ""},
        {"<R>   </R>", ""},
        {"<R> a &amp; b </R>", " a & b "},
        {"<R><![CDATA[<x>]]></R>", "<x>"},
        {"<R>\xF0\x9F\x98\x80</R>", "\xF0\x9F\x98\x80"},
        {"<R>a<!--c-->b</R>", "Element \"R\" does not contain a single text node"},
        {"<d3p1:Author xmlns:d3p1='urn:x'><b>x</b></d3p1:Author>",
            "Element \"d3p1:Author\" does not contain a single text node"},
        {"<R>a<![CDATA[b]]></R>", "Element \"R\" does not contain a single text node"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        const TXmlNode root = rootOf(document, QString::fromUtf8(c.xml));
        QString text;
        const QString failure = failureOf([&] { text = root.Text(); });
        EXPECT_EQ(failure == "no failure" ? text : failure, QString::fromUtf8(c.expected)) << c.xml;
    }
}

TEST(TXmlDocument, ParseErrorNamesReasonLineAndTheLineStart)
{
    TXmlDocument document;
    document.SetXml("<R>\r\n<a>\r\n0123456789012345678901234567890123456789TAIL</b>\n</R>");
    EXPECT_EQ(failureOf([&] { document.Activate(); }),
        "Opening and ending tag mismatch.\r\nLine: 3\r\n0123456789012345678901234567890123456789");
    EXPECT_FALSE(document.Active());
}

// A poem answer is a few levels deep and a few hundred nodes large; far
// deeper or larger texts would take the document builder minutes.
TEST(TXmlDocument, TextsTooDeepOrTooLargeAreRefusedBeforeTheyAreBuilt)
{
    const auto nested = [](int depth, bool closed) {
        return QString("<a>").repeated(depth) + (closed ? QString("</a>").repeated(depth) : QString());
    };
    // The root and its children: one node each, "<b/>" and "x" alike.
    const auto wide = [](int nodes) { return "<R>" + QString("<b/>x").repeated((nodes - 1) / 2) + "</R>"; };
    const QString deepLineStart = QString("<a>").repeated(13) + "<";
    struct Case
    {
        QString xml;
        QString expected; // the failure's message, or "no failure"
        const char* why;
    };
    const Case cases[] = {
        {nested(32, true), "no failure", "32 levels"},
        {nested(33, true), "Elements are nested more than 32 deep\r\nLine: 1\r\n" + deepLineStart,
            "33 levels"},
        {nested(100000, false), "Elements are nested more than 32 deep\r\nLine: 1\r\n" + deepLineStart,
            "100 000 unclosed elements"},
        {"<R>\n" + nested(40, false), "Elements are nested more than 32 deep\r\nLine: 2\r\n" + deepLineStart,
            "the line where the depth ran over"},
        {wide(19999), "no failure", "19 999 nodes"},
        {wide(20003),
            "The document holds more than 20000 nodes\r\nLine: "
            "1\r\n<R><b/>x<b/>x<b/>x<b/>x<b/>x<b/>x<b/>x<b",
            "20 003 nodes"},
        {"<R>" + QString("<!--c-->").repeated(60000) + "</R>",
            "The document holds more than 20000 nodes\r\nLine: 1\r\n<R><!--c--><!--c--><!--c--><!--c--><!--c",
            "comments are nodes"},
        {"<R>" + QString("<b/> \n ").repeated(15000) + "</R>", "no failure", "white space is no node"},
        {nested(20, false) + "</b>",
            "Opening and ending tag mismatch.\r\nLine: 1\r\n" + QString("<a>").repeated(13) + "<",
            "ill-formed within the bounds: the parser's report"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        document.SetXml(c.xml);
        EXPECT_EQ(failureOf([&] { document.Activate(); }), c.expected) << c.why;
    }
}

// Every shape of answer that costs a reader time or memory in bulk, at the
// client's cap of 1 MB, is read or refused at once. Before the raw text was
// measured for them, a document type declaration or many attributes took
// the reading up to minutes and gigabytes. (poem_reading_bench times them:
// at most 50 ms each in an optimised build.)
// How fast each shape goes is the reading benchmark's to measure; here each
// one ends either read, with its document, or refused, with a message and no
// document.
TEST(TXmlDocument, EveryCostlyShapeOfAnswerAtTheCapIsReadOrRefused)
{
    for (const TAnswerShape& shape : AnswerShapes(1024 * 1024)) {
        TXmlDocument document;
        document.SetXml(QString::fromUtf8(shape.body));
        const QString failure = failureOf([&] { document.Activate(); });
        if (failure == QLatin1String("no failure"))
            EXPECT_TRUE(document.Active()) << shape.name;
        else
            EXPECT_FALSE(document.Active()) << shape.name << ": " << failure.toStdString();
    }
}

TEST(TXmlDocument, AnEmptyTextHasNoRootElement)
{
    for (const char* text : {"", " \r\n "}) {
        TXmlDocument document;
        document.SetXml(text);
        EXPECT_EQ(
            failureOf([&] { document.Activate(); }), "The XML document is empty: it has no root element");
    }
}

// An answer declares no document type and gives its elements a handful of
// attributes. Within every other bound, either can cost the stream reader or
// the document builder seconds and gigabytes: both are refused from the raw
// text, before either sees it.
TEST(TXmlDocument, ADocumentTypeOrATagOfManyAttributesIsRefusedBeforeParsing)
{
    const auto attributes = [](int count, const QString& value = "''") {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral(" a%1=%2").arg(i).arg(value);
        return text;
    };
    const QString tooMany = "An element has more than 16 attributes\r\nLine: ";
    struct Case
    {
        QString xml;
        QString expected; // the failure's message, or "no failure"
        const char* why;
    };
    const Case cases[] = {
        {"<!DOCTYPE R [<!ENTITY e SYSTEM 'file:///etc/hostname'>]><R>&e;</R>",
            "The document has a document type declaration\r\nLine: 1\r\n"
            "<!DOCTYPE R [<!ENTITY e SYSTEM 'file:///",
            "an entity from outside"},
        {"<?xml version='1.0'?>\r\n<!-- x -->\r\n<!DOCTYPE R>\r\n<R/>",
            "The document has a document type declaration\r\nLine: 3\r\n<!DOCTYPE R>",
            "a declaration without a subset, after a comment"},
        {"<R" + attributes(16) + "/>", "no failure", "16 attributes"},
        {"<R" + attributes(17) + "/>", tooMany + "1\r\n<R a0='' a1='' a2='' a3='' a4='' a5='' a",
            "17 attributes"},
        {"<R>\n<b/>\r\n<p:b xmlns:p='urn:p'" + attributes(16) + "/></R>",
            tooMany + "3\r\n<p:b xmlns:p='urn:p' a0='' a1='' a2='' a",
            "namespace declarations are attributes"},
        {"<R" + attributes(16, "'a=b=c'") + "><b" + attributes(16, "\"='>'\"") + "/></R>", "no failure",
            "equals signs and ends of tags in quoted values"},
        {"<R><!--<b" + attributes(20) + "/>--><![CDATA[<b" + attributes(20) + "/>]]><?p <b" + attributes(20)
                + "/>?>x = y > z</R>",
            "no failure", "comments, CDATA sections, processing instructions and text"},
        {"<R>" + QString("<b" + attributes(16) + "/>").repeated(10) + "</R>", "no failure",
            "every tag counts on its own"},
    };
    for (const auto& c : cases) {
        TXmlDocument document;
        document.SetXml(c.xml);
        EXPECT_EQ(failureOf([&] { document.Activate(); }), c.expected) << c.why;
    }
}

TEST(TXmlDocument, TheEncodingDeclarationPlaysNoPartInParsing)
{
    TXmlDocument document;
    const TXmlNode root = rootOf(document, "<?xml version='1.0' encoding='GB18030'?><R>\u9759</R>");
    EXPECT_EQ(root.Text(), "\u9759");
}

TEST(StrToInt, ReadsDecimalAndHexadecimalIn32Bits)
{
    struct Case
    {
        const char* text;
        int32_t value;
    };
    const Case valid[] = {
        {"0", 0},
        {"2", 2},
        {"-3", -3},
        {"+9", 9},
        {"  12", 12},
        {"007", 7},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x10", 16},
        {"0XfF", 255},
        {"-$10", -16},
        {" +0x7FFFFFFF", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483647", 2147483647},
        {"-0x80000000", INT32_MIN},
    };
    for (const auto& c : valid)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    for (const char* text : {"", " ", "-", "+", "$", "0x", "x", "1 ", "1a", "12.0", "\t1", "--1", "+-1",
             "$ 1", "2147483648", "-2147483649", "$80000000", "0x100000000", "99999999999999999999",
             "\xEF\xBC\x91" /* full-width digit one */}) {
        const QString input = QString::fromUtf8(text);
        EXPECT_EQ(failureOf([&] { StrToInt(input); }),
            QStringLiteral("'%1' is not a valid integer value").arg(input))
            << text;
    }
}

} // namespace
