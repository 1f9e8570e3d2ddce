#include "poem/PoemOfDay.h"

#include "platform/WaitCursor.h"
#include "poem/HttpClient.h"
#include "poem/XmlDocument.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace {

const QString kEnumerationComma = QStringLiteral("\u3001");
const QString kAuthorDynastySeparator = QStringLiteral("  .  ");

struct TPoem
{
    QString date;
    QString title;
    QString author;
    QString dynasty;
    QStringList clauses;
};

// The clause with the enumeration comma put back where its first annotation
// says, when that annotation is one.
QString clauseWithComma(TXmlNode clause)
{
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
    text.insert(std::clamp<qsizetype>(index, 0, text.size()), kEnumerationComma);
    return text;
}

// Everything is read before the text area is touched, so that a failure
// leaves the poem shown before.
TPoem readPoem(TXmlDocument& document)
{
    TPoem poem;
    TXmlNode root = document.DocumentElement();
    poem.date = root.ChildByName(QStringLiteral("Date")).Text();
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
            const int clauseCount = part.ChildCount();
            for (int c = 0; c < clauseCount; ++c)
                poem.clauses.append(clauseWithComma(part.Child(c)));
        }
    }
    return poem;
}

// Lines as the text area shows them: a text that holds line breaks is
// several lines.
void appendLines(QStringList& lines, const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines += normalised.split(u'\n');
}

void showPoem(QTextEdit& memo, const TPoem& poem)
{
    QStringList lines;
    appendLines(lines, poem.date);
    lines.append(QString());
    appendLines(lines, poem.title);
    lines.append(QString());
    appendLines(lines, poem.author + kAuthorDynastySeparator + poem.dynasty);
    lines.append(QString());
    for (const QString& clause : poem.clauses)
        appendLines(lines, clause);
    // The text ends with a line break, so the caret can go below the last clause.
    memo.setPlainText(lines.join(u'\n') + u'\n');

    // Centred by default, so lines the user adds are centred too.
    QTextDocument& document = *memo.document();
    QTextOption option = document.defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document.setDefaultTextOption(option);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);

    memo.setFocus(Qt::OtherFocusReason);
    QTextCursor start(&document);
    start.setPosition(0);
    memo.setTextCursor(start);
    memo.ensureCursorVisible();
    memo.horizontalScrollBar()->setValue(0);
    memo.verticalScrollBar()->setValue(0);
}

} // namespace

QString PoemAddress(const QString& host, TDate mydate)
{
    return QStringLiteral("https://") + host
        + QStringLiteral("/api/RecommendedReading?type=poem&index=-1&date=")
        + QString::fromStdString(FormatDateTime("YYYY-MM-DD", mydate));
}

void RiQiGaiBian(TDate mydate, const QString& host, THttpClient& idhtp1, TXmlDocument& xmldcmnt1,
    QTextEdit& mmo1, QString& lastAnswer)
{
    TWaitCursor waitCursor;
    lastAnswer = idhtp1.Get(PoemAddress(host, mydate));
    xmldcmnt1.SetXml(lastAnswer);
    xmldcmnt1.Activate();
    const TPoem poem = readPoem(xmldcmnt1);
    showPoem(mmo1, poem);
}
