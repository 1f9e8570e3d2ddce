// The first showing: the calendar is set to today, which loads today's poem,
// and the poem is loaded once more before the window becomes visible; a
// failed load is reported once and ends the sequence.
#include "ErrorCapture.h"
#include "FixedClock.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "TestServiceHost.h"
#include "app/Unit1.h"
#include "calendar_control/CnMonthCalendar.h"
#include "platform/TDate.h"

#include <QApplication>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class ShowSequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServiceHost = server.Host();
        form.idhtp1.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        QObject::connect(
            form.mmo1, &QTextEdit::textChanged, [this] { shownWhileTextChanged |= form.isVisible(); });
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

    static constexpr double kNow = 46373.75; // 17 December 2026, 18:00
    FixedClock clock {kNow};
    TStandInServer server {TestCertificates().localhost};
    ErrorCapture errors;
    TForm1 form;
    const QByteArray today = "2026-12-17";
    bool shownWhileTextChanged = false;
};

TEST_F(ShowSequence, LoadsTodaysPoemThenCentresAndShowsTheWindow)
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
    EXPECT_FALSE(shownWhileTextChanged) << "the poem is in place before the window shows";
    EXPECT_TRUE(form.isVisible());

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

} // namespace
