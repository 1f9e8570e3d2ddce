// The lunar date of a date: the day counted from the last new moon, the month
// from the mean lunations since 21 January -849 less the leap months before,
// and the lunar year.
#include "AlmanacCorrections.h"
#include "CnCalendar.h"
#include "LunarMonthCount.h"
#include "NewMoons.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace CnCalendar {

namespace {

constexpr Integer kLongestLunarMonth = 30;

// Added to the count of months since the reference new moon. The table of
// leap months follows the calendars in use, and they did not all open the
// year with the same month: the offset changes where that changed (the
// numbering of 9..23 and 238..240 opens the year a month earlier, as the
// calendars of 王莽 and of 景初 did).
struct MonthCountOffset
{
    Integer firstYear;
    Integer lastYear;
    Integer offset;
};
constexpr MonthCountOffset kMonthCountOffsets[] = {
    {241, kLastLunarYear, -3},
    {238, 240, -2},
    {24, 237, -3},
    {9, 23, -2},
    {-254, 8, -3},
    {-255, -255, -2},
    {-721, -256, 0},
    {kFirstLunarYear, -722, +1},
};

constexpr Integer kReferenceDayNumber = -310443; // 21 January -849
constexpr double kMeanMonth = 29.530588;

// Lunation 35535 opens the lunar year 2024 (10 February 2024), which has
// 1056 leap months before it and the offset -3; with the offsets and the leap
// months of the table this places month 1 of every year.
constexpr Integer kFirstLunationBase = 35535 - 12 * 2024 - 1056 + (-3);

constexpr Integer kMonthsOfAYear = 12;

MonthLabel lunarMonthOf(Integer year, Integer month, Integer day, Integer lunarDay)
{
    if (year < kFirstLunarYear || year > kLastLunarYear || lunarDay < 1)
        return {year, 0};
    return lunarMonthOfLunation(year, lunationOfDate(year, month, day, lunarDay));
}

} // namespace

// Lunation n lies in the lunar year whose first lunation is the last one at
// or before it; the year's first twelve or thirteen lunations are its months
// 1 to 12 with the leap month after the month its digit names. Where the
// offset of the month count changes, a lunar year holds one or two lunations
// more or one fewer than that (the years -722, -256, -255, 23 and 240, and 8
// and 237): the months over are numbered back from month 1 of the next year,
// as the next year's count numbers them (11 and 12 again), and a month short
// is the last one, 12, which that year does not have.
MonthLabel lunarMonthOfLunation(Integer civilYear, Integer n)
{
    Integer year = civilYear;
    while (n < firstLunationOfYear(year))
        --year;
    while (n >= firstLunationOfYear(year + 1))
        ++year;
    const Integer leapMonth = std::max(LeapMonthOfYear(year), 0);
    const Integer index = n - firstLunationOfYear(year);
    const Integer regularCount = kMonthsOfAYear + (leapMonth > 0 ? 1 : 0);
    if (index >= regularCount)
        return {year, kMonthsOfAYear - (firstLunationOfYear(year + 1) - 1 - n)};
    if (leapMonth > 0 && index == leapMonth)
        return {year, -leapMonth};
    return {year, leapMonth > 0 && index > leapMonth ? index : index + 1};
}

Integer approximateFirstDayOfLunation(Integer n)
{
    return kReferenceDayNumber + 1 + static_cast<Integer>(std::nearbyint(n * kMeanMonth));
}

// A correction moves a whole month by a day, so a day that leaves 1..30
// wraps into the neighbouring month.
Integer applyDayCorrections(Integer year, Integer month, Integer day, Integer lunarDay)
{
    if (lunarDay < 1)
        return lunarDay;
    const CorrectionDate date {year, month, day};
    for (const DayCorrection& correction : kDayCorrections) {
        if (date < correction.first || correction.last < date)
            continue;
        lunarDay += correction.delta;
        if (lunarDay > kLongestLunarMonth)
            lunarDay -= kLongestLunarMonth;
        else if (lunarDay < 1)
            lunarDay += kLongestLunarMonth;
    }
    return lunarDay;
}

Integer monthCountOffset(Integer Year)
{
    if (Year < kFirstLunarYear)
        return kMonthCountOffsets[std::size(kMonthCountOffsets) - 1].offset;
    for (const MonthCountOffset& row : kMonthCountOffsets) {
        if (Year >= row.firstYear)
            return row.offset;
    }
    return 0;
}

Integer firstLunationOfYear(Integer Year)
{
    return kMonthsOfAYear * Year + CountLeapMonths(Year - 1) - monthCountOffset(Year) + kFirstLunationBase;
}

// The count of mean lunations from the reference day to the first day of the
// month. The phase of the date adds a fraction in [0, 1) to the lunar day,
// which the whole part drops again, so the lunar day is used as it is, also
// for the negative day numbers before year 1. The count depends on the new
// moon alone, so the days of one lunar month share it even where
// GetDayNumber gives 31 December and 1 January of a year before Christ the
// same number or skips one between them.
Integer lunationOfDate(Integer Year, Integer Month, Integer Day, Integer LunarDay)
{
    const Integer dayBeforeNewMoon = GetDayNumber(Year, Month, Day) - LunarDay;
    return static_cast<Integer>(std::nearbyint((dayBeforeNewMoon - kReferenceDayNumber) / kMeanMonth));
}

Integer DayOfLunarMonth(Integer Year, Integer Month, Integer Day)
{
    const Integer lunarDay = lunarDayAfterNewMoons(newMoonDaysOfYear(Year), GetDayNumber(Year, Month, Day));
    return applyDayCorrections(Year, Month, Day, lunarDay);
}

// 0 outside -849..2800 and for the days 5..14 October 1582, which have no
// lunar day.
Integer LunarMonthNumber(Integer Year, Integer Month, Integer Day)
{
    return lunarMonthOf(Year, Month, Day, DayOfLunarMonth(Year, Month, Day)).number;
}

bool ConvertToLunar(Integer Year, Integer Month, Integer Day, Integer& LunarYear, Integer& LunarMonth,
    Integer& LunarDay, bool& IsLeapMonth)
{
    if (Year < kFirstLunarYear || Year > kLastLunarYear)
        return false;
    LunarDay = DayOfLunarMonth(Year, Month, Day);
    const MonthLabel lunarMonth = lunarMonthOf(Year, Month, Day, LunarDay);
    IsLeapMonth = lunarMonth.number < 0;
    LunarMonth = std::abs(lunarMonth.number);
    LunarYear = lunarMonth.year;
    return true;
}

TCnLunarDate ToLunar(TDate TheDate)
{
    Integer year = 0, month = 0, day = 0;
    if (!DecodeDate(TheDate, year, month, day))
        return {};
    TCnLunarDate lunar;
    if (!ConvertToLunar(year, month, day, lunar.Year, lunar.Month, lunar.Day, lunar.IsLeap))
        return {year, 0, 0, false};
    return lunar;
}

} // namespace CnCalendar
