#include "MonthGrid.h"

#include "CnCalendar.h"

namespace {

// The ten dates that the reform of October 1582 removed: the grid leaves
// them out.
bool isReformGap(TDate day)
{
    int32_t year, month, dayOfMonth;
    return DecodeDate(day, year, month, dayOfMonth) && CnCalendar::IsReformGap(year, month, dayOfMonth);
}

} // namespace

MonthGrid MonthGrid::of(int32_t year, int32_t month, TDate selected, TDate today)
{
    MonthGrid grid;
    grid.FYear = year;
    grid.FMonth = month;
    const TDate first = EncodeDate(year, month, 1);
    const int32_t weekDay = CnCalendar::WeekDayOf(first);
    grid.FFirstDate = first - (weekDay >= 1 ? weekDay : kDaysPerWeek);
    size_t position = 0;
    for (int i = 0; i < kCellCount; ++i) {
        const TDate day = grid.FFirstDate + i;
        // The first and last weeks of the range reach past it: no cell there.
        if (!isReformGap(day))
            grid.FCells[position++] = IsValidDate(day) ? std::optional<TDate>(day) : std::nullopt;
    }
    grid.FTodayDate = WholeDay(today);
    grid.FSelected = grid.positionOf(selected);
    grid.FToday = grid.positionOf(today);
    return grid;
}

std::optional<TDate> MonthGrid::dateAt(int position) const
{
    if (position < 0 || position >= kCellCount)
        return std::nullopt;
    return FCells[static_cast<size_t>(position)];
}

int MonthGrid::positionOf(TDate date) const
{
    const TDate day = WholeDay(date);
    for (int position = 0; position < kCellCount; ++position)
        if (FCells[static_cast<size_t>(position)] == day)
            return position;
    return -1;
}
