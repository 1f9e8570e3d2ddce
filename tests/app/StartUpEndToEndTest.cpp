// The first showing of the real program against a service that accepts the
// connection but never answers its TLS handshake (a captive portal, a
// black-holed route): the window is on screen at once, says that the poem is
// loading, then reports the failure in a box of its own and says how to try
// again; F5 then shows the poem.
#include "PoemAnswers.h"
#include "ProgramSession.h"
#include "StandInServer.h"

#include <gtest/gtest.h>

namespace {

constexpr TDate kNow = 46373.75; // 17 December 2026, 18:00

// Pixels of an area that stand out from the light page, in the poem's ink or
// the placeholder's fainter one.
int markedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 170;
    return count;
}

// The poem's page without the margins of its first lines, where a
// placeholder or the poem's title stands.
QRect topOfPage()
{
    const QRect page = ProgramSession::page();
    return QRect(page.left(), page.top(), page.width(), 120);
}

TEST(StartUpEndToEnd, TheWindowComesBeforeTheNetworkAndSaysWhatHappened)
{
    TStandInServer server(TestCertificates().localhost);
    server.StallHandshakes(1);
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("今日"))));
    ProgramSession program(server, kNow);
    ASSERT_TRUE(program.startError().isEmpty()) << program.startError().toStdString();

    // On screen and painted while the handshake still stalls.
    const QImage loading = program.grab();
    EXPECT_EQ(server.EncryptedConnections(), 0) << "the window waited for the network";
    EXPECT_TRUE(server.Requests().isEmpty());
    EXPECT_EQ(program.display().findWindows(QStringLiteral("Dovanel")).size(), 1);
    EXPECT_LT(meanGray(loading, QRect(2, 2, 270, 300)), 80) << "the calendar's dark panel";
    EXPECT_GT(markedPixels(loading, topOfPage()), 100) << "the page does not say that the poem is loading";

    // The connect limit ends the load: one box, over the window and its own.
    QList<TXWindow> boxes = program.waitForBoxes(std::chrono::seconds(40));
    ASSERT_EQ(boxes.size(), 1) << "no error box, or more than one";
    EXPECT_EQ(program.display().ownerOf(boxes.front()), program.window().id)
        << "the box belongs to no window";
    // Qt maps the box at its first size in the corner and then places it: the
    // place is read once it has been given.
    EXPECT_TRUE(waitFor(
        [&] {
            boxes = program.waitForBoxes(std::chrono::seconds(1));
            return boxes.size() == 1 && program.window().geometry.contains(boxes.front().geometry.center());
        },
        std::chrono::seconds(10)))
        << "the box is not over the window";
    ASSERT_EQ(boxes.size(), 1) << "the error box went away";
    const TXWindow& box = boxes.front();
    ASSERT_TRUE(program.dismiss(box)) << "the error box stays open";

    // The empty page now says that loading failed, not that it goes on.
    QImage failed;
    EXPECT_TRUE(waitFor(
        [&] {
            failed = program.grab();
            return !failed.isNull() && failed.copy(topOfPage()) != loading.copy(topOfPage());
        },
        std::chrono::seconds(10)))
        << "the page still says that the poem is loading";
    EXPECT_GT(markedPixels(failed, topOfPage()), 100) << "the failed load left a blank page";
    EXPECT_LT(inkPixels(failed, ProgramSession::page()), 1000) << "a poem where none was loaded";
    EXPECT_TRUE(server.Requests().isEmpty()) << "the second load of the first showing was made";

    // As the page says: F5 tries again and shows the poem.
    ASSERT_TRUE(program.focus());
    ASSERT_TRUE(program.key(QStringLiteral("F5")));
    EXPECT_TRUE(waitFor(
        [&] { return inkPixels(program.grab(), ProgramSession::page()) > 1000; }, std::chrono::seconds(30)))
        << "F5 did not show the poem";
    EXPECT_EQ(DaysAsked(server.Requests()), QList<QByteArray>({"2026-12-17"}));
    EXPECT_EQ(program.display().findWindows(QStringLiteral("Dovanel")).size(), 1) << "an error box";
}

} // namespace
