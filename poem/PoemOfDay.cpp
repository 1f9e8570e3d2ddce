#include "poem/PoemOfDay.h"

#include "http/HttpClient.h"
#include "platform/WaitCursor.h"
#include "poem/PoemReading.h"
#include "poem/XmlDocument.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString kAuthorDynastySeparator = QStringLiteral("  .  ");

// Lines as the text area shows them: a text that holds line breaks is
// several lines.
void appendLines(QStringList& lines, const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines += normalised.split(u'\n');
}

void showPoem(QTextEdit& memo, const TPoem& poem, TPoemFocus focus)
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

    if (focus == TPoemFocus::Take)
        memo.setFocus(Qt::OtherFocusReason);
    QTextCursor start(&document);
    start.setPosition(0);
    memo.setTextCursor(start);
    memo.ensureCursorVisible();
    memo.horizontalScrollBar()->setValue(0);
    memo.verticalScrollBar()->setValue(0);
}

} // namespace

QString PoemAddress(const QString& host, TDate day)
{
    return QStringLiteral("https://") + host
        + QStringLiteral("/api/RecommendedReading?type=poem&index=-1&date=")
        + QString::fromStdString(FormatDateTime("YYYY-MM-DD", day));
}

void LoadPoemOfDay(TDate day, const QString& host, THttpClient& client, TXmlDocument& document,
    QTextEdit& memo, QString& lastAnswer, TPoemFocus focus)
{
    TWaitCursor waitCursor;
    lastAnswer = client.Get(PoemAddress(host, day));
    document.SetXml(lastAnswer);
    TPoem poem;
    try {
        document.Activate();
        poem = ReadPoem(document);
    } catch (...) {
        // A failed load keeps nothing of the document it built, which may be
        // large, until the next load.
        document.SetXml(QString());
        throw;
    }
    showPoem(memo, poem, focus);
}
