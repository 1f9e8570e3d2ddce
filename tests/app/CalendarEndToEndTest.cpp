// The calendar of the real program, used as a person uses it: real pointer
// clicks and key presses on a private X server; the stand-in service counts
// the poems asked for.
#include "PoemAnswers.h"
#include "ProgramSession.h"
#include "StandInServer.h"

#include <QDate>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// 17 December 2026, 18:00: the program's clock.
constexpr TDate kNow = 46373.75;

class CalendarEndToEnd : public ::testing::Test
{
protected:
    // The days asked for so far, in order.
    QList<QByteArray> days() const
    {
        QList<QByteArray> result;
        for (const TSeenRequest& request : server.Requests())
            result.append(request.target.mid(request.target.lastIndexOf('=') + 1));
        return result;
    }
    // Waits until count days were asked for; returns the days after the
    // first `from`.
    QList<QByteArray> daysAfter(qsizetype from, qsizetype count) const
    {
        waitFor([&] { return server.Requests().size() >= from + count; }, std::chrono::seconds(30));
        return days().mid(from);
    }

    // The centre of a day's cell in the window, with the calendar showing
    // that day's month: the grid starts on the Sunday before day 1.
    static QPoint cellOf(const QDate& day, const QDate& shownMonth)
    {
        const QDate first(shownMonth.year(), shownMonth.month(), 1);
        const QDate gridStart = first.addDays(-(first.dayOfWeek() % 7 == 0 ? 7 : first.dayOfWeek() % 7));
        const qint64 position = gridStart.daysTo(day);
        // The calendar stands at (1, 1) of the window; its grid 78 pixels down.
        return QPoint(1 + int(position % 7) * 39 + 19, 1 + 78 + int(position / 7) * 39 + 19);
    }

    TStandInServer server {TestCertificates().localhost};
};

TEST_F(CalendarEndToEnd, EveryPickedDayLoadsItsPoemOnce)
{
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("某日"))));
    ProgramSession program(server, kNow);
    ASSERT_TRUE(program.startError().isEmpty()) << program.startError().toStdString();
    ASSERT_EQ(daysAfter(0, 2), QList<QByteArray>({"2026-12-17", "2026-12-17"})) << "the first showing";
    ASSERT_TRUE(program.focus());
    const QDate december(2026, 12, 1);

    // The selected day loads nothing: the next click's day is the only one asked.
    ASSERT_TRUE(program.click(cellOf(QDate(2026, 12, 17), december)));
    ASSERT_TRUE(program.click(cellOf(QDate(2026, 12, 20), december)));
    EXPECT_EQ(daysAfter(2, 1), QList<QByteArray>({"2026-12-20"}));

    // A trailing day of the next month, an arrow key, and "<".
    ASSERT_TRUE(program.click(cellOf(QDate(2027, 1, 2), december)));
    EXPECT_EQ(daysAfter(3, 1), QList<QByteArray>({"2027-01-02"}));
    ASSERT_TRUE(program.key(QStringLiteral("Right")));
    EXPECT_EQ(daysAfter(4, 1), QList<QByteArray>({"2027-01-03"}));
    ASSERT_TRUE(program.click(QPoint(1 + 44, 1 + 19)));
    EXPECT_EQ(daysAfter(5, 1), QList<QByteArray>({"2026-12-03"}));

    // Twelve Page Downs, no click between: twelve months in order.
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(program.key(QStringLiteral("Next")));
    QList<QByteArray> months;
    for (int month = 1; month <= 12; ++month)
        months.append(QStringLiteral("2027-%1-03").arg(month, 2, 10, QChar(u'0')).toUtf8());
    EXPECT_EQ(daysAfter(6, 12), months);

    // Keys pressed while a slow answer is awaited are handled afterwards, in
    // order, one load each.
    TCannedAnswer slow = OkAnswer(QuietNightThoughtAnswer(QStringLiteral("慢")));
    slow.delay = std::chrono::milliseconds(1500);
    server.QueueAnswer(slow);
    ASSERT_TRUE(program.key(QStringLiteral("Right")));
    ASSERT_TRUE(program.key(QStringLiteral("Right")));
    ASSERT_TRUE(program.key(QStringLiteral("Right")));
    EXPECT_EQ(daysAfter(18, 3), QList<QByteArray>({"2027-12-04", "2027-12-05", "2027-12-06"}));

    // A failed load: one error box, the poem kept word for word, the new day
    // highlighted.
    const QDate shown(2027, 12, 1);
    ASSERT_TRUE(waitFor(
        [&] { return meanGray(program.grab(), ProgramSession::page()) > 180; }, std::chrono::seconds(10)));
    const QImage before = program.grab().copy(ProgramSession::page());
    TCannedAnswer failure;
    failure.status = 503;
    failure.reason = "Service Unavailable";
    server.SetAnswer(failure);
    ASSERT_TRUE(program.key(QStringLiteral("Right")));
    EXPECT_EQ(daysAfter(21, 1), QList<QByteArray>({"2027-12-07"}));
    const QList<TXWindow> boxes = program.waitForBoxes(std::chrono::seconds(30));
    ASSERT_FALSE(boxes.isEmpty()) << "no error box";
    EXPECT_EQ(boxes.size(), 1) << "one error box";
    ASSERT_TRUE(program.dismiss(boxes.front())) << "the error box stays open";

    const QPoint newDay = cellOf(QDate(2027, 12, 7), shown);
    const QColor highlight(252, 218, 59);
    QImage after;
    EXPECT_TRUE(waitFor(
        [&] {
            after = program.grab();
            return !after.isNull() && after.pixelColor(newDay - QPoint(17, 17)) == highlight;
        },
        std::chrono::seconds(10)))
        << "the new day is not highlighted";
    EXPECT_EQ(after.copy(ProgramSession::page()), before) << "the poem shown before is kept";
    EXPECT_EQ(server.Requests().size(), 22) << "no other load";

    // Back online, F5 loads the same day again and shows its poem. The
    // keyboard goes back to the window, as a window manager would give it.
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("再试"))));
    ASSERT_TRUE(program.focus());
    ASSERT_TRUE(program.key(QStringLiteral("F5")));
    EXPECT_EQ(daysAfter(22, 1), QList<QByteArray>({"2027-12-07"}));
    EXPECT_TRUE(waitFor(
        [&] { return program.grab().copy(ProgramSession::page()) != before; }, std::chrono::seconds(10)))
        << "the poem loaded again is not shown";

    // A right click on another day opens the calendar's menu and picks no
    // day; its first entry, 今天, goes back to today.
    ASSERT_TRUE(program.click(cellOf(QDate(2027, 12, 20), shown), 3));
    ASSERT_TRUE(waitFor([&] { return program.display().findWindows(QStringLiteral("Dovanel")).size() == 2; },
        std::chrono::seconds(30)))
        << "no menu";
    ASSERT_TRUE(program.key(QStringLiteral("Down")));
    ASSERT_TRUE(program.key(QStringLiteral("Return")));
    EXPECT_EQ(daysAfter(23, 1), QList<QByteArray>({"2026-12-17"}));
}

// "转到日期…" from the keyboard alone: Ctrl+G opens the dialog over the
// window, the mnemonics reach the lunar year, month and day, Return goes
// there and the poem of that day is asked for once. The picture of the
// window with the dialog over it is left in the build folder
// (dovanel-goto-date.png; docs/goto-date.png is one of them).
TEST_F(CalendarEndToEnd, GoingToALunarDateFromTheKeyboard)
{
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("某日"))));
    ProgramSession program(server, kNow);
    ASSERT_TRUE(program.startError().isEmpty()) << program.startError().toStdString();
    ASSERT_EQ(daysAfter(0, 2), QList<QByteArray>({"2026-12-17", "2026-12-17"})) << "the first showing";
    ASSERT_TRUE(program.focus());
    ASSERT_TRUE(program.key(QStringLiteral("ctrl+g")));
    std::optional<TXWindow> dialog;
    ASSERT_TRUE(waitFor(
        [&] {
            dialog = program.display().findWindow(QStringLiteral("转到日期"));
            return dialog.has_value();
        },
        std::chrono::seconds(10)))
        << "no dialog";
    EXPECT_EQ(program.display().ownerOf(*dialog), program.window().id) << "the dialog belongs to the window";
    ASSERT_TRUE(
        program.display().xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog->id}));
    // 正月十五 of 2027: the year typed over, the first month, the fifteenth day.
    ASSERT_TRUE(program.key(QStringLiteral("alt+y")));
    ASSERT_TRUE(program.display().xdotool({QStringLiteral("type"), QStringLiteral("2027")}));
    ASSERT_TRUE(program.key(QStringLiteral("alt+m")));
    ASSERT_TRUE(program.key(QStringLiteral("Home")));
    ASSERT_TRUE(program.key(QStringLiteral("alt+d")));
    ASSERT_TRUE(program.key(QStringLiteral("Home")));
    for (int i = 1; i < 15; ++i)
        ASSERT_TRUE(program.key(QStringLiteral("Down")));

    // What a person sees: the window with the dialog over it, the dialog's
    // result in text that can be read.
    // The dialog is dark, its text light.
    const auto lightPixels = [](const QImage& image, const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) > 170;
        return count;
    };
    QImage screen;
    QImage box;
    EXPECT_TRUE(waitFor(
        [&] {
            box = program.display().grab(*dialog);
            return !box.isNull()
                && lightPixels(box, QRect(0, box.height() / 2, box.width(), box.height() / 4)) > 300;
        },
        std::chrono::seconds(10)))
        << "the dialog shows no result";
    screen = program.grab().convertToFormat(QImage::Format_RGB32);
    if (!screen.isNull() && !box.isNull()) {
        QPainter painter(&screen);
        painter.drawImage(dialog->geometry.topLeft() - program.window().geometry.topLeft(), box);
        painter.end();
        screen.save(QStringLiteral(E2E_GOTO_SCREENSHOT), "PNG");
    }

    ASSERT_TRUE(program.key(QStringLiteral("Return")));
    EXPECT_EQ(daysAfter(2, 1), QList<QByteArray>({"2027-02-20"}));
    EXPECT_TRUE(waitFor(
        [&] { return !program.display().findWindow(QStringLiteral("转到日期")); }, std::chrono::seconds(10)))
        << "the dialog stays open";
    EXPECT_EQ(server.Requests().size(), 3) << "one poem for the day gone to";
}

} // namespace
