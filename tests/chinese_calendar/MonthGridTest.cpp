// The month's grid as a value, without a widget: which day each cell shows,
// where the highlight and today stand, and the way back from a day to its cell.
#include "chinese_calendar/MonthGrid.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// Encodes a calendar date and records a test failure naming that date if it cannot be encoded, so
// a wrong case shows which date was bad.
TDate day(int year, int month, int dayOfMonth)
{
    TDate value = 0;
    EXPECT_TRUE(TryEncodeDate(year, month, dayOfMonth, value)) << year << '-' << month << '-' << dayOfMonth;
    return value;
}

struct CellCase
{
    int position;
    // An empty optional means the cell at that position is expected to be blank.
    std::optional<TDate> shown;
};

struct GridCase
{
    const char* why;
    int year, month;
    TDate selected, today;
    TDate firstDate;
    // Each is -1 when the grid is expected not to show that day; the second case puts today on 30
    // October outside a September grid.
    int selectedPosition, todayPosition;
    std::vector<CellCase> cells;
    int firstEmpty, lastEmpty; // a run of empty cells; -1: none
};

TEST(MonthGrid, CellsHighlightTodayAndTheWayBack)
{
    // Selected and today may carry a time of day, such as +0.75, and are still expected at their
    // whole day's cell. In the first case the grid starts on Sunday 24 February, so 1 March is
    // cell 5, 15 March is 5 + 14 = 19 and 29 March is 33. In October 1582, cell 4 holds the 4th
    // and cell 5 the 15th; the grid ends at 10 November in cell 31, leaving cells 32 to 41 blank.
    const GridCase cases[] = {
        {"an ordinary month: from the Sunday before the 1st", 2019, 3, day(2019, 3, 29) + 0.75,
            day(2019, 3, 15) + 0.5, day(2019, 2, 24), 33, 19,
            {{0, day(2019, 2, 24)}, {5, day(2019, 3, 1)}, {41, day(2019, 4, 6)}}, -1, -1},
        {"a month that begins on a Sunday shows a whole week before it", 2019, 9, day(2019, 9, 1),
            day(2019, 10, 30), day(2019, 8, 25), 7, -1, {{6, day(2019, 8, 31)}, {7, day(2019, 9, 1)}}, -1,
            -1},
        {"October 1582 closes up over the ten days of the reform", 1582, 10, day(1582, 10, 20),
            day(1582, 10, 10), day(1582, 9, 30), 10, -1,
            {{4, day(1582, 10, 4)}, {5, day(1582, 10, 15)}, {31, day(1582, 11, 10)}}, 32, 41},
        {"January of year 1: nothing before its first day, a Saturday", 1, 1, day(1, 1, 1), day(2026, 12, 17),
            day(1, 1, 1) - 6, 6, -1, {{6, day(1, 1, 1)}, {41, day(1, 2, 5)}}, 0, 5},
        {"December 9999: nothing after its last day, a Friday", 9999, 12, day(9999, 12, 31), day(9999, 12, 1),
            day(9999, 11, 28), 33, 3, {{3, day(9999, 12, 1)}, {33, day(9999, 12, 31)}}, 34, 41},
    };
    for (const GridCase& c : cases) {
        const MonthGrid grid = MonthGrid::of(c.year, c.month, c.selected, c.today);
        EXPECT_EQ(grid.year(), c.year) << c.why;
        EXPECT_EQ(grid.month(), c.month) << c.why;
        EXPECT_EQ(grid.firstDate(), c.firstDate) << c.why;
        EXPECT_EQ(grid.selectedPosition(), c.selectedPosition) << c.why;
        EXPECT_EQ(grid.todayPosition(), c.todayPosition) << c.why;
        EXPECT_EQ(grid.today(), WholeDay(c.today)) << c.why << ": today is kept off the grid too";
        for (const CellCase& cell : c.cells)
            EXPECT_EQ(grid.dateAt(cell.position), cell.shown) << c.why << ", cell " << cell.position;
        // Every cell is checked, not only the listed ones. With firstEmpty = lastEmpty = -1, no
        // position is both at least -1 and at most -1, so no cell is expected blank.
        for (int position = 0; position < MonthGrid::kCellCount; ++position) {
            const std::optional<TDate> shown = grid.dateAt(position);
            const bool empty = position >= c.firstEmpty && position <= c.lastEmpty;
            EXPECT_EQ(!shown, empty) << c.why << ", cell " << position;
            if (shown) {
                // Six in the morning: the fraction counts away from the epoch.
                const TDate morning = *shown >= 0 ? *shown + 0.25 : *shown - 0.25;
                EXPECT_EQ(grid.positionOf(morning), position) << c.why << ": the way back";
            }
        }
        // Positions just outside 0 to kCellCount - 1 are expected to give no date.
        EXPECT_FALSE(grid.dateAt(-1)) << c.why;
        EXPECT_FALSE(grid.dateAt(MonthGrid::kCellCount)) << c.why;
    }
}

TEST(MonthGrid, DaysNoCellShowsHaveNoPosition)
{
    // 10 and 14 October 1582 lie in the reform gap, so neither selected nor today gets a cell.
    const MonthGrid october1582 = MonthGrid::of(1582, 10, day(1582, 10, 10), day(1582, 10, 14));
    EXPECT_EQ(october1582.positionOf(day(1582, 10, 10)), -1) << "removed by the reform";
    EXPECT_EQ(october1582.selectedPosition(), -1);
    EXPECT_EQ(october1582.todayPosition(), -1);
    EXPECT_EQ(october1582.positionOf(day(1582, 11, 11)), -1) << "past the grid's end";
}

} // namespace
