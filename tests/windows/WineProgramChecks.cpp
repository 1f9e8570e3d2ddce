// What a person sees of the Windows program under Wine: the checks that the
// build folder's program and the installed one both pass.
#include "WineProgramChecks.h"

#include "PoemAnswers.h"
#include "ProgramSession.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The same answer in GBK, as the service's older pages are: the Windows
// build has no ICU and decodes it by Windows' code page 936.
QByteArray inGbk(const QByteArray& utf8Answer)
{
    QString text = QString::fromUtf8(utf8Answer);
    text.replace(QStringLiteral("encoding=\"utf-8\""), QStringLiteral("encoding=\"GBK\""));
    QStringEncoder gbk("GBK");
    return gbk(text);
}

// The same picture but for a step of a channel here and there: Windows'
// painter draws the paper's gradient a shade apart when it is repainted in
// other pieces.
bool alike(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 2 || std::abs(qGreen(p) - qGreen(q)) > 2
                || std::abs(qBlue(p) - qBlue(q)) > 2)
                return false;
        }
    return true;
}

// Waits until the program's page is alike the expected one. When it never
// is, both are saved beside the build for a look, under the names given.
bool pageBecomesAlike(WineSession& program, const QRect& page, const QImage& expected,
    std::chrono::seconds patience, const QString& folder, const char* expectedFile, const char* shownFile)
{
    if (waitFor([&] { return alike(program.grab().copy(page), expected); }, patience))
        return true;
    expected.save(QDir(folder).filePath(QLatin1String(expectedFile)), "PNG");
    program.grab().copy(page).save(QDir(folder).filePath(QLatin1String(shownFile)), "PNG");
    return false;
}

// The centre of a day's cell in the window, the calendar showing that day's
// month: the grid starts on the Sunday before day 1, at (1, 1 + 78).
QPoint cellOf(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7 == 0 ? 7 : first.dayOfWeek() % 7));
    const qint64 position = gridStart.daysTo(day);
    return QPoint(1 + int(position % 7) * 39 + 19, 1 + 78 + int(position / 7) * 39 + 19);
}

QByteArray dayText(const QDate& day)
{
    return day.toString(Qt::ISODate).toLatin1();
}

} // namespace

void CheckShowsLoadsStepsReportsAndCloses(WineSession& program, TStandInServer& server, qsizetype first,
    const QByteArray& answer, const QString& folder)
{
    const QDate today = QDate::currentDate();
    auto asked = [&] { return server.Requests().size() - first; };
    auto daysAsked = [&] { return DaysAsked(server.Requests(), first); };

    // The first showing: today's poem, asked for twice, on a light page.
    const QRect page = ProgramSession::page();
    QImage picture;
    const bool shown = waitFor(
        [&] {
            picture = program.grab();
            return !picture.isNull() && picture.rect().contains(page) && meanGray(picture, page) > 180
                && inkPixels(picture, page) > 1000 && asked() >= 2;
        },
        std::chrono::seconds(60));
    if (!picture.isNull())
        picture.save(QDir(folder).filePath(QStringLiteral("dovanel-wine.png")), "PNG");
    ASSERT_TRUE(shown) << "the poem did not show; " << asked() << " requests; the program's output:\n"
                       << program.output().toStdString();
    EXPECT_EQ(daysAsked(), QList<QByteArray>({dayText(today), dayText(today)}));
    EXPECT_EQ(picture.size(), ProgramSession::kClientSize);
    EXPECT_LT(meanGray(picture, QRect(2, 2, 270, 300)), 80) << "a dark panel";

    // A click on today's cell gives the calendar the keyboard and loads
    // nothing; the key after it loads the next day, one request. Its answer
    // is the same poem in GBK, and must read as the same page.
    const QPoint todayCell = program.window().geometry.topLeft() + cellOf(today);
    ASSERT_TRUE(program.display().xdotool(
        {QStringLiteral("windowfocus"), QStringLiteral("--sync"), program.window().id}));
    ASSERT_TRUE(program.display().xdotool({QStringLiteral("mousemove"), QString::number(todayCell.x()),
        QString::number(todayCell.y()), QStringLiteral("click"), QStringLiteral("1")}));
    // The poem has lost the keyboard and its caret: the page, once still for
    // longer than a blink, is what the GBK answer must look like.
    QImage utf8Page;
    QElapsedTimer still;
    ASSERT_TRUE(waitFor(
        [&] {
            const QImage now = program.grab().copy(page);
            if (now != utf8Page || !still.isValid()) {
                utf8Page = now;
                still.start();
            }
            return still.elapsed() > 1500;
        },
        std::chrono::seconds(30)))
        << "the page did not come to rest";
    server.QueueAnswer(OkAnswer(inGbk(answer)));
    ASSERT_TRUE(program.display().xdotool({QStringLiteral("key"), QStringLiteral("Right")}));
    ASSERT_TRUE(waitFor([&] { return asked() >= 3; }, std::chrono::seconds(30))) << "the key loaded nothing";
    EXPECT_EQ(daysAsked().mid(2), QList<QByteArray>({dayText(today.addDays(1))}));
    EXPECT_TRUE(pageBecomesAlike(
        program, page, utf8Page, std::chrono::seconds(30), folder, "page-utf8.png", "page-gbk.png"))
        << "the answer in GBK does not read as in UTF-8 (page-utf8.png, page-gbk.png)";

    // A 404: one error box over the window, the poem shown before kept.
    ASSERT_TRUE(waitFor(
        [&] { return inkPixels(program.grab(), page) > 1000 && meanGray(program.grab(), page) > 180; },
        std::chrono::seconds(30)));
    const QImage before = program.grab().copy(page);
    TCannedAnswer missing;
    missing.status = 404;
    missing.reason = "Not Found";
    server.SetAnswer(missing);
    ASSERT_TRUE(program.display().xdotool({QStringLiteral("key"), QStringLiteral("Right")}));
    QList<TXWindow> windows;
    ASSERT_TRUE(waitFor(
        [&] {
            windows = program.display().findWindows(QStringLiteral("Dovanel"));
            return windows.size() >= 2;
        },
        std::chrono::seconds(30)))
        << "no error box; the program's output:\n"
        << program.output().toStdString();
    EXPECT_EQ(windows.size(), 2) << "one error box";
    EXPECT_EQ(daysAsked().mid(3), QList<QByteArray>({dayText(today.addDays(2))}));
    const auto box = std::find_if(
        windows.begin(), windows.end(), [&](const TXWindow& w) { return w.id != program.window().id; });
    ASSERT_NE(box, windows.end());
    const QImage boxPicture = program.display().grab(*box);
    if (!boxPicture.isNull())
        boxPicture.save(QDir(folder).filePath(QStringLiteral("dovanel-wine-error.png")), "PNG");
    ASSERT_TRUE(
        program.display().xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box->id}));
    ASSERT_TRUE(program.display().xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return program.display().findWindows(QStringLiteral("Dovanel")).size() == 1; },
        std::chrono::seconds(30)))
        << "the error box stays open";
    // The box lay over the page: the page is whole again once the program has
    // repainted what the box covered.
    EXPECT_TRUE(pageBecomesAlike(
        program, page, before, std::chrono::seconds(10), folder, "page-before-404.png", "page-after-404.png"))
        << "the poem shown before is kept (page-before-404.png, page-after-404.png)";

    EXPECT_TRUE(program.close()) << "the window did not close cleanly; the program's output:\n"
                                 << program.output().toStdString();
    EXPECT_TRUE(waitFor([&] { return server.OpenConnections() == 0; }, std::chrono::seconds(10)))
        << "a connection stayed open after the program ended";
}
