// From a lunar date to its day: the lunation that carries the label, its
// first day found from the lunar day near its mean start, and the day within
// it; every result is held against ConvertToLunar, of which this is the
// inverse.
#include "CnCalendar.h"
#include "LunarMonthCount.h"

#include <array>
#include <cmath>

namespace CnCalendar {

namespace {

constexpr Integer kMonthsOfAYear = 12;

// The date of a day number: the earliest date with it, year 0 last, or false
// where the day count skips the number (at some turns of the years before
// Christ). The reform gap has day number 0, which 2 January of year 1 has too.
bool dateOfDayNumber(Integer dayNumber, Integer& year, Integer& month, Integer& day)
{
    const Integer estimate = static_cast<Integer>(std::floor(dayNumber / 365.2425)) + 1;
    std::array<Integer, 4> candidates {estimate - 2, estimate - 1, estimate, estimate + 1};
    for (int pass = 0; pass < 2; ++pass) {
        for (const Integer y : candidates) {
            if ((y == 0) != (pass == 1))
                continue; // year 0 only after the others
            for (Integer m = 1; m <= kMonthsOfAYear; ++m) {
                Integer d = dayNumber - GetDayNumber(y, m, 1) + 1;
                if (y == 1582 && m == 10 && d > 4)
                    d += 10; // the days after the reform gap
                if (d < 1 || d > DaysInMonth(y, m) || CalendarKind(y, m, d) == ckReformGap
                    || GetDayNumber(y, m, d) != dayNumber)
                    continue;
                year = y;
                month = m;
                day = d;
                return true;
            }
        }
    }
    return false;
}

// The lunar day of a day number, -1 where it has no date.
Integer lunarDayOfDayNumber(Integer dayNumber)
{
    Integer y = 0, m = 0, d = 0;
    if (!dateOfDayNumber(dayNumber, y, m, d))
        return -1;
    return DayOfLunarMonth(y, m, d);
}

// The first day (a day number) of lunation n, or false.
bool firstDayOfLunation(Integer n, Integer& firstDay)
{
    Integer guess = approximateFirstDayOfLunation(n);
    for (int step = 0; step < 6; ++step) {
        Integer y = 0, m = 0, d = 0;
        if (!dateOfDayNumber(guess, y, m, d)) {
            ++guess; // a skipped day number: the next one has a date
            continue;
        }
        const Integer lunarDay = DayOfLunarMonth(y, m, d);
        if (lunarDay < 1)
            return false;
        const Integer start = guess - lunarDay + 1;
        const Integer lunation = lunationOfDate(y, m, d, lunarDay);
        if (lunation == n) {
            firstDay = start;
            return true;
        }
        // Into the month after (day 1 or 2 of it), or the last day before.
        guess = lunation < n ? start + 30 : start - 1;
    }
    return false;
}

// 29 or 30: the days of the month that begins on firstDay.
Integer daysOfMonthFrom(Integer firstDay)
{
    const Integer thirtiethOrNext = lunarDayOfDayNumber(firstDay + 29);
    if (thirtiethOrNext > 0)
        return thirtiethOrNext == 30 ? 30 : 29;
    return lunarDayOfDayNumber(firstDay + 30) == 1 ? 30 : 29;
}

TCnLunarDay refuse(LunarDayProblem problem, Integer leapMonth = -1, Integer monthDays = 0)
{
    TCnLunarDay result;
    result.Problem = problem;
    result.LeapMonth = leapMonth;
    result.MonthDays = monthDays;
    return result;
}

// The day of the lunar date in lunation n, which carries its label.
TCnLunarDay dayInLunation(Integer n, const TCnLunarDate& lunar, Integer leapMonth)
{
    Integer firstDay = 0;
    if (!firstDayOfLunation(n, firstDay))
        return refuse(LunarDayProblem::DayOutsideRange, leapMonth);
    const Integer monthDays = daysOfMonthFrom(firstDay);
    if (lunar.Day < 1 || lunar.Day > monthDays)
        return refuse(LunarDayProblem::DayOutside, leapMonth, monthDays);
    TCnLunarDay result = refuse(LunarDayProblem::NoDate, leapMonth, monthDays);
    Integer year = 0, month = 0, day = 0;
    if (!dateOfDayNumber(firstDay + lunar.Day - 1, year, month, day))
        return result;
    if (year < kFirstLunarYear || year > kLastLunarYear) {
        result.Problem = LunarDayProblem::DayOutsideRange;
        return result;
    }
    // The inverse holds by construction; a date that converts otherwise is
    // refused rather than given.
    TCnLunarDate back;
    if (!ConvertToLunar(year, month, day, back.Year, back.Month, back.Day, back.IsLeap) || back != lunar)
        return result;
    result.Problem = LunarDayProblem::None;
    result.Year = year;
    result.Month = month;
    result.Day = day;
    return result;
}

} // namespace

TCnLunarDay LunarDateToDay(Integer LunarYear, Integer LunarMonth, Integer LunarDay, bool IsLeapMonth)
{
    if (LunarYear < kFirstLunarYear || LunarYear > kLastLunarYear)
        return refuse(LunarDayProblem::YearOutsideRange);
    const Integer leapMonth = LeapMonthOfYear(LunarYear);
    if (LunarMonth < 1 || LunarMonth > kMonthsOfAYear)
        return refuse(LunarDayProblem::MonthOutside, leapMonth);
    const TCnLunarDate lunar {LunarYear, LunarMonth, LunarDay, IsLeapMonth};
    const Integer wanted = IsLeapMonth ? -LunarMonth : LunarMonth;
    // Where the count changed, two lunations of a year can carry one label:
    // the first that has the day gives it.
    TCnLunarDay first
        = refuse(IsLeapMonth ? LunarDayProblem::NoSuchLeapMonth : LunarDayProblem::NoSuchMonth, leapMonth);
    bool found = false;
    const Integer nextYear = firstLunationOfYear(LunarYear + 1);
    for (Integer n = firstLunationOfYear(LunarYear); n < nextYear; ++n) {
        if (lunarMonthOfLunation(LunarYear, n).number != wanted)
            continue;
        const TCnLunarDay day = dayInLunation(n, lunar, leapMonth);
        if (day.Problem == LunarDayProblem::None)
            return day;
        if (!found)
            first = day;
        found = true;
    }
    return first;
}

bool ConvertFromLunar(Integer LunarYear, Integer LunarMonth, Integer LunarDay, bool IsLeapMonth,
    Integer& Year, Integer& Month, Integer& Day)
{
    const TCnLunarDay day = LunarDateToDay(LunarYear, LunarMonth, LunarDay, IsLeapMonth);
    if (day.Problem != LunarDayProblem::None)
        return false;
    Year = day.Year;
    Month = day.Month;
    Day = day.Day;
    return true;
}

TCnLunarDay FromLunar(const TCnLunarDate& Lunar)
{
    TCnLunarDay day = LunarDateToDay(Lunar.Year, Lunar.Month, Lunar.Day, Lunar.IsLeap);
    if (day.Problem == LunarDayProblem::None && !TryEncodeDate(day.Year, day.Month, day.Day, day.Value)) {
        day.Problem = LunarDayProblem::NoDateValue;
        day.Value = 0;
    }
    return day;
}

std::string LunarDayProblemText(const TCnLunarDate& Lunar, const TCnLunarDay& Day)
{
    const std::string year = std::to_string(Lunar.Year);
    const std::string month = std::to_string(Lunar.Month);
    const std::string monthName = (Lunar.IsLeap ? "leap month " : "month ") + month;
    switch (Day.Problem) {
    case LunarDayProblem::None:
        return {};
    case LunarDayProblem::YearOutsideRange:
        return "lunar year " + year + " is outside " + std::to_string(kFirstLunarYear) + ".."
            + std::to_string(kLastLunarYear);
    case LunarDayProblem::MonthOutside:
        return "month " + month + " is outside 1..12";
    case LunarDayProblem::NoSuchLeapMonth:
        return "lunar year " + year + " has no leap month " + month
            + (Day.LeapMonth > 0 ? "; its leap month is " + std::to_string(Day.LeapMonth)
                                 : "; it has no leap month");
    case LunarDayProblem::NoSuchMonth:
        return "lunar year " + year + " has no month " + month + ": the count of months changed after it";
    case LunarDayProblem::DayOutside:
        return "day " + std::to_string(Lunar.Day) + " is outside 1.." + std::to_string(Day.MonthDays) + ": "
            + monthName + " of " + year + " has " + std::to_string(Day.MonthDays) + " days";
    case LunarDayProblem::DayOutsideRange:
        return "the day falls outside the years " + std::to_string(kFirstLunarYear) + ".."
            + std::to_string(kLastLunarYear) + " of the conversion";
    case LunarDayProblem::NoDate:
        return "the day falls where the count of days before Christ skips one, on no date";
    case LunarDayProblem::NoDateValue:
        return "the day falls on " + std::to_string(Day.Year) + "-" + std::to_string(Day.Month) + "-"
            + std::to_string(Day.Day) + " (Julian), which the calendar's dates (years 1..9999) do not have";
    }
    return {};
}

} // namespace CnCalendar
