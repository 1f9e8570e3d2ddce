// The places of a date in the sexagenary cycle: the year changes on the day
// of 立春, the month at each month-opening solar term, the day every day.
#include "CnCalendar.h"

#include <cmath>

namespace CnCalendar {

namespace {

// Term numbers of SolarTermMoment. 立春 opens solar month 1 and the solar
// year, 小寒 solar month 12; every second term number after 立春 opens the
// next solar month.
constexpr Integer kXiaoHan = TermNumberOf(SolarTerm::XiaoHan);
constexpr Integer kLiChun = TermNumberOf(SolarTerm::LiChun);

// Stem of the first solar month (寅月), by the year's stem mod 5.
constexpr Integer kFirstMonthStem[5] = {2, 4, 6, 8, 0};

Integer nonNegativeMod(Integer value, Integer divisor)
{
    const Integer r = value % divisor;
    return r < 0 ? r + divisor : r;
}

// The day of the year as the term moments count it: DayOfYear, except after
// the reform of 1582, where the moments still count Julian days and a
// Gregorian date lies ten days earlier in that count.
Integer termCountDayOfYear(Integer Year, Integer Month, Integer Day)
{
    return GetDayNumber(Year, Month, Day) - GetDayNumber(Year, 1, 0);
}

} // namespace

Integer GanZhiIndex(Integer Stem, Integer Branch)
{
    if (Stem < 0 || Stem > 9 || Branch < 0 || Branch > 11)
        return -1;
    for (Integer v = Stem; v < 60; v += 10) {
        if (v % 12 == Branch)
            return v;
    }
    return -1; // a stem and a branch of unlike parity never pair
}

bool SplitGanZhi(Integer Index, Integer& Stem, Integer& Branch)
{
    if (Index < 0 || Index > 59) {
        Stem = Branch = -1;
        return false;
    }
    Stem = Index % 10;
    Branch = Index % 12;
    return true;
}

// AD 4 is 甲子. Before Christ one more is taken off, as there is no year 0;
// year 0 itself is given year 1's index.
Integer YearGanZhiByNumber(Integer Year)
{
    return nonNegativeMod(Year > 0 ? Year - 4 : Year - 3, 60);
}

// The year starts with the whole day on which 立春 falls.
Integer YearGanZhi(Integer Year, Integer Month, Integer Day)
{
    const Extended liChunDay = std::floor(SolarTermMoment(Year, kLiChun));
    const Integer year = DayOfYear(Year, Month, Day) < liChunDay ? Year - 1 : Year;
    return YearGanZhiByNumber(year);
}

// Solar month 1 runs from 立春 to 惊蛰, ..., 11 from 大雪 to 小寒 and 12 from
// 小寒 to 立春; the solar year is the one in which its 立春 falls. Before 立春
// the moment is compared with 小寒 of its own calendar year; 小寒 of the year
// before falls at another time of day and would give the wrong month on
// 5..7 January in about one year in three.
bool SolarMonthOf(Integer& Year, Integer& Month, Integer Day, Integer Hour)
{
    if (!DateIsValid(Year, Month, Day))
        return false;
    const Extended x = termCountDayOfYear(Year, Month, Day) + static_cast<Extended>(Hour) / 24;
    if (x >= SolarTermMoment(Year, kLiChun)) {
        for (Integer i = 1; i <= 12; ++i) {
            if (x < SolarTermMoment(Year, kLiChun + 2 * (i - 1))) // the term that opens solar month i
                break;
            Month = i;
        }
    } else {
        Month = x >= SolarTermMoment(Year, kXiaoHan) ? 12 : 11;
        Year = Year - 1;
    }
    return true;
}

// An invalid date keeps its given year and month (the result of SolarMonthOf
// is deliberately not checked).
Integer MonthGanZhiAt(Integer Year, Integer Month, Integer Day, Integer Hour)
{
    Integer year = Year, month = Month;
    SolarMonthOf(year, month, Day, Hour);
    Integer yearStem = 0, yearBranch = 0;
    SplitGanZhi(YearGanZhiByNumber(year), yearStem, yearBranch);
    Integer stem = kFirstMonthStem[yearStem % 5] + (month - 1) % 10;
    if (stem >= 10)
        stem %= 10;
    const Integer branch = (month + 1) % 12; // month 1 is 寅, 11 is 子, 12 is 丑
    return GanZhiIndex(stem, branch);
}

Integer MonthGanZhi(Integer Year, Integer Month, Integer Day)
{
    return MonthGanZhiAt(Year, Month, Day, 0);
}

// 1 January 2000 (elapsed day 730122) is 戊午, index 54.
Integer DayGanZhi(Integer Year, Integer Month, Integer Day)
{
    return nonNegativeMod(ElapsedDays(Year, Month, Day) + 12, 60);
}

TCnGanZhiDate GetGanZhi(TDate TheDate)
{
    Integer year = 0, month = 0, day = 0;
    if (!DecodeDate(TheDate, year, month, day))
        return {-1, -1, -1};
    TCnGanZhiDate result;
    result.Year = YearGanZhi(year, month, day);
    result.Month = MonthGanZhi(year, month, day);
    result.Day = DayGanZhi(year, month, day);
    return result;
}

} // namespace CnCalendar
