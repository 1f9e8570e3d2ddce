// The lunar date of a date: the day counted from the last new moon, the month
// from the mean lunations since 21 January -849 less the leap months before,
// and the lunar year.
#include "CnCalendar.h"
#include "NewMoons.h"

#include <cmath>

namespace CnCalendar {

namespace {

constexpr Integer kFirstYear = -849;
constexpr Integer kLastYear = 2800;
constexpr Integer kLongestLunarMonth = 30;

struct MonthDay
{
    Integer month;
    Integer day;
    friend auto operator<=>(const MonthDay&, const MonthDay&) = default;
};

// Spans in which the mean-lunation formula is a day off the calendar in use.
// Before 1929 the calendar kept local mean time at Beijing, a few minutes
// behind UTC+8, so a new moon just after midnight by the formula fell late
// on the day before (1914, 1916, 1920, 1924).
struct DayCorrection
{
    Integer year;
    MonthDay first;
    MonthDay last;
    Integer delta;
};
constexpr DayCorrection kDayCorrections[] = {
    {1914, {11, 17}, {12, 16}, +1},
    {1916, {2, 3}, {3, 3}, +1},
    {1920, {11, 10}, {12, 9}, +1},
    {1924, {3, 5}, {4, 3}, +1},
    {2018, {11, 7}, {12, 6}, -1},
};

// A correction moves a whole month by a day, so a day that leaves 1..30
// wraps into the neighbouring month.
Integer applyDayCorrections(Integer year, Integer month, Integer day, Integer lunarDay)
{
    if (lunarDay < 1)
        return lunarDay;
    const MonthDay date {month, day};
    for (const DayCorrection& correction : kDayCorrections) {
        if (correction.year != year || date < correction.first || correction.last < date)
            continue;
        lunarDay += correction.delta;
        if (lunarDay > kLongestLunarMonth)
            lunarDay -= kLongestLunarMonth;
        else if (lunarDay < 1)
            lunarDay += kLongestLunarMonth;
    }
    return lunarDay;
}

// Added to the count of months since the reference new moon, where the leap
// months of the table and the mean lunations drift apart.
struct MonthCountOffset
{
    Integer firstYear;
    Integer lastYear;
    Integer offset;
};
constexpr MonthCountOffset kMonthCountOffsets[] = {
    {241, 2800, -3},
    {238, 240, -2},
    {24, 237, -3},
    {9, 23, -2},
    {-254, 8, -3},
    {-255, -255, -2},
    {-721, -256, 0},
    {-849, -722, +1},
};

Integer monthCountOffset(Integer year)
{
    for (const MonthCountOffset& row : kMonthCountOffsets) {
        if (year >= row.firstYear && year <= row.lastYear)
            return row.offset;
    }
    return 0;
}

constexpr Integer kReferenceDayNumber = -310443; // 21 January -849
constexpr double kMeanMonth = 29.530588;

// The month number of a date whose lunar day is already known. The phase of
// the date adds a fraction in [0, 1) to the lunar day, which the whole part
// drops again, so the lunar day is used as it is, also for the negative day
// numbers before year 1.
Integer lunarMonthNumber(Integer year, Integer month, Integer day, Integer lunarDay)
{
    if (year < kFirstYear || year > kLastYear || lunarDay < 1)
        return 0;
    const Integer dayNumber = GetDayNumber(year, month, day);
    // Mean lunations from the reference new moon to the first day of the month.
    const auto lunations
        = static_cast<Integer>(std::nearbyint((dayNumber - kReferenceDayNumber - lunarDay) / kMeanMonth));
    const Integer count = lunations - CountLeapMonths(year) + monthCountOffset(year);
    // The count takes off every leap month of the year, also one still to come.
    const Integer w = count % 12 + 1;
    const Integer leapMonth = LeapMonthOfYear(year);
    // The leap month of the year before, begun in December.
    if (LeapMonthOfYear(year - 1) == w && month == 1 && day < lunarDay)
        return -w;
    // In January and February a late month of the lunar year before can share
    // its count with the year's leap month. Such a month has begun by
    // January; a month that begins in February (a leap month after month 1)
    // is the year's own leap month, as it still is from March on.
    if (leapMonth == w) {
        const bool begunByJanuary = month == 1 || (month == 2 && day < lunarDay);
        const bool lateMonthOfYearBefore = begunByJanuary && leapMonth != 12;
        return lateMonthOfYearBefore ? w + 1 : -w;
    }
    const Integer v = leapMonth > w || (month < w && leapMonth > 0) ? w + 1 : w;
    return (v - 1) % 12 + 1;
}

} // namespace

Integer DayOfLunarMonth(Integer Year, Integer Month, Integer Day)
{
    const Integer lunarDay = lunarDayAfterNewMoons(newMoonDaysOfYear(Year), GetDayNumber(Year, Month, Day));
    return applyDayCorrections(Year, Month, Day, lunarDay);
}

// 0 outside -849..2800 and for the days 5..14 October 1582, which have no
// lunar day.
Integer LunarMonthNumber(Integer Year, Integer Month, Integer Day)
{
    return lunarMonthNumber(Year, Month, Day, DayOfLunarMonth(Year, Month, Day));
}

bool ConvertToLunar(Integer Year, Integer Month, Integer Day, Integer& LunarYear, Integer& LunarMonth,
    Integer& LunarDay, bool& IsLeapMonth)
{
    if (Year < kFirstYear || Year > kLastYear)
        return false;
    LunarDay = DayOfLunarMonth(Year, Month, Day);
    const Integer x = lunarMonthNumber(Year, Month, Day, LunarDay);
    IsLeapMonth = x < 0;
    LunarMonth = std::abs(x);
    // A late lunar month early in the year belongs to the lunar year before.
    LunarYear = LunarMonth > 6 && Month < 6 ? Year - 1 : Year;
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
