// The one owner of poem loads, without a window: a load waits in an event
// loop, and whatever asks for a load meanwhile is remembered, never nested.
#include "app/PoemLoads.h"
#include "ErrorCapture.h"
#include "ModalBoxProbe.h"
#include "platform/Exception.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct TLoadSeen
{
    TDate day;
    TPoemFocus focus;
    bool loadingInside; // what the owner said while the load ran
    int depth; // loads running at once, this one included
    bool operator==(const TLoadSeen&) const = default;
};

// A load that waits in a local event loop, as a real one does, running
// `during` from that loop; days listed in `failing` throw.
class FakeLoads : public ::testing::Test
{
protected:
    void load(TDate day, TPoemFocus focus)
    {
        ++depth;
        seen.push_back({day, focus, loads.isLoading(), depth});
        const auto leave = qScopeGuard([this] { --depth; });
        QEventLoop wait;
        QTimer::singleShot(0, &wait, [&] {
            if (const auto work = std::exchange(during, nullptr))
                work();
            wait.quit();
        });
        wait.exec(QEventLoop::ExcludeUserInputEvents);
        if (failing.contains(day))
            throw Exception(QStringLiteral("no poem for that day"));
    }
    // Runs the event loop until nothing is loading or waiting any more.
    bool settle()
    {
        return QTest::qWaitFor([&] { return !loads.isLoading() && !loads.waitingDay(); }, 5000);
    }

    ErrorCapture errors;
    std::vector<TLoadSeen> seen;
    int depth = 0;
    std::function<void()> during;
    QList<TDate> failing;
    PoemLoads loads {[this](TDate day, TPoemFocus focus) { load(day, focus); }};
};

TEST_F(FakeLoads, AnIdleRequestLoadsAtOnceAndItsFailureReachesTheCaller)
{
    loads.request(10, TPoemFocus::Take);
    EXPECT_EQ(seen, std::vector<TLoadSeen>({{10, TPoemFocus::Take, true, 1}}));
    EXPECT_FALSE(loads.isLoading());

    failing = {11};
    EXPECT_THROW(loads.request(11, TPoemFocus::Keep), Exception);
    EXPECT_FALSE(loads.isLoading()) << "a failed load leaves the owner idle";
    EXPECT_TRUE(errors.texts().isEmpty()) << "the caller reports the failure, once";
}

TEST_F(FakeLoads, RequestsDuringALoadWaitAndTheLatestRunsOnceAfterIt)
{
    during = [&] {
        loads.request(2, TPoemFocus::Keep);
        loads.request(3, TPoemFocus::Keep);
        EXPECT_TRUE(loads.isLoading()) << "a refused request cleared the flag";
        EXPECT_EQ(loads.waitingDay(), 3.0);
    };
    loads.request(1, TPoemFocus::Take);
    EXPECT_EQ(seen.size(), 1u) << "the waiting load ran inside the first";
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen, std::vector<TLoadSeen>({{1, TPoemFocus::Take, true, 1}, {3, TPoemFocus::Keep, true, 1}}));
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

TEST_F(FakeLoads, ARepeatedReloadDuringALoadIsOneLoad)
{
    during = [&] {
        for (int i = 0; i < 3; ++i)
            loads.request(5, TPoemFocus::Keep);
    };
    loads.request(5, TPoemFocus::Keep);
    ASSERT_TRUE(settle());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(FakeLoads, AFailedLoadStillRunsTheOneThatWaitsAndThatOnesFailureIsReported)
{
    failing = {1, 2};
    during = [&] { loads.request(2, TPoemFocus::Keep); };
    EXPECT_THROW(loads.request(1, TPoemFocus::Keep), Exception);
    ASSERT_TRUE(settle());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].day, 2.0);
    EXPECT_EQ(errors.texts(), QStringList({"no poem for that day."})) << "reported from the event loop";
}

TEST_F(FakeLoads, ALoadAskedForDirectlyReplacesOneThatStillWaits)
{
    during = [&] { loads.request(2, TPoemFocus::Keep); };
    loads.request(1, TPoemFocus::Keep);
    // Before the event loop turns, a newer request comes straight in.
    loads.request(3, TPoemFocus::Keep);
    ASSERT_TRUE(settle());
    QCoreApplication::processEvents(); // the waiting one's turn, had it stayed
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].day, 3.0) << "an older request ran after a newer one";
}

TEST_F(FakeLoads, LoadsNeverNestWhateverAsksDuringThem)
{
    // Each load asks for the next, as a screen reader or a timer might.
    int next = 1;
    std::function<void()> askAgain = [&] {
        if (next < 5)
            loads.request(++next, TPoemFocus::Keep);
        during = askAgain;
    };
    during = askAgain;
    loads.request(next, TPoemFocus::Keep);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 5; }, 5000));
    ASSERT_TRUE(settle());
    for (const TLoadSeen& load : seen)
        EXPECT_EQ(load.depth, 1) << "day " << load.day;
}

// With the real error box, which turns the event loop while it is open: the
// load that waited for a failed one runs once that failure's box has closed,
// so that a second failure's box never opens over the first.
TEST(PoemLoadsWithTheRealBox, TheWaitingLoadRunsAfterTheFirstFailuresBoxHasClosed)
{
    ModalBoxProbe probe;
    std::optional<bool> boxOpenDuringTheSecond;
    PoemLoads* owner = nullptr;
    PoemLoads loads([&](TDate day, TPoemFocus) {
        if (day == 1)
            owner->request(2, TPoemFocus::Keep); // as a timer or a screen reader might
        else
            boxOpenDuringTheSecond = std::ranges::any_of(QApplication::topLevelWidgets(),
                [](QWidget* window) { return qobject_cast<QMessageBox*>(window) && window->isVisible(); });
        throw Exception(QStringLiteral("no poem for day %1").arg(day));
    });
    owner = &loads;
    ReportFailures([&] { loads.request(1, TPoemFocus::Keep); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.boxes().size() == 2; }, 5000));
    EXPECT_EQ(boxOpenDuringTheSecond, false) << "the waiting load ran inside the first failure's box";
    EXPECT_EQ(probe.boxes()[0].text, "no poem for day 1.");
    EXPECT_EQ(probe.boxes()[1].text, "no poem for day 2.");
}

} // namespace
