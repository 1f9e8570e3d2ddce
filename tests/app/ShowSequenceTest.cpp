// The first showing: today's poem is loaded before the window becomes
// visible; a failed load is reported once and the window is shown empty.
#include "ErrorCapture.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "TestServiceHost.h"
#include "app/Unit1.h"
#include "platform/TDate.h"

#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QByteArray dayText(TDate value)
{
    return QByteArray::fromStdString(FormatDateTime("yyyy-mm-dd", value));
}

class ShowSequence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestServiceHost = server.Host();
        form.idhtp1.AddTrustedCaCertificates({TestCertificates().authority});
        QObject::connect(
            form.mmo1, &QTextEdit::textChanged, [this] { shownWhileTextChanged |= form.isVisible(); });
    }
    void TearDown() override { LastAnswer.clear(); }

    // Shows the window as start-up does; returns the days the server was asked for.
    QList<QByteArray> showAndCollectDays()
    {
        today = dayText(Now());
        form.showCentred();
        QList<QByteArray> days;
        for (const TSeenRequest& request : server.Requests())
            days.append(request.target.mid(request.target.lastIndexOf('=') + 1));
        return days;
    }

    TStandInServer server {TestCertificates().localhost};
    ErrorCapture errors;
    TForm1 form;
    QByteArray today;
    bool shownWhileTextChanged = false;
};

TEST_F(ShowSequence, LoadsTodaysPoemThenCentresAndShowsTheWindow)
{
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日"))));
    const QList<QByteArray> days = showAndCollectDays();

    ASSERT_EQ(days.size(), 1);
    EXPECT_TRUE(days[0] == today || days[0] == dayText(Now())) << days[0].toStdString();
    EXPECT_EQ(server.Requests()[0].target, "/api/RecommendedReading?type=poem&index=-1&date=" + days[0]);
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

    EXPECT_EQ(days.size(), 1);
    EXPECT_EQ(errors.texts(), QStringList({"HTTP/1.1 503 Service Unavailable."}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.mmo1->toPlainText().isEmpty());
    EXPECT_TRUE(LastAnswer.isEmpty());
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
