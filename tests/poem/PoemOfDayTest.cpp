#include "poem/PoemOfDay.h"
#include "StandInServer.h"
#include "platform/ErrorReport.h"
#include "poem/HttpClient.h"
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

// An answer shaped like the service's: the root R holds A, A holds P, and P
// holds the parts of the poem; R's Date comes after A.
QByteArray answerXml(const QString& parts, const QString& date = QStringLiteral("2024年5月3日"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                          "<RecommendedReading xmlns=\"http://schemas.datacontract.org/2004/07/Api\">\r\n"
                          "  <Item xmlns:d3p1=\"http://schemas.datacontract.org/2004/07/Poems\">\r\n"
                          "    <d3p1:Poem>%1</d3p1:Poem>\r\n"
                          "  </Item>\r\n"
                          "  <Date>%2</Date>\r\n"
                          "</RecommendedReading>")
        .arg(parts, date)
        .toUtf8();
}

QString zhu(const QString& content, const QString& index)
{
    return "<d3p1:Zhu><d3p1:Content>" + content + "</d3p1:Content><d3p1:Index>" + index
        + "</d3p1:Index></d3p1:Zhu>";
}

QString clause(const QString& content, const QString& comments = {})
{
    return "<d3p1:Clause><d3p1:Comments>" + comments + "</d3p1:Comments><d3p1:Content>" + content
        + "</d3p1:Content></d3p1:Clause>";
}

QString clauses(const QString& inner)
{
    return "<d3p1:Clauses>" + inner + "</d3p1:Clauses>";
}

const QString kJingYeSi = QStringLiteral("<d3p1:Author>李白</d3p1:Author>"
                                         "<d3p1:Dynasty>唐</d3p1:Dynasty>"
                                         "<d3p1:Title><d3p1:Content>静夜思</d3p1:Content></d3p1:Title>")
    + clauses(clause("床前明月光，") + clause("疑是地上霜。"));

// The text area's plain text for these lines: each line ends with a break.
QString shown(const QStringList& lines)
{
    return lines.join(u'\n') + u'\n';
}

Qt::Alignment effectiveAlignment(const QTextBlock& block)
{
    if (block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
        return block.blockFormat().alignment();
    return block.document()->defaultTextOption().alignment();
}

QList<std::pair<QString, QString>> boxesShown;

void recordBox(const QString& caption, const QString& text)
{
    boxesShown.append({caption, text});
}

class PoemOfDayTest : public ::testing::Test
{
protected:
    PoemOfDayTest()
    {
        client.AddTrustedCaCertificates({TestCertificates().authority});
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&mmo1);
        layout->addWidget(&other);
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        previousShower = SetErrorBoxShower(recordBox);
        boxesShown.clear();
    }
    ~PoemOfDayTest() override
    {
        SetErrorBoxShower(previousShower);
        window.hide();
        mmo1.setParent(nullptr);
        other.setParent(nullptr);
    }

    // A load as the window's handlers make it: failures end in the error box.
    void load(TDate day = EncodeDate(2024, 5, 3), const QString& host = {})
    {
        ReportFailures([&] {
            RiQiGaiBian(day, host.isEmpty() ? server.Host() : host, client, xmldcmnt1, mmo1, lastAnswer);
        });
    }

    // Shows parts of a poem; the lines shown.
    QString loadParts(const QString& parts, const QString& date = QStringLiteral("2024年5月3日"))
    {
        server.QueueAnswer(OkAnswer(answerXml(parts, date)));
        load();
        return mmo1.toPlainText();
    }

    TStandInServer server {TestCertificates().localhost};
    THttpClient client;
    TXmlDocument xmldcmnt1;
    QString lastAnswer;
    QTextEdit mmo1;
    QLineEdit other;
    QWidget window;
    ErrorBoxShower previousShower = nullptr;
};

TEST_F(PoemOfDayTest, ShowsTheWholePoemCentredWithTheCaretAtTheTop)
{
    // A text to be replaced, scrolled down, with the focus elsewhere.
    mmo1.setPlainText(QString("old line\n").repeated(200));
    mmo1.verticalScrollBar()->setValue(mmo1.verticalScrollBar()->maximum());
    other.setFocus();

    const QByteArray answer = answerXml(kJingYeSi + clauses(clause("举头望明月，") + clause("低头思故乡。")));
    server.QueueAnswer(OkAnswer(answer));
    load(EncodeDate(2024, 5, 3) + 0.999);

    EXPECT_EQ(mmo1.toPlainText(),
        shown({"2024年5月3日", "", "静夜思", "", "李白  .  唐", "", "床前明月光，", "疑是地上霜。",
            "举头望明月，", "低头思故乡。"}));
    for (QTextBlock block = mmo1.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(effectiveAlignment(block), Qt::AlignHCenter) << block.text().toStdString();
    EXPECT_TRUE(mmo1.hasFocus());
    EXPECT_EQ(mmo1.textCursor().position(), 0);
    EXPECT_FALSE(mmo1.textCursor().hasSelection());
    EXPECT_EQ(mmo1.verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(lastAnswer, QString::fromUtf8(answer));
    EXPECT_TRUE(boxesShown.isEmpty());
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_EQ(server.Requests()[0].target, "/api/RecommendedReading?type=poem&index=-1&date=2024-05-03");
}

TEST_F(PoemOfDayTest, CentringSurvivesTheUsersEdits)
{
    loadParts(kJingYeSi);
    QTextCursor end(mmo1.document());
    end.movePosition(QTextCursor::End);
    mmo1.setTextCursor(end);
    QTest::keyClick(&mmo1, Qt::Key_Return);
    QTest::keyClicks(&mmo1, "abc");
    EXPECT_EQ(mmo1.document()->lastBlock().text(), "abc");
    EXPECT_EQ(effectiveAlignment(mmo1.document()->lastBlock()), Qt::AlignHCenter);
}

TEST_F(PoemOfDayTest, WaitCursorShowsWhileTheRequestRuns)
{
    TCannedAnswer slow = OkAnswer(answerXml(kJingYeSi));
    slow.delay = 300ms;
    server.QueueAnswer(slow);
    // Timers run during the wait, as the window's repaints do.
    int shapeDuringLoad = -1;
    QTimer::singleShot(100ms, [&] {
        if (const QCursor* cursor = QApplication::overrideCursor())
            shapeDuringLoad = cursor->shape();
    });
    load();
    EXPECT_EQ(shapeDuringLoad, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PoemOfDayTest, PutsTheEnumerationCommaBackWhereTheFirstAnnotationSays)
{
    const QString fiveCharacters = QStringLiteral("一二三四五");
    struct Case
    {
        QString content;
        QString comments;
        QString expected;
        const char* why;
    };
    const Case cases[] = {
        {fiveCharacters, zhu("、", "2"), "一二、三四五", "after the first two"},
        {fiveCharacters, zhu("、", "0"), "、一二三四五", "at the start"},
        {fiveCharacters, zhu("、", "-3"), "、一二三四五", "negative: at the start"},
        {fiveCharacters, zhu("、", "5"), "一二三四五、", "at the length: at the end"},
        {fiveCharacters, zhu("、", "9"), "一二三四五、", "beyond the end: at the end"},
        {fiveCharacters, zhu("、", " $3"), "一二三、四五", "hexadecimal after spaces"},
        {"", zhu("、", "4"), "、", "an empty clause"},
        {"𠀀一二", zhu("、", "2"), "𠀀、一二", "a character outside the BMP counts two"},
        {fiveCharacters, zhu("，", "2"), fiveCharacters, "another mark"},
        {fiveCharacters, zhu("、、", "2"), fiveCharacters, "content not exactly the comma"},
        {fiveCharacters, zhu(" 、", "2"), fiveCharacters, "content with a space"},
        {fiveCharacters, "<d3p1:Note/>" + zhu("、", "2"), fiveCharacters, "annotation not the first child"},
        {fiveCharacters, "<!--x-->" + zhu("、", "2"), fiveCharacters, "a comment comes first"},
        {fiveCharacters, "<d3p1:zhu><d3p1:Content>、</d3p1:Content><d3p1:Index>2</d3p1:Index></d3p1:zhu>",
            fiveCharacters, "names compare exactly"},
        {fiveCharacters, zhu("、", "1") + zhu("、", "3"), "一、二三四五", "at most one per clause"},
    };
    for (const auto& c : cases) {
        const QString text = loadParts(clauses(clause(c.content, c.comments)));
        EXPECT_EQ(text, shown({"2024年5月3日", "", "", "", "  .  ", "", c.expected})) << c.why;
        EXPECT_TRUE(boxesShown.isEmpty()) << c.why;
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
    const QString noDate = "<R><A><P><d3p1:Author xmlns:d3p1='urn:p'>杜甫</d3p1:Author></P></A></R>";
    const Case cases[] = {
        {answerXml(""), {"2024年5月3日", "", "", "", "  .  ", ""}, "an empty poem"},
        {noDate, {"", "", "", "", "杜甫  .  ", ""}, "no Date"},
        {answerXml("<d3p1:Title/><d3p1:Dynasty/>" + clauses(clause("") + "<d3p1:Clause/>")),
            {"2024年5月3日", "", "", "", "  .  ", "", "", ""}, "empty title, dynasty and clauses"},
        {answerXml(kJingYeSi, " 2024-05-03  周五 "),
            {" 2024-05-03  周五 ", "", "静夜思", "", "李白  .  唐", "", "床前明月光，", "疑是地上霜。"},
            "the date line as written"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer(c.answer.toUtf8()));
        load();
        EXPECT_EQ(mmo1.toPlainText(), shown(c.lines)) << c.why;
        EXPECT_TRUE(boxesShown.isEmpty()) << c.why;
    }
}

TEST_F(PoemOfDayTest, PartsComeInAnyOrderAndLaterOnesWin)
{
    const QString parts = clauses(clause("甲")) + "<d3p1:Author>前</d3p1:Author>text<!--note-->"
        + "<d3p1:Unknown>x</d3p1:Unknown><Author>外</Author><d3p1:Author>后</d3p1:Author>"
        + "<d3p1:Title><d3p1:Content>题</d3p1:Content></d3p1:Title>" + clauses(clause("乙") + clause("丙"));
    EXPECT_EQ(loadParts(parts), shown({"2024年5月3日", "", "题", "", "后  .  ", "", "甲", "乙", "丙"}));
}

TEST_F(PoemOfDayTest, DecodesTheAnswerByItsXmlDeclaration)
{
    const QByteArray answer
        = answerXml("<d3p1:Title><d3p1:Content>@</d3p1:Content></d3p1:Title>", "2024-05-03")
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
    const Case cases[] = {
        {EncodeDate(2024, 5, 3) + 23.99 / 24, "2024-05-03"},
        {EncodeDate(2024, 5, 3), "2024-05-03"},
        {EncodeDate(999, 1, 9) - 0.5, "0999-01-09"}, // before 1899 the time lies below the day
        {EncodeDate(9, 12, 31), "0009-12-31"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer(answerXml(kJingYeSi)));
        load(c.day);
    }
    const QList<TSeenRequest> seen = server.Requests();
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(seen[i].target,
            QByteArray("/api/RecommendedReading?type=poem&index=-1&date=") + cases[i].dayText);
    EXPECT_EQ(PoemAddress("sou-yun.cn", EncodeDate(2024, 5, 3)),
        "https://sou-yun.cn/api/RecommendedReading?type=poem&index=-1&date=2024-05-03");
}

class PoemFailureTest : public PoemOfDayTest
{
protected:
    PoemFailureTest()
    {
        loadParts(kJingYeSi);
        before = mmo1.toPlainText();
        answerBefore = lastAnswer;
        // The user's edit, caret and selection, and the focus elsewhere.
        mmo1.append("我的笔记");
        QTextCursor cursor(mmo1.document());
        cursor.setPosition(5);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        mmo1.setTextCursor(cursor);
        before = mmo1.toPlainText();
        other.setFocus();
        boxesShown.clear();
    }

    // After a failed load: one error box, and everything as it was.
    void expectReportedAndNothingChanged(const QString& message, bool fetched, const char* why)
    {
        const QList<std::pair<QString, QString>> expectedBoxes {{"poem_test", MessageForDisplay(message)}};
        EXPECT_EQ(boxesShown, expectedBoxes) << why;
        EXPECT_EQ(mmo1.toPlainText(), before) << why;
        EXPECT_EQ(mmo1.textCursor().anchor(), 5) << why;
        EXPECT_EQ(mmo1.textCursor().position(), 8) << why;
        EXPECT_TRUE(other.hasFocus()) << why;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << why;
        if (!fetched) {
            EXPECT_EQ(lastAnswer, answerBefore) << why << ": the last answer stays";
        }
        boxesShown.clear();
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
    const Case cases[] = {
        {"<R>\n  <A><P></Q></A>\n</R>", "Opening and ending tag mismatch.\r\nLine: 2\r\n  <A><P></Q></A>",
            "not XML"},
        {"", "The XML document is empty: it has no root element", "empty body"},
        {"<R/>", "List index out of bounds (0)", "R without children"},
        {"<R>  <A> </A></R>", "List index out of bounds (0)", "A without children"},
        {answerXml(kJingYeSi, "a<b/>"), "Element \"Date\" does not contain a single text node", "Date"},
        {answerXml(kJingYeSi + badText), "Element \"d3p1:Author\" does not contain a single text node",
            "Author"},
        {answerXml("<d3p1:Dynasty><x/></d3p1:Dynasty>"),
            "Element \"d3p1:Dynasty\" does not contain a single text node", "Dynasty"},
        {answerXml("<d3p1:Title><d3p1:Content>a<![CDATA[b]]></d3p1:Content></d3p1:Title>"),
            "Element \"d3p1:Content\" does not contain a single text node", "title"},
        {answerXml(clauses(clause("a<i/>"))), "Element \"d3p1:Content\" does not contain a single text node",
            "clause"},
        {answerXml(clauses(clause("甲", zhu("<i/>", "1")))),
            "Element \"d3p1:Content\" does not contain a single text node", "annotation content"},
        {answerXml(clauses(clause("甲", zhu("、", "1<i/>")))),
            "Element \"d3p1:Index\" does not contain a single text node", "index"},
        {answerXml(clauses(clause("甲", zhu("、", "1.5")))), "'1.5' is not a valid integer value",
            "index 1.5"},
        {answerXml(clauses(clause("甲", zhu("、", "")))), "'' is not a valid integer value", "empty index"},
        {answerXml(clauses(clause("甲", "<d3p1:Zhu><d3p1:Content>、</d3p1:Content></d3p1:Zhu>"))),
            "'' is not a valid integer value", "no index"},
    };
    for (const auto& c : cases) {
        server.QueueAnswer(OkAnswer(c.answer));
        load();
        expectReportedAndNothingChanged(c.message, true, c.why);
        EXPECT_EQ(lastAnswer, QString::fromUtf8(c.answer)) << c.why << ": a fetched answer is kept";
    }
}

TEST_F(PoemFailureTest, FailedRequestsLeaveThePoemShown)
{
    TCannedAnswer notFound = OkAnswer("<html/>", "text/html");
    notFound.status = 404;
    notFound.reason = "Not Found";
    TCannedAnswer moved = OkAnswer(answerXml(kJingYeSi));
    moved.status = 301;
    moved.reason = "Moved Permanently";
    moved.headers.append(std::pair<QByteArray, QByteArray>(
        "Location", "/api/RecommendedReading?type=poem&index=-1&date=2024-05-04"));
    TCannedAnswer cut = OkAnswer(answerXml(kJingYeSi));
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
        {cut, "Connection closed", "cut mid-body"},
        {stall, server.Host() + " sent nothing for 0.3 seconds; the transfer was abandoned", "time-out"},
    };
    client.SetTimeouts(2s, 300ms);
    const qsizetype requestsBefore = server.Requests().size();
    for (const auto& c : cases) {
        server.QueueAnswer(c.answer);
        load();
        expectReportedAndNothingChanged(c.message, false, c.why);
    }
    EXPECT_EQ(server.Requests().size(), requestsBefore + std::size(cases))
        << "the redirection is not followed";
}

TEST_F(PoemFailureTest, ServersThatFailTheCertificateCheckGetNoRequest)
{
    for (const TServerIdentity* identity : {&TestCertificates().untrusted, &TestCertificates().wrongHost}) {
        TStandInServer impostor(*identity);
        impostor.SetAnswer(OkAnswer(answerXml("<d3p1:Author>impostor</d3p1:Author>")));
        load(EncodeDate(2024, 5, 3), impostor.Host());
        ASSERT_EQ(boxesShown.size(), 1);
        EXPECT_TRUE(boxesShown[0].second.startsWith("SSL handshake failed"))
            << boxesShown[0].second.toStdString();
        expectReportedAndNothingChanged(boxesShown[0].second, false, "certificate");
        EXPECT_TRUE(impostor.Requests().isEmpty());
    }
}

} // namespace
