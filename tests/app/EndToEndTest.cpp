// The real program on a private X server, against a local stand-in for the
// poetry service: the window appears, centred, with today's poem on its page,
// and the service was asked for today's poem as the first showing asks.
#include "PoemAnswers.h"
#include "ProgramSession.h"
#include "StandInServer.h"
#include "platform/TDate.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Loads of today's poem that the first showing makes: through the calendar
// set to today, then once more directly.
constexpr int kShowSequenceLoads = 2;
constexpr QSize kScreen = ProgramSession::kScreen;
constexpr QSize kClientSize = ProgramSession::kClientSize;

QString dayText(TDate value)
{
    return QString::fromStdString(FormatDateTime("yyyy-mm-dd", value));
}

QString chineseDate(TDate value)
{
    int32_t year = 0, month = 0, day = 0;
    DecodeDate(value, year, month, day);
    return QStringLiteral("%1年%2月%3日").arg(year).arg(month).arg(day);
}

TEST(EndToEnd, WindowShowsTodaysPoem)
{
    TStandInServer server(TestCertificates().localhost);
    const TDate started = Now();
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(chineseDate(started))));
    ProgramSession program(server);
    ASSERT_TRUE(program.startError().isEmpty()) << program.startError().toStdString();

    const QRect page = ProgramSession::page();
    QImage picture;
    EXPECT_TRUE(waitFor(
        [&] {
            picture = program.grab();
            return !picture.isNull() && inkPixels(picture, page) > 1000 && server.Requests().size() >= 2;
        },
        std::chrono::seconds(30)))
        << "the poem did not show";
    ASSERT_FALSE(picture.isNull());
    picture.save(QStringLiteral(E2E_SCREENSHOT), "PNG");
    EXPECT_EQ(program.window().geometry.size(), kClientSize);
    EXPECT_EQ(program.window().geometry.topLeft(),
        QPoint((kScreen.width() - kClientSize.width()) / 2, (kScreen.height() - kClientSize.height()) / 2))
        << "centred on the screen";
    EXPECT_GT(inkPixels(picture, page), 1000) << "the poem's lines on the page";
    EXPECT_GT(meanGray(picture, page), 180) << "a light page";
    EXPECT_LT(meanGray(picture, QRect(2, 2, 270, 300)), 80) << "a dark panel";

    const QList<TSeenRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), kShowSequenceLoads);
    for (const TSeenRequest& request : requests) {
        const QByteArray day = request.target.mid(request.target.lastIndexOf('=') + 1);
        EXPECT_TRUE(day == dayText(started).toUtf8() || day == dayText(Now()).toUtf8()) << day.toStdString();
        EXPECT_TRUE(request.target.startsWith("/api/RecommendedReading?type=poem&index=-1&date="));
    }

    EXPECT_TRUE(program.stop()) << "the program did not end";
    // The server sees the program's connections close before it stops, so
    // that none is cut off in the middle of the TLS layer.
    EXPECT_TRUE(waitFor([&] { return server.OpenConnections() == 0; }, std::chrono::seconds(10)))
        << "a connection stayed open after the program ended";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    WaitForServerThreadsToEnd();
    return result;
}
