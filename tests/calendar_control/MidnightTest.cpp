// Midnight: today's outline moves on without any input, and a selection that
// stood on the old today follows it.
#include "CalendarFixture.h"

#include <QAccessible>
#include <QTest>

namespace {

const QColor kOutline(255, 0, 0);

struct MidnightCase
{
    TDate selected;
    TDate newNow; // the wall clock after midnight
    TDate expected;
    int changes;
    const char* why;
};

using Midnight = CalendarTest;

TEST_F(Midnight, TheOutlineMovesAndOnlyTheOldTodayIsFollowed)
{
    const TDate today = DateOf(2026, 12, 17);
    const MidnightCase cases[] = {
        {DateOf(2026, 12, 17, 9), DateOf(2026, 12, 18, 0.001), DateOf(2026, 12, 18), 1,
            "today was selected: the selection follows"},
        {DateOf(2026, 12, 10), DateOf(2026, 12, 18, 0.001), DateOf(2026, 12, 10), 0,
            "another day was picked: it stays"},
        {today, DateOf(2026, 12, 20, 9.5), DateOf(2026, 12, 20), 1,
            "the clock jumped days ahead: the selection follows to the clock's today"},
    };
    for (const MidnightCase& c : cases) {
        // A tenth of a second before midnight: the calendar is made then.
        clock->set(DateOf(2026, 12, 17, 24 - 0.1 / 3600));
        show(c.selected);
        int changes = 0;
        calendar->setOnChange([&](QObject*) { ++changes; });
        const QRect oldCell = calendar->CellRectOf(today);
        const QRect newCell = calendar->CellRectOf(c.newNow);
        ASSERT_GT(countPixels(onScreen(), oldCell, kOutline), 0) << c.why;

        clock->set(c.newNow);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage screen = onScreen();
                return countPixels(screen, oldCell, kOutline) == 0
                    && countPixels(screen, newCell, kOutline) > 2 * calendar->Geometry().cellWidth;
            },
            3000))
            << c.why << ": the outline did not move";
        EXPECT_EQ(WholeDay(calendar->Date()), WholeDay(c.expected)) << c.why;
        EXPECT_EQ(changes, c.changes) << c.why;
    }
}

// The wall clock has passed midnight, the watch has not yet fired (it may
// be a minute late): a repaint then keeps the outline where the cells' names
// say today is.
TEST_F(Midnight, ARepaintBeforeTheWatchFiresKeepsTheOutlineWithTheName)
{
    const TDate today = DateOf(2026, 12, 17);
    const TDate tomorrow = DateOf(2026, 12, 18);
    show(today);
    clock->set(DateOf(2026, 12, 18, 0.001));
    calendar->update();
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    EXPECT_GT(countPixels(image, calendar->CellRectOf(today), kOutline), 2 * calendar->Geometry().cellWidth);
    EXPECT_EQ(countPixels(image, calendar->CellRectOf(tomorrow), kOutline), 0);

    QAccessibleTableInterface* table
        = QAccessible::queryAccessibleInterface(calendar.get())->tableInterface();
    const auto nameOf = [&](TDate day) {
        const int position = calendar->Grid().positionOf(day);
        return table->cellAt(position / 7, position % 7)->text(QAccessible::Name);
    };
    EXPECT_TRUE(nameOf(today).endsWith(QStringLiteral(" 今天")));
    EXPECT_FALSE(nameOf(tomorrow).endsWith(QStringLiteral(" 今天")));
}

} // namespace
