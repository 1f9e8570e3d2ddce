// A month as the calendar shows it: six weeks of seven days, Sunday first,
// from the Sunday before the month's first day (a whole week before it when
// the month begins on a Sunday). A value made by one pure function, which
// the calendar control (painting, hit-testing, the tooltip, midnight,
// accessibility) and cncal's month text all read. Plain C++, no Qt.
#pragma once

#include "platform/TDate.h"

#include <array>
#include <cstdint>
#include <optional>

class MonthGrid
{
public:
    static constexpr int kDaysPerWeek = 7;
    static constexpr int kWeeksShown = 6;
    static constexpr int kCellCount = kDaysPerWeek * kWeeksShown;

    // The grid of a month of the years 1..9999, with the highlight on the day
    // of `selected` and today's outline on that of `today` (times of day are
    // ignored). October 1582 closes up over the ten days the reform removed,
    // leaving its last cells empty; so do the cells before 1 January of year 1
    // and after 31 December 9999.
    static MonthGrid of(int32_t year, int32_t month, TDate selected, TDate today);

    int32_t year() const { return FYear; }
    int32_t month() const { return FMonth; }
    // Today's whole day, as the grid was made for it, on the grid or not.
    TDate today() const { return FTodayDate; }
    // The first cell's day; the cells count whole days on from it, except
    // after October 1582's gap. It may lie before the years of a date value.
    TDate firstDate() const { return FFirstDate; }
    // The day a cell shows; none for an empty cell or a position off the grid.
    std::optional<TDate> dateAt(int position) const;
    // The position of the cell that shows a date's day; -1 where none does.
    int positionOf(TDate date) const;
    // The highlighted day's position and today's; -1 off the grid.
    int selectedPosition() const { return FSelected; }
    int todayPosition() const { return FToday; }

    bool operator==(const MonthGrid&) const = default;

private:
    int32_t FYear = 0;
    int32_t FMonth = 0;
    TDate FFirstDate = 0;
    std::array<std::optional<TDate>, kCellCount> FCells;
    TDate FTodayDate = 0;
    int FSelected = -1;
    int FToday = -1;
};
