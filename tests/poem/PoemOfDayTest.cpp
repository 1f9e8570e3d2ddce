/*
 * Tests LoadPoemOfDay, which fetches the poem answer for a day over HTTPS, parses it as XML and
 * writes the date, the title, the author and dynasty line, and the clauses into a centred text
 * area. The fixture places the text area and a line edit in a shown, active window. It routes each
 * load through ReportFailures, so failures end up as error boxes captured by ErrorCapture instead
 * of propagating. PoemOfDayTest checks what a successful load shows, the focus, caret, scrolling
 * and wait cursor, and the request sent. PoemFailureTest first shows a poem, a user edit and a
 * selection, then checks that each failure reports one box and leaves all of these as they were.
 */
#include "poem/PoemOfDay.h"
#include "ErrorCapture.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "http/HttpClient.h"
#include "platform/ErrorReport.h"
#include "poem/XmlDocument.h"

#include "QtPrinters.h"
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The heading parts plus two clauses; tests add more clauses or use it whole as a small valid
// poem.
const QString kJingYeSi
    = QuietNightThoughtHeading() + Clauses(Clause("床前明月光，") + Clause("疑是地上霜。"));

// The text area's plain text for these lines: each line ends with a break.
QString shown(const QStringList& lines)
{
    return lines.join(u'\n') + u'\n';
}

Qt::Alignment effectiveAlignment(const QTextBlock& block)
{
    // A block without its own alignment property is shown with the document's default text option,
    // so both must be consulted to know the real alignment.
    if (block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
        return block.blockFormat().alignment();
    return block.document()->defaultTextOption().alignment();
}

class PoemOfDayTest : public ::testing::Test
{
protected:
    PoemOfDayTest()
    {
        // Only the test authority is trusted, so only servers using its certificates pass the
        // handshake.
        client.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        // The layout makes mmo1 and other children of window, which is why the destructor detaches
        // them.
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&mmo1);
        layout->addWidget(&other);
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        // The focus checks need an active window, and qWaitForWindowActive waits for the window
        // system to activate it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~PoemOfDayTest() override
    {
        window.hide();
        // Members are destroyed in reverse order, so window goes before mmo1 and other; detaching
        // them first keeps window from deleting members as its children.
        mmo1.setParent(nullptr);
        other.setParent(nullptr);
    }

    // A load as the window's handlers make it: failures end in the error box.
    void load(
        TDate day = EncodeDate(2024, 5, 3), const QString& host = {}, TPoemFocus focus = TPoemFocus::Take)
    {
        ReportFailures([&] {
            // An empty host falls back to the fixture server's host.
            LoadPoemOfDay(
                day, host.isEmpty() ? server.Host() : host, client, xmldcmnt1, mmo1, lastAnswer, focus);
        });
    }

    // Shows parts of a poem; the lines shown.
    QString loadParts(const QString& parts)
    {
        // One queued answer, so each call makes one request, and the text area is read afterwards.
        server.QueueAnswer(OkAnswer(PoemAnswerXml(parts)));
        load();
        return mmo1.toPlainText();
    }

    ErrorCapture errors;
    TStandInServer server {TestCertificates().localhost};
    THttpClient client;
    TXmlDocument xmldcmnt1;
    // Filled by LoadPoemOfDay with the text of the last fetched answer; the tests compare it with
    // the answer body.
    QString lastAnswer;
    QTextEdit mmo1;
    QLineEdit other;
    QWidget window;
};

TEST_F(PoemOfDayTest, ShowsTheWholePoemCentredWithTheCaretAtTheTop)
{
    // A text to be replaced, scrolled down, with the focus elsewhere.
    mmo1.setPlainText(QString("old line\n").repeated(200));
    // Scrolled to the bottom so that the test can see the load bring the view back to the top.
    mmo1.verticalScrollBar()->setValue(mmo1.verticalScrollBar()->maximum());
    other.setFocus();

    const QByteArray answer
        = PoemAnswerXml(kJingYeSi + Clauses(Clause("举头望明月，") + Clause("低头思故乡。")));
    server.QueueAnswer(OkAnswer(answer));
    // The fraction adds a time late in the day; the requested date and the first line still name
    // the day itself.
    load(EncodeDate(2024, 5, 3) + 0.999);

    // The lines are the date, the title, then author and dynasty joined by two spaces, a dot and
    // two spaces, each separated by a blank line, and then one line per clause.
    EXPECT_EQ(mmo1.toPlainText(),
        shown({"2024年5月3日", "", "静夜思", "", "李白  .  唐", "", "床前明月光，", "疑是地上霜。",
            "举头望明月，", "低头思故乡。"}));
    // Every block must be centred, blank lines included.
    for (QTextBlock block = mmo1.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(effectiveAlignment(block), Qt::AlignHCenter) << block.text().toStdString();
    // TPoemFocus::Take, the default, moves the focus to the text area; the caret goes to the start
    // with no selection, and the scroll bar returns to the top.
    EXPECT_TRUE(mmo1.hasFocus());
    EXPECT_EQ(mmo1.textCursor().position(), 0);
    EXPECT_FALSE(mmo1.textCursor().hasSelection());
    EXPECT_EQ(mmo1.verticalScrollBar()->value(), 0);
    // The wait cursor set for the request must be removed again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // lastAnswer holds the answer body as decoded text.
    EXPECT_EQ(lastAnswer, QString::fromUtf8(answer));
    EXPECT_TRUE(errors.boxes().isEmpty());
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].target, "/api/RecommendedReading?type=poem&index=-1&date=2024-05-03");
}

// A day picked in the calendar: the poem shows from its top, its caret at the
// start, and the focus stays where it is.
TEST_F(PoemOfDayTest, KeepingTheFocusStillShowsThePoemFromItsTop)
{
    mmo1.setPlainText(QString("old line\n").repeated(200));
    // The caret is at the end, so a position of 0 afterwards shows that the load moved it.
    mmo1.moveCursor(QTextCursor::End);
    other.setFocus();
    server.QueueAnswer(OkAnswer(PoemAnswerXml(kJingYeSi)));
    // Keep leaves the focus on the line edit but still resets the caret and the scroll position.
    load(EncodeDate(2024, 5, 3), {}, TPoemFocus::Keep);
    EXPECT_TRUE(mmo1.toPlainText().contains("床前明月光"));
    EXPECT_TRUE(other.hasFocus());
    EXPECT_EQ(mmo1.textCursor().position(), 0);
    EXPECT_EQ(mmo1.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(errors.boxes().isEmpty());
}

TEST_F(PoemOfDayTest, CentringSurvivesTheUsersEdits)
{
    loadParts(kJingYeSi);
    QTextCursor end(mmo1.document());
    end.movePosition(QTextCursor::End);
    mmo1.setTextCursor(end);
    // Return at the end opens a new block, and the typed text in it must still be centred, so
    // centring is not lost when the user edits.
    QTest::keyClick(&mmo1, Qt::Key_Return);
    QTest::keyClicks(&mmo1, "abc");
    EXPECT_EQ(mmo1.document()->lastBlock().text(), "abc");
    EXPECT_EQ(effectiveAlignment(mmo1.document()->lastBlock()), Qt::AlignHCenter);
}

TEST_F(PoemOfDayTest, WaitCursorShowsWhileTheRequestRuns)
{
    TCannedAnswer slow = OkAnswer(PoemAnswerXml(kJingYeSi));
    slow.delay = 300ms;
    server.QueueAnswer(slow);
    // Timers run during the wait, as the window's repaints do.
    int shapeDuringLoad = -1;
    // Fires 100 ms into the 300 ms delay, while the Get is still waiting, and records the override
    // cursor's shape if one is set; it can only run if the wait processes timer events.
    QTimer::singleShot(100ms, [&] {
        if (const QCursor* cursor = QApplication::overrideCursor())
            shapeDuringLoad = cursor->shape();
    });
    load();
    EXPECT_EQ(shapeDuringLoad, Qt::WaitCursor);
    // Afterwards no override cursor remains.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PoemOfDayTest, PutsTheEnumerationCommaBackWhereTheFirstAnnotationSays)
{
    // Five characters, so the index cases can land at the start, inside, at the end and past it.
    const QString fiveCharacters = QStringLiteral("一二三四五");
    struct Case
    {
        QString content;
        QString comments;
        QString expected;
        const char* why;
    };
    // The comma is inserted only when the clause's first child annotation is a Zhu element whose
    // content is exactly that comma, and only once per clause. Its index counts UTF-16 code units
    // and is clamped to the clause length: 2 on five characters inserts after the second, 9 clamps
    // to 5, and -3 clamps to 0. A '$' after spaces reads the index as hexadecimal, so " $3" gives
    // 3.
    const Case cases[] = {
        {fiveCharacters, Zhu("、", "2"), "一二、三四五", "after the first two"},
        {fiveCharacters, Zhu("、", "0"), "、一二三四五", "at the start"},
        {fiveCharacters, Zhu("、", "-3"), "、一二三四五", "negative: at the start"},
        {fiveCharacters, Zhu("、", "5"), "一二三四五、", "at the length: at the end"},
        {fiveCharacters, Zhu("、", "9"), "一二三四五、", "beyond the end: at the end"},
        {fiveCharacters, Zhu("、", " $3"), "一二三、四五", "hexadecimal after spaces"},
        {"", Zhu("、", "4"), "、", "an empty clause"},
        {"𠀀一二", Zhu("、", "2"), "𠀀、一二", "a character outside the BMP counts two"},
        {fiveCharacters, Zhu("，", "2"), fiveCharacters, "another mark"},
        {fiveCharacters, Zhu("、、", "2"), fiveCharacters, "content not exactly the comma"},
        {fiveCharacters, Zhu(" 、", "2"), fiveCharacters, "content with a space"},
        {fiveCharacters, "<d3p1:Note/>" + Zhu("、", "2"), fiveCharacters, "annotation not the first child"},
        {fiveCharacters, "<!--x-->" + Zhu("、", "2"), fiveCharacters, "a comment comes first"},
        {fiveCharacters, "<d3p1:zhu><d3p1:Content>、</d3p1:Content><d3p1:Index>2</d3p1:Index></d3p1:zhu>",
            fiveCharacters, "names compare exactly"},
        {fiveCharacters, Zhu("、", "1") + Zhu("、", "3"), "一、二三四五", "at most one per clause"},
    };
    for (const auto& c : cases) {
        // Each case is a poem of one clause with no title, author or dynasty, so only the clause
        // line varies.
        const QString text = loadParts(Clauses(Clause(c.content, c.comments)));
        // With the heading parts empty, the author line keeps only its separator.
        EXPECT_EQ(text, shown({"2024年5月3日", "", "", "", "  .  ", "", c.expected})) << c.why;
        EXPECT_TRUE(errors.boxes().isEmpty()) << c.why;
    }
}

TEST_F(PoemOfDayTest, MissingPartsReadAsEmpty)
{
    struct Case
    {
        QString answer;
        QStringList lines;
        const char* why;
    };
    // A poem element holding only an Author and no Date, so the date line is empty.
    const QString noDate = "<R><A><P><d3p1:Author xmlns:d3p1='urn:p'>杜甫</d3p1:Author></P></A></R>";
    // A missing or empty Date, Title, Dynasty or clause gives an empty line rather than a failure.
    // Each Clause, even an empty one, gives its own line, and the Date text is shown as written,
    // spaces included.
    const Case cases[] = {
        {PoemAnswerXml(""), {"2024年5月3日", "", "", "", "  .  ", ""}, "an empty poem"},
        {noDate, {"", "", "", "", "杜甫  .  ", ""}, "no Date"},
        {PoemAnswerXml("<d3p1:Title/><d3p1:Dynasty/>" + Clauses(Clause("") + "<d3p1:Clause/>")),
            {"2024年5月3日", "", "", "", "  .  ", "", "", ""}, "empty title, dynasty and clauses"},
        {PoemAnswerXml(kJingYeSi, " 2024-05-03  周五 "),
            {" 2024-05-03  周五 ", "", "静夜思", "", "李白  .  唐", "", "床前明月光，", "疑是地上霜。"},
            "the date line as written"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer(c.answer.toUtf8()));
        load();
        EXPECT_EQ(mmo1.toPlainText(), shown(c.lines)) << c.why;
        EXPECT_TRUE(errors.boxes().isEmpty()) << c.why;
    }
}

TEST_F(PoemOfDayTest, PartsComeInAnyOrderAndLaterOnesWin)
{
    // Text, comments, unknown elements and an Author without the d3p1 prefix are skipped. A later
    // Author replaces an earlier one, and the clauses of every Clauses element are shown in order.
    const QString parts = Clauses(Clause("甲")) + "<d3p1:Author>前</d3p1:Author>text<!--note-->"
        + "<d3p1:Unknown>x</d3p1:Unknown><Author>外</Author><d3p1:Author>后</d3p1:Author>"
        + "<d3p1:Title><d3p1:Content>题</d3p1:Content></d3p1:Title>" + Clauses(Clause("乙") + Clause("丙"));
    EXPECT_EQ(loadParts(parts), shown({"2024年5月3日", "", "题", "", "后  .  ", "", "甲", "乙", "丙"}));
}

TEST_F(PoemOfDayTest, DecodesTheAnswerByItsXmlDeclaration)
{
    // The XML declaration is rewritten to name GB18030, and the title is set to raw bytes; the
    // Content-Type header still says utf-8, so the expected title shows that the declaration
    // decides the decoding.
    const QByteArray answer
        = PoemAnswerXml("<d3p1:Title><d3p1:Content>@</d3p1:Content></d3p1:Title>", "2024-05-03")
              .replace("utf-8", "GB18030")
              .replace("@", "\xBE\xB2\xD2\xB9\xCB\xBC");
    server.QueueAnswer(OkAnswer(answer, "application/xml; charset=utf-8"));
    load();
    EXPECT_EQ(mmo1.toPlainText(), shown({"2024-05-03", "", "静夜思", "", "  .  ", ""}));
}

TEST_F(PoemOfDayTest, EveryLoadSendsARequestForItsDay)
{
    struct Case
    {
        TDate day;
        const char* dayText;
    };
    // Each load makes one request, with the day written as year-month-day, the year padded to four
    // digits and the time dropped.
    const Case cases[] = {
        {EncodeDate(2024, 5, 3) + 23.99 / 24, "2024-05-03"},
        {EncodeDate(2024, 5, 3), "2024-05-03"},
        {EncodeDate(999, 1, 9) - 0.5, "0999-01-09"}, // before 1899 the time lies below the day
        {EncodeDate(9, 12, 31), "0009-12-31"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer(PoemAnswerXml(kJingYeSi)));
        load(c.day);
    }
    const QList<TSeenRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(seen[i].target,
            QByteArray("/api/RecommendedReading?type=poem&index=-1&date=") + cases[i].dayText);
    // PoemAddress builds the full https address from a host and a day.
    EXPECT_EQ(PoemAddress("sou-yun.cn", EncodeDate(2024, 5, 3)),
        "https://sou-yun.cn/api/RecommendedReading?type=poem&index=-1&date=2024-05-03");
}

class PoemFailureTest : public PoemOfDayTest
{
protected:
    PoemFailureTest()
    {
        // A poem is shown first, so that a failure has something to leave in place.
        loadParts(kJingYeSi);
        before = mmo1.toPlainText();
        answerBefore = lastAnswer;
        // The user's edit, caret and selection, and the focus elsewhere.
        mmo1.append("我的笔记");
        QTextCursor cursor(mmo1.document());
        cursor.setPosition(5);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        mmo1.setTextCursor(cursor);
        // Taken again after the edit, so the comparison includes the appended line.
        before = mmo1.toPlainText();
        other.setFocus();
        // The successful load must leave no boxes behind, and clear starts each test with none.
        errors.clear();
    }

    // After a failed load: one error box, and everything as it was.
    void expectReportedAndNothingChanged(const QString& message, bool fetched, const char* why)
    {
        // One box is expected, with the title poem_test and the message passed through
        // MessageForDisplay.
        const QList<std::pair<QString, QString>> expectedBoxes {{"poem_test", MessageForDisplay(message)}};
        EXPECT_EQ(errors.boxes(), expectedBoxes) << why;
        EXPECT_EQ(mmo1.toPlainText(), before) << why;
        EXPECT_EQ(mmo1.textCursor().anchor(), 5) << why;
        EXPECT_EQ(mmo1.textCursor().position(), 8) << why;
        EXPECT_TRUE(other.hasFocus()) << why;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << why;
        // When the request itself failed, no answer was fetched, so lastAnswer must keep the
        // previous one.
        if (!fetched) {
            EXPECT_EQ(lastAnswer, answerBefore) << why << ": the last answer stays";
        }
        // Cleared so that the next case in a loop starts with no boxes.
        errors.clear();
    }

    QString before;
    QString answerBefore;
};

TEST_F(PoemFailureTest, AnswersThatCannotBeReadLeaveThePoemShown)
{
    const QString badText = "<d3p1:Author>a<!--b-->c</d3p1:Author>";
    struct Case
    {
        QByteArray answer;
        QString message;
        const char* why;
    };
    // Covers malformed XML, an empty body, missing children indexed as a list, elements whose text
    // is not a single text node, indexes that are not integers, and parser limits. The limits are
    // nesting beyond 32 levels, a document type declaration and more than 16 attributes, and each
    // message quotes the input up to where parsing stopped.
    const Case cases[] = {
        {"<R>\n  <A><P></Q></A>\n</R>", "Opening and ending tag mismatch.\r\nLine: 2\r\n  <A><P></Q></A>",
            "not XML"},
        {"", "The XML document is empty: it has no root element", "empty body"},
        {"<R/>", "List index out of bounds (0)", "R without children"},
        {"<R>  <A> </A></R>", "List index out of bounds (0)", "A without children"},
        {PoemAnswerXml(kJingYeSi, "a<b/>"), "Element \"Date\" does not contain a single text node", "Date"},
        {PoemAnswerXml(kJingYeSi + badText), "Element \"d3p1:Author\" does not contain a single text node",
            "Author"},
        {PoemAnswerXml("<d3p1:Dynasty><x/></d3p1:Dynasty>"),
            "Element \"d3p1:Dynasty\" does not contain a single text node", "Dynasty"},
        {PoemAnswerXml("<d3p1:Title><d3p1:Content>a<![CDATA[b]]></d3p1:Content></d3p1:Title>"),
            "Element \"d3p1:Content\" does not contain a single text node", "title"},
        {PoemAnswerXml(Clauses(Clause("a<i/>"))),
            "Element \"d3p1:Content\" does not contain a single text node", "clause"},
        {PoemAnswerXml(Clauses(Clause("甲", Zhu("<i/>", "1")))),
            "Element \"d3p1:Content\" does not contain a single text node", "annotation content"},
        {PoemAnswerXml(Clauses(Clause("甲", Zhu("、", "1<i/>")))),
            "Element \"d3p1:Index\" does not contain a single text node", "index"},
        {PoemAnswerXml(Clauses(Clause("甲", Zhu("、", "1.5")))), "'1.5' is not a valid integer value",
            "index 1.5"},
        {PoemAnswerXml(Clauses(Clause("甲", Zhu("、", "")))), "'' is not a valid integer value",
            "empty index"},
        {PoemAnswerXml(Clauses(Clause("甲", "<d3p1:Zhu><d3p1:Content>、</d3p1:Content></d3p1:Zhu>"))),
            "'' is not a valid integer value", "no index"},
        {QByteArray("<a>").repeated(100000),
            "Elements are nested more than 32 deep\r\nLine: 1\r\n" + QString("<a>").repeated(13) + "<",
            "100 000 nested elements"},
        {"<!DOCTYPE R [<!ATTLIST b a CDATA 'x'>]>\n<R><b/></R>",
            "The document has a document type declaration\r\nLine: 1\r\n<!DOCTYPE R [<!ATTLIST b a CDATA "
            "'x'>]>",
            "a document type declaration"},
        {"<R>\n<b" + QByteArray(" a=''").repeated(40000) + "/></R>",
            "An element has more than 16 attributes\r\nLine: 2\r\n<b" + QString(" a=''").repeated(7) + " a=",
            "40 000 attributes"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer(c.answer));
        load();
        // fetched is true because the answer arrived before parsing failed.
        expectReportedAndNothingChanged(c.message, true, c.why);
        EXPECT_EQ(lastAnswer, QString::fromUtf8(c.answer)) << c.why << ": a fetched answer is kept";
        // A failed parse leaves xmldcmnt1 inactive.
        EXPECT_FALSE(xmldcmnt1.Active()) << c.why << ": a failed load keeps no document";
    }
}

TEST_F(PoemFailureTest, FailedRequestsLeaveThePoemShown)
{
    TCannedAnswer notFound = OkAnswer("<html/>", "text/html");
    notFound.status = 404;
    notFound.reason = "Not Found";
    TCannedAnswer moved = OkAnswer(PoemAnswerXml(kJingYeSi));
    moved.status = 301;
    moved.reason = "Moved Permanently";
    moved.headers.append(std::pair<QByteArray, QByteArray>(
        "Location", "/api/RecommendedReading?type=poem&index=-1&date=2024-05-04"));
    TCannedAnswer cut = OkAnswer(PoemAnswerXml(kJingYeSi));
    cut.ending = TCannedAnswer::TEnding::CloseMidBody;
    TCannedAnswer stall;
    stall.ending = TCannedAnswer::TEnding::Stall;
    struct Case
    {
        TCannedAnswer answer;
        QString message;
        const char* why;
    };
    const Case cases[] = {
        {notFound, "HTTP/1.1 404 Not Found", "not found"},
        {moved, "HTTP/1.1 301 Moved Permanently", "a redirection"},
        {cut, server.Host() + " closed the connection before the answer was complete", "cut mid-body"},
        {stall, server.Host() + " sent nothing for 0.3 seconds; the transfer was abandoned", "time-out"},
    };
    // Only the silence limit is lowered, to 300 ms, so the stalled answer fails quickly.
    THttpLimits limits;
    limits.silence = 300ms;
    client.SetLimits(limits);
    // The fixture's load has already made a request, so the count is checked relative to this.
    const qsizetype requestsBefore = server.Requests().size();
    for (const auto& c : cases) {
        server.QueueAnswer(c.answer);
        load();
        expectReportedAndNothingChanged(c.message, false, c.why);
    }
    // One request per case: the 301 and its Location are not followed.
    EXPECT_EQ(server.Requests().size(), requestsBefore + std::size(cases))
        << "the redirection is not followed";
}

TEST_F(PoemFailureTest, AHandshakeThatTimesOutDoesNotSpoilTheNextLoad)
{
    THttpLimits limits;
    limits.connect = 300ms;
    client.SetLimits(limits);
    // A host the client keeps no connection to, so that the load must connect.
    TStandInServer stalling(TestCertificates().localhost);
    // Only the first handshake stalls, so the second load to the same host must connect again and
    // succeed.
    stalling.StallHandshakes(1);
    load(EncodeDate(2024, 5, 3), stalling.Host());
    expectReportedAndNothingChanged(
        "Could not connect to " + stalling.Host() + " within 0.3 seconds", false, "stalled handshake");
    const QString nextPoem = QuietNightThoughtHeading() + Clauses(Clause("举头望明月，"));
    stalling.QueueAnswer(OkAnswer(PoemAnswerXml(nextPoem)));
    load(EncodeDate(2024, 5, 4), stalling.Host());
    EXPECT_TRUE(errors.boxes().isEmpty()) << errors.texts().join(u'|').toStdString();
    // The date line comes from the answer's Date element, not from the requested day, so it stays
    // the same as before.
    EXPECT_EQ(
        mmo1.toPlainText(), shown({"2024年5月3日", "", "静夜思", "", "李白  .  唐", "", "举头望明月，"}));
}

TEST_F(PoemFailureTest, ServersThatFailTheCertificateCheckGetNoRequest)
{
    // An untrusted authority and a certificate made out for another host.
    for (const TServerIdentity* identity : {&TestCertificates().untrusted, &TestCertificates().wrongHost}) {
        TStandInServer impostor(*identity);
        impostor.SetAnswer(OkAnswer(PoemAnswerXml("<d3p1:Author>impostor</d3p1:Author>")));
        load(EncodeDate(2024, 5, 3), impostor.Host());
        ASSERT_EQ(errors.boxes().size(), 1);
        // Only the start of the message is fixed, so the full message is then used as the expected
        // box text.
        EXPECT_TRUE(errors.boxes()[0].second.startsWith("TLS handshake with " + impostor.Host() + " failed"))
            << errors.boxes()[0].second.toStdString();
        expectReportedAndNothingChanged(errors.boxes()[0].second, false, "certificate");
        // The handshake fails before any request is written.
        EXPECT_TRUE(impostor.Requests().isEmpty());
    }
}

} // namespace
