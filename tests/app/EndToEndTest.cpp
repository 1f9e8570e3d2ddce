// The real program on a private X server, against a local stand-in for the
// poetry service: the window appears, centred, with today's poem on its page,
// and the service was asked for today's poem as the first showing asks.
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "XDisplay.h"
#include "platform/TDate.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Loads of today's poem that the first showing makes: through the calendar
// set to today, then once more directly.
constexpr int kShowSequenceLoads = 2;
constexpr QSize kScreen(1024, 700);
constexpr QSize kClientSize(656, 477);

// Runs the event loop until done() holds or the time is up.
template <typename F> bool waitFor(F done, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

// Pixels of the page that are dark enough to be the poem's ink.
int inkPixels(const QImage& image, const QRect& page)
{
    int count = 0;
    for (int y = page.top(); y <= page.bottom(); ++y)
        for (int x = page.left(); x <= page.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110)
                ++count;
    return count;
}

int meanGray(const QImage& image, const QRect& area)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(image.pixel(x, y));
    return int(sum / (qint64(area.width()) * area.height()));
}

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
    // The program trusts the authority in this file; it is made anew per run.
    QFile authority(QStringLiteral(E2E_CA_FILE));
    ASSERT_TRUE(authority.open(QIODevice::WriteOnly | QIODevice::Truncate));
    authority.write(TestCertificates().authority.toPem());
    authority.close();

    TStandInServer server(TestCertificates().localhost);
    const TDate started = Now();
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(chineseDate(started))));

    XDisplay display(kScreen);
    ASSERT_FALSE(display.name().isEmpty()) << display.startError().toStdString();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DOVANEL_E2E_SERVICE_HOST"), server.Host());
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(E2E_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();

    std::optional<TXWindow> window;
    const bool appeared = waitFor(
        [&] {
            window = display.findWindow(QStringLiteral("Dovanel"));
            return window.has_value() || program.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(90));
    ASSERT_TRUE(appeared && window) << "no window titled Dovanel became visible; the program "
                                    << (program.state() == QProcess::NotRunning
                                               ? "ended with " + std::to_string(program.exitCode())
                                               : std::string("still runs"));

    // The page is painted soon after the window is mapped; the poem is on it
    // from the first paint.
    const QRect page(281 + 10, 10, kClientSize.width() - 281 - 30, kClientSize.height() - 20);
    QImage picture;
    const bool painted = waitFor(
        [&] {
            picture = display.grab(*window);
            // A window that is not painted yet is black: ink everywhere, no page.
            return !picture.isNull() && picture.size() == kClientSize && meanGray(picture, page) > 180
                && inkPixels(picture, page) > 1000;
        },
        std::chrono::seconds(20));

    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(painted) << "the page with the poem was not painted in time";
    picture.save(QStringLiteral(E2E_SCREENSHOT), "PNG");
    EXPECT_EQ(window->geometry.size(), kClientSize);
    EXPECT_EQ(window->geometry.topLeft(),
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

    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished(5000);
    EXPECT_EQ(program.state(), QProcess::NotRunning) << "the program did not end";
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
    // Waiting for a QThread ends before its system thread has freed the TLS
    // library's per-thread state; a leak check at exit must not come first.
    const QDeadlineTimer deadline(std::chrono::seconds(2));
    while (QDir(QStringLiteral("/proc/self/task")).count() > 3 && !deadline.hasExpired())
        QThread::msleep(10);
    return result;
}
