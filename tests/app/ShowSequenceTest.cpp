// The first showing: the window is centred and shown, calendar on today, and
// painted before anything goes to the network; then the calendar's change
// report loads today's poem, and the poem is loaded once more. A failed load
// is reported once, over the window, and ends the sequence; the empty poem
// area says what happened meanwhile.
#include "ErrorCapture.h"
#include "FixedClock.h"
#include "ModalBoxProbe.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "TestServiceHost.h"
#include "app/CalendarMenu.h"
#include "app/PoemLoads.h"
#include "app/PoemPlaceholder.h"
#include "app/Unit1.h"
#include "calendar_control/CnMonthCalendar.h"
#include "platform/TDate.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>

namespace {

class ShowSequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServiceHost = server.Host();
        form.idhtp1.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        // Only the first change of the poem's text counts: a later one comes
        // after the show whatever the order of the first.
        QObject::connect(form.mmo1, &QTextEdit::textChanged, [this] {
            if (!visibleAtFirstText)
                visibleAtFirstText = form.isVisible();
        });
    }
    void TearDown() override { LastAnswer.clear(); }

    // Shows the window as start-up does; returns the days the server was asked for.
    QList<QByteArray> showAndCollectDays()
    {
        form.showCentred();
        QList<QByteArray> days;
        for (const TSeenRequest& request : server.Requests())
            days.append(request.target.mid(request.target.lastIndexOf('=') + 1));
        return days;
    }

    // Dark pixels on the poem area's page, where the poem or its
    // placeholder is drawn.
    int inkOnPage() const
    {
        const QImage page = form.mmo1->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                count += qGray(page.pixel(x, y)) < 160;
        return count;
    }

    static constexpr double kNow = 46373.75; // 17 December 2026, 18:00
    FixedClock clock {kNow};
    TStandInServer server {TestCertificates().localhost};
    ErrorCapture errors;
    TForm1 form;
    const QByteArray today = "2026-12-17";
    std::optional<bool> visibleAtFirstText;
};

TEST_F(ShowSequence, CentresAndShowsTheWindowThenLoadsTodaysPoemTwice)
{
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日"))));
    const QList<QByteArray> days = showAndCollectDays();

    // Once through the calendar's change report, once directly.
    EXPECT_EQ(days, QList<QByteArray>({today, today}));
    EXPECT_EQ(server.Requests()[0].target, "/api/RecommendedReading?type=poem&index=-1&date=" + today);
    EXPECT_EQ(form.cnmnthclndr1->Date(), kNow) << "the calendar holds the current moment";
    EXPECT_EQ(form.focusWidget(), form.mmo1) << "the first showing gives the poem the focus";
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
    EXPECT_TRUE(form.mmo1->toPlainText().contains(QStringLiteral("静夜思")));
    EXPECT_TRUE(form.mmo1->toPlainText().contains(QStringLiteral("低头思故乡。")));
    EXPECT_EQ(LastAnswer.toUtf8(), QuietNightThoughtAnswer(QStringLiteral("今日")));
    EXPECT_EQ(visibleAtFirstText, true) << "the window shows before its poem";
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.mmo1->placeholderText().isEmpty());

    // Centred up to the frame's margins, which the platform reports only once
    // the window exists.
    const QRect area = form.screen()->availableGeometry();
    const QPoint offset = form.frameGeometry().center() - area.center();
    const QMargins frame = form.windowHandle()->frameMargins();
    EXPECT_LE(std::abs(offset.x()), std::max(frame.left(), frame.right()) + 1) << offset.x();
    EXPECT_LE(std::abs(offset.y()), std::max(frame.top(), frame.bottom()) + 1) << offset.y();
}

TEST_F(ShowSequence, FailedLoadIsReportedOnceAndTheWindowShowsEmpty)
{
    TCannedAnswer failure;
    failure.status = 503;
    failure.reason = "Service Unavailable";
    server.SetAnswer(failure);
    const QList<QByteArray> days = showAndCollectDays();

    EXPECT_EQ(days, QList<QByteArray>({today})) << "the second load is not made";
    EXPECT_EQ(errors.texts(), QStringList({"HTTP/1.1 503 Service Unavailable."}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.mmo1->toPlainText().isEmpty());
    EXPECT_TRUE(LastAnswer.isEmpty());
    EXPECT_EQ(form.cnmnthclndr1->Date(), kNow) << "the calendar is on today";

    // The empty area says so, and how to try again; its text stays empty.
    const QString failed = PoemPlaceholderText(TPoemPlaceholder::Failed);
    EXPECT_TRUE(failed.contains(QStringLiteral("F5")));
    EXPECT_EQ(form.mmo1->placeholderText(), failed);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.mmo1)->text(QAccessible::Description), failed);
    EXPECT_GT(inkOnPage(), 50) << "the placeholder is not drawn";

    // Back online, F5 shows the poem, and the placeholder goes.
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日"))));
    form.pmCalendar->reloadAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.mmo1->toPlainText().isEmpty(); }, 5000));
    EXPECT_TRUE(form.mmo1->placeholderText().isEmpty());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form.mmo1)->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(errors.texts().size(), 1);
}

TEST_F(ShowSequence, TheWindowIsOnScreenOnTodayWhileTheFirstLoadWaits)
{
    TCannedAnswer slow = OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日")));
    slow.delay = std::chrono::milliseconds(600);
    server.QueueAnswer(slow);
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日"))));
    struct TSeen
    {
        bool exposed = false;
        bool calendarOnToday = false;
        QString placeholder;
        int ink = 0;
    };
    std::optional<TSeen> whileLoading;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (whileLoading || server.Requests().isEmpty())
            return;
        whileLoading = TSeen {form.windowHandle() && form.windowHandle()->isExposed(),
            form.cnmnthclndr1->Date() == kNow, form.mmo1->placeholderText(), inkOnPage()};
    });
    look.start(20);
    showAndCollectDays();
    look.stop();

    ASSERT_TRUE(whileLoading.has_value()) << "nothing seen while the first load waited";
    EXPECT_TRUE(whileLoading->exposed) << "the window is not on screen";
    EXPECT_TRUE(whileLoading->calendarOnToday);
    EXPECT_EQ(whileLoading->placeholder, PoemPlaceholderText(TPoemPlaceholder::Loading));
    EXPECT_GT(whileLoading->ink, 50) << "the loading placeholder is not drawn";
    EXPECT_TRUE(form.mmo1->toPlainText().contains(QStringLiteral("低头思故乡。")));
    EXPECT_TRUE(form.mmo1->placeholderText().isEmpty());
}

TEST_F(ShowSequence, SecondLoadFailingKeepsTheFirstPoem)
{
    server.QueueAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日"))));
    TCannedAnswer failure;
    failure.status = 503;
    failure.reason = "Service Unavailable";
    server.SetAnswer(failure);
    const QList<QByteArray> days = showAndCollectDays();

    EXPECT_EQ(days, QList<QByteArray>({today, today}));
    EXPECT_EQ(errors.texts(), QStringList({"HTTP/1.1 503 Service Unavailable."}));
    EXPECT_TRUE(form.mmo1->toPlainText().contains(QStringLiteral("低头思故乡。")));
    EXPECT_TRUE(form.isVisible());
}

// A day pressed through a screen reader during the first load waits for it
// and then runs; it takes the place of the second load, which would bring
// today's poem back under a calendar on the pressed day.
TEST_F(ShowSequence, ADayPressedDuringTheFirstLoadIsTheLastPoemShown)
{
    TCannedAnswer slow = OkAnswer(QuietNightThoughtAnswer(QStringLiteral("十七日")));
    slow.delay = std::chrono::milliseconds(600);
    server.QueueAnswer(slow);
    server.QueueAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("二十日"))));
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("又是十七日"))));
    bool pressedDuringTheFirstLoad = false;
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (server.Requests().isEmpty() || pressedDuringTheFirstLoad)
            return;
        pressedDuringTheFirstLoad = form.poemLoads().isLoading();
        // 20 December 2026: the first Sunday after the 17th, the grid's fourth row.
        QAccessibleInterface* calendar = QAccessible::queryAccessibleInterface(form.cnmnthclndr1);
        QAccessibleInterface* twentieth = calendar->tableInterface()->cellAt(3, 0);
        ASSERT_EQ(twentieth->text(QAccessible::Name).left(3), QStringLiteral("20日"));
        twentieth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    press.start(20);
    const QList<QByteArray> days = showAndCollectDays();
    press.stop();

    EXPECT_TRUE(pressedDuringTheFirstLoad);
    EXPECT_EQ(days, QList<QByteArray>({today, "2026-12-20"})) << "the second load was made all the same";
    EXPECT_EQ(WholeDay(form.cnmnthclndr1->Date()), WholeDay(EncodeDate(2026, 12, 20)));
    EXPECT_TRUE(form.mmo1->toPlainText().startsWith(QStringLiteral("二十日\n")))
        << form.mmo1->toPlainText().toStdString();
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

// The same for a request that comes while the first showing handles what
// waited: the menu's 重新载入, triggered from the event loop.
TEST_F(ShowSequence, AReloadAskedForAsTheFirstLoadEndsReplacesTheSecond)
{
    server.QueueAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("第一"))));
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("重新"))));
    bool triggered = false;
    QObject::connect(form.mmo1, &QTextEdit::textChanged, &form, [&] {
        if (triggered || !form.mmo1->toPlainText().startsWith(QStringLiteral("第一")))
            return;
        triggered = true;
        form.pmCalendar->reloadAction()->trigger(); // queued: runs from the first showing's processing
    });
    EXPECT_EQ(showAndCollectDays(), QList<QByteArray>({today, today}));
    EXPECT_TRUE(form.mmo1->toPlainText().startsWith(QStringLiteral("重新\n")));
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

TEST_F(ShowSequence, OnTheStoredDayTheCalendarReportsNoChange)
{
    const FixedClock storedDay(43553.5); // 29 March 2019, noon
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("己亥年"))));
    EXPECT_EQ(showAndCollectDays(), QList<QByteArray>({"2019-03-29"}));
    EXPECT_EQ(form.cnmnthclndr1->Date(), 43553.0) << "the stored date keeps its time of day";
    EXPECT_TRUE(errors.texts().isEmpty());
}

TEST_F(ShowSequence, UnreachableServiceIsReportedOnce)
{
    TestServiceHost = QStringLiteral("127.0.0.1:1");
    form.showCentred();
    EXPECT_EQ(errors.texts().size(), 1) << errors.texts().join('\n').toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.mmo1->toPlainText().isEmpty());
}

// The real box, over the visible window, belonging to it.
TEST(ShowSequenceBox, AFailedFirstLoadIsReportedOverTheShownWindow)
{
    const FixedClock clock(46373.75);
    TestServiceHost = QStringLiteral("127.0.0.1:1");
    TForm1 form;
    ModalBoxProbe probe;
    form.showCentred();
    ASSERT_EQ(probe.boxes().size(), 1);
    EXPECT_EQ(probe.boxes()[0].owner, &form);
    EXPECT_TRUE(probe.boxes()[0].ownerVisible) << "the box came before the window";
    EXPECT_EQ(probe.boxes()[0].icon, QMessageBox::Critical);
}

} // namespace
