// Day arithmetic of the historical calendar: Julian up to 4 October 1582,
// Gregorian from 15 October 1582, nothing in between.
#include "CnCalendar.h"

namespace CnCalendar {

const uint16_t MonthStartDays[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

const std::array<std::string_view, 7> WeekDayNames = {"日", "一", "二", "三", "四", "五", "六"};

// Decided by comparisons alone, so an out-of-range month or day still gets a kind.
Integer CalendarKind(Integer Year, Integer Month, Integer Day)
{
    if (Year > kReformYear)
        return ckGregorian;
    if (Year < kReformYear)
        return ckJulian;
    if (Month < kReformMonth)
        return ckJulian;
    if (Month == kReformMonth) {
        if (Day <= kLastJulianDay)
            return ckJulian;
        if (Day < kFirstGregorianDay)
            return ckReformGap;
    }
    return ckGregorian;
}

bool IsReformGap(Integer Year, Integer Month, Integer Day)
{
    return CalendarKind(Year, Month, Day) == ckReformGap;
}

// Before Christ the Julian rule is shifted by one, as 1 BC directly precedes
// AD 1: 1 BC, 5 BC, 9 BC ... are leap years.
bool YearIsLeap(Integer Year)
{
    if (CalendarKind(Year, 1, 1) == ckGregorian)
        return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
    if (Year >= 0)
        return Year % 4 == 0;
    return (Year - 3) % 4 == 0;
}

Integer DaysInMonth(Integer Year, Integer Month)
{
    switch (Month) {
    case 2:
        return YearIsLeap(Year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    default:
        return 0;
    }
}

bool DateIsValid(Integer Year, Integer Month, Integer Day)
{
    return Year != 0 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month)
        && !IsReformGap(Year, Month, Day);
}

// The day is added unchecked (day 0 is the last day of the year before); a
// month outside 1..12 adds no month days rather than reading past the table.
Integer DayOfYear(Integer Year, Integer Month, Integer Day)
{
    if (Month < 1 || Month > 12)
        return Day;
    return MonthStartDays[YearIsLeap(Year) ? 1 : 0][Month - 1] + Day;
}

Extended DayOfYearAt(Integer Year, Integer Month, Integer Day, Integer Hour)
{
    return static_cast<Extended>(DayOfYear(Year, Month, Day)) + static_cast<Extended>(Hour) / 24;
}

// Days of whole years and months as if no year had a leap day; year 0 and
// the years before Christ count down from 31 December 1 BC.
Integer PlainDayCount(Integer Year, Integer Month, Integer Day)
{
    Integer count = Year > 0 ? (Year - 1) * 365 : Year * 365;
    for (Integer m = 1; m < Month; ++m)
        count += DaysInMonth(Year, m);
    return count + Day;
}

// The leap days PlainDayCount leaves out: Julian ones, less the ten days of
// the reform and the Gregorian century days dropped since.
Integer LeapDayCount(Integer Year, Integer Month, Integer Day)
{
    if (Year < 0)
        return -((3 - Year) / 4);
    Integer dropped = 0;
    if (CalendarKind(Year, Month, Day) == ckGregorian) {
        dropped = 10;
        if (Year > 1700)
            dropped += ((Year - 1701) / 100 + 1) - ((Year - 1601) / 400);
    }
    return (Year - 1) / 4 - dropped;
}

Integer ElapsedDays(Integer Year, Integer Month, Integer Day)
{
    return PlainDayCount(Year, Month, Day) + LeapDayCount(Year, Month, Day);
}

// Applied as written for years 0 and below too (truncating division, no
// skipped year 0): the lunar tables were built on exactly these values.
Integer GetDayNumber(Integer Year, Integer Month, Integer Day)
{
    const Integer e = Year - 1;
    switch (CalendarKind(Year, Month, Day)) {
    case ckGregorian:
        return DayOfYear(Year, Month, Day) + 365 * e + e / 4 - e / 100 + e / 400;
    case ckJulian:
        return DayOfYear(Year, Month, Day) + 365 * e + e / 4 - 2;
    default:
        return 0;
    }
}

// Day 2 of the count, 2 January of year 1, was a Sunday.
Integer WeekDayOf(Integer Year, Integer Month, Integer Day)
{
    Integer n = (ElapsedDays(Year, Month, Day) - 2) % 7;
    if (n < 0)
        n += 7;
    return n;
}

// The decoded numbers are taken as they are, so a date value before the
// reform is read as the Julian date with the same numbers.
Integer WeekDayOf(TDate Date)
{
    Integer year = 0, month = 0, day = 0;
    if (!DecodeDate(Date, year, month, day))
        return -1;
    return WeekDayOf(year, month, day);
}

std::string WeekDayName(Integer Index)
{
    if (Index < 0 || Index > 6)
        return {};
    return std::string(WeekDayNames[static_cast<size_t>(Index)]);
}

std::string FullWeekDayName(Integer Index)
{
    const std::string name = WeekDayName(Index);
    return name.empty() ? name : "星期" + name;
}

} // namespace CnCalendar
