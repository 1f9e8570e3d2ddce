// The date the calendar holds: the setter, the navigation steps and what
// each change asks to repaint.
#include "CalendarFixture.h"

#include <QCoreApplication>

#include "platform/Exception.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using DateSetter = CalendarTest;

TEST_F(DateSetter, SameDayAtAnotherTimeChangesNothing)
{
    struct Case
    {
        double heldHours, assignedHours;
    };
    // Both directions: midnight held with evening assigned, and evening held with midnight
    // assigned.
    for (const Case c : {Case {0, 18}, Case {18, 0}}) {
        auto& cal = show(DateOf(2019, 3, 29, c.heldHours));
        int changes = 0;
        cal.setOnChange([&](QObject*) { ++changes; });
        cal.setDate(DateOf(2019, 3, 29, c.assignedHours));
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(cal.Date(), DateOf(2019, 3, 29, c.heldHours)) << "the time held is kept";
        QCoreApplication::processEvents();
        // show() has already settled, so any paint here was caused by the assignment.
        EXPECT_EQ(cal.paints, 0) << "nothing is repainted";
    }
}

// Every property is checked inside the handler, so the callback must run only after the whole
// state has moved.
TEST_F(DateSetter, AnotherDayFiresOnChangeOnceWithEverythingUpdated)
{
    auto& cal = show(DateOf(2019, 3, 29));
    int changes = 0;
    cal.setOnChange([&](QObject* sender) {
        ++changes;
        EXPECT_EQ(sender, &cal);
        EXPECT_EQ(cal.Date(), DateOf(2019, 3, 30, 6));
        EXPECT_EQ(cal.ViewDate(), DateOf(2019, 3, 30, 6));
        EXPECT_EQ(cal.Day(), 30);
        EXPECT_EQ(cal.Month(), 3);
        EXPECT_EQ(cal.Year(), 2019);
        // The grid starts on 24 February: 1 March 2019 is a Friday, so the first row begins on the
        // Sunday before it.
        EXPECT_EQ(cal.FirstDate(), DateOf(2019, 2, 24));
    });
    cal.setDate(DateOf(2019, 3, 30, 6));
    EXPECT_EQ(changes, 1);
}

TEST_F(DateSetter, RepaintsTwoCellsWithinAMonthAndTitleAndGridAcrossMonths)
{
    struct Case
    {
        TDate from, to;
        bool newMonth;
    };
    const Case cases[] = {
        {DateOf(2019, 3, 10), DateOf(2019, 3, 11), false},
        {DateOf(2019, 3, 31), DateOf(2019, 4, 1), true},
    };
    for (const Case& c : cases) {
        auto& cal = show(c.from);
        // Read before the change, while the old day still has its cell.
        const QRect oldCell = cal.GetDateRect(c.from);
        cal.setDate(c.to);
        ASSERT_TRUE(waitForPaint());
        // Within March only the old and new cells repaint. Moving into April repaints the title
        // and the whole day grid.
        const QRegion expected = c.newMonth ? QRegion(cal.Geometry().titleRect) + cal.Geometry().daysRect
                                            : QRegion(oldCell) + cal.GetDateRect(c.to);
        EXPECT_EQ(cal.painted, expected) << cal.Day();
        EXPECT_FALSE(cal.painted.intersects(cal.Geometry().weekRect)) << "the header is never repainted";
    }
}

TEST_F(DateSetter, RepaintsTheTitleWhenTheStemBranchYearChangesWithinAMonth)
{
    auto& cal = show(DateOf(2019, 2, 3));
    cal.setShowGanZhi(true);
    settle();
    const QString before = cal.TitleText();
    cal.setDate(DateOf(2019, 2, 4)); // 立春: a new stem-branch year and month
    ASSERT_TRUE(waitForPaint());
    EXPECT_NE(cal.TitleText(), before);
    EXPECT_TRUE(cal.painted.contains(cal.Geometry().titleRect));
}

// The exception is thrown out of setDate, yet the date has already changed and the highlight moves
// with it.
TEST_F(DateSetter, AFailingOnChangeReachesTheCallerAndTheScreenStillFollows)
{
    auto& cal = show(DateOf(2019, 3, 10));
    const QRect oldCell = cal.GetDateRect(DateOf(2019, 3, 10));
    const QRect newCell = cal.GetDateRect(DateOf(2019, 3, 11));
    cal.setOnChange([](QObject*) { throw Exception(QStringLiteral("no poem")); });
    EXPECT_THROW(cal.setDate(DateOf(2019, 3, 11)), Exception);
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 11));
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    const QColor selected = colour(cal.CalColors()->DaySelectColor());
    // More than half of the new cell is filled with the selection colour, and none of the old one
    // is.
    EXPECT_GT(countPixels(image, newCell, selected), newCell.width() * newCell.height() / 2);
    EXPECT_EQ(countPixels(image, oldCell, selected), 0);
}

TEST_F(DateSetter, RefusesValuesThatAreNoDateOfTheYears1To9999)
{
    auto& cal = show(DateOf(2019, 3, 29, 6));
    int changes = 0;
    cal.setOnChange([&](QObject*) { ++changes; });
    // NaN, both infinities, a value far out of range, and the days just after 31 December 9999 and
    // just before 1 January 1.
    const TDate refused[]
        = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), DateOf(9999, 12, 31) + 1, DateOf(1, 1, 1) - 1, 1e300};
    for (const TDate value : refused) {
        EXPECT_THROW(cal.setDate(value), Exception) << value;
        EXPECT_EQ(cal.Date(), DateOf(2019, 3, 29, 6));
        // A refused value moves neither the held date nor the grid.
        EXPECT_EQ(cal.FirstDate(), DateOf(2019, 2, 24));
    }
    EXPECT_EQ(changes, 0);
}

// One navigation step with no arguments, its start and its expected result.
struct StepCase
{
    const char* step;
    void (TCnMonthCalendar::*method)();
    TDate from, to;
};

using Navigation = CalendarTest;

TEST_F(Navigation, StepsByDayWeekMonthAndYear)
{
    // NextMonth and PriorYear clamp to the month's last day and keep the time. LastDayOfMonth and
    // FirstDayOfMonth drop it: 07:00 becomes midnight.
    const StepCase cases[] = {
        {"NextDay keeps the time", &TCnMonthCalendar::NextDay, DateOf(2026, 12, 17, 9.5),
            DateOf(2026, 12, 18, 9.5)},
        {"PriorWeek", &TCnMonthCalendar::PriorWeek, DateOf(2019, 3, 3, 1), DateOf(2019, 2, 24, 1)},
        {"NextWeek", &TCnMonthCalendar::NextWeek, DateOf(2019, 12, 30), DateOf(2020, 1, 6)},
        {"NextMonth clamps", &TCnMonthCalendar::NextMonth, DateOf(2019, 1, 31, 3), DateOf(2019, 2, 28, 3)},
        {"PriorMonth", &TCnMonthCalendar::PriorMonth, DateOf(2019, 3, 31), DateOf(2019, 2, 28)},
        {"PriorYear clamps", &TCnMonthCalendar::PriorYear, DateOf(2020, 2, 29), DateOf(2019, 2, 28)},
        {"NextYear", &TCnMonthCalendar::NextYear, DateOf(2019, 3, 29), DateOf(2020, 3, 29)},
        {"LastDayOfMonth", &TCnMonthCalendar::LastDayOfMonth, DateOf(2020, 2, 3, 7), DateOf(2020, 2, 29)},
        {"FirstDayOfMonth", &TCnMonthCalendar::FirstDayOfMonth, DateOf(2020, 2, 3, 7), DateOf(2020, 2, 1)},
        // Around the epoch the fraction is the time of day on either side.
        {"PriorDay into negatives", &TCnMonthCalendar::PriorDay, 0.25, -1.25},
        {"NextDay out of negatives", &TCnMonthCalendar::NextDay, -0.75, 1.75},
        {"NextDay from before the epoch", &TCnMonthCalendar::NextDay, -1.25, 0.25},
        {"PriorWeek across the epoch", &TCnMonthCalendar::PriorWeek, 3.5, -4.5},
        {"NextWeek across the epoch", &TCnMonthCalendar::NextWeek, -3.5, 4.5},
    };
    // In the epoch cases the whole day is the value with its fraction cut off, and the time is the
    // size of the fraction. So 0.25 is day 0 at 06:00 and its prior day is -1.25. Likewise -0.75
    // is day 0 at 18:00 and its next day is 1.75, and 3.5 moved back a week is -4.5.
    for (const StepCase& c : cases) {
        auto& cal = show(c.from);
        int changes = 0;
        cal.setOnChange([&](QObject*) { ++changes; });
        (cal.*c.method)();
        // DOUBLE_EQ allows rounding in the fractional arithmetic.
        EXPECT_DOUBLE_EQ(cal.Date(), c.to) << c.step;
        // Exactly one OnChange per step.
        EXPECT_EQ(changes, 1) << c.step;
    }
}

TEST_F(Navigation, StepsThatWouldLeaveTheYears1To9999DoNothing)
{
    // Each start sits where the step would leave the range: 27 December 9999 plus a week is in the
    // year 10000, and 5 January of year 1 minus a week is before it.
    const StepCase cases[] = {
        {"NextDay", &TCnMonthCalendar::NextDay, DateOf(9999, 12, 31, 6), DateOf(9999, 12, 31, 6)},
        {"NextWeek", &TCnMonthCalendar::NextWeek, DateOf(9999, 12, 27), DateOf(9999, 12, 27)},
        {"NextMonth", &TCnMonthCalendar::NextMonth, DateOf(9999, 12, 1), DateOf(9999, 12, 1)},
        {"NextYear", &TCnMonthCalendar::NextYear, DateOf(9999, 1, 1), DateOf(9999, 1, 1)},
        {"PriorDay", &TCnMonthCalendar::PriorDay, DateOf(1, 1, 1, 6), DateOf(1, 1, 1, 6)},
        {"PriorWeek", &TCnMonthCalendar::PriorWeek, DateOf(1, 1, 5), DateOf(1, 1, 5)},
        {"PriorMonth", &TCnMonthCalendar::PriorMonth, DateOf(1, 1, 31), DateOf(1, 1, 31)},
        {"PriorYear", &TCnMonthCalendar::PriorYear, DateOf(1, 12, 31), DateOf(1, 12, 31)},
        // The end of December 9999 is its 31st, not the 30th of November.
        {"LastDayOfMonth", &TCnMonthCalendar::LastDayOfMonth, DateOf(9999, 12, 5), DateOf(9999, 12, 31)},
    };
    for (const StepCase& c : cases) {
        auto& cal = show(c.from);
        (cal.*c.method)();
        EXPECT_DOUBLE_EQ(cal.Date(), c.to) << c.step;
    }
}

// The grid starts strictly before day one, so when the first is a Sunday the whole first row
// belongs to the previous month.
TEST_F(Navigation, FirstCellIsTheSundayBeforeDayOne)
{
    struct Case
    {
        TDate date, first;
        const char* why;
    };
    const Case cases[] = {
        {DateOf(2019, 3, 29), DateOf(2019, 2, 24), "1 March 2019 is a Friday"},
        {DateOf(2019, 9, 1), DateOf(2019, 8, 25), "1 September 2019 is a Sunday: a whole week before"},
    };
    for (const Case& c : cases) {
        auto& cal = show(c.date);
        EXPECT_EQ(cal.FirstDate(), c.first) << c.why;
    }
}

} // namespace
