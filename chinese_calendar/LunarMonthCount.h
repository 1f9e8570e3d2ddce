// The count behind the lunar months: the lunations since the reference new
// moon, and the lunation that opens each lunar year. Internal to the lunar
// conversion; the tests use it to hold the labels against the leap-month
// table.
#pragma once

#include "CnCalendar.h"

namespace CnCalendar {

// The offset the month count adds in the year: it changes where the calendar
// in use changed the month that opens the year.
Integer monthCountOffset(Integer Year);

// The number of the lunation, counted from the new moon of 21 January -849,
// that opens the lunar year Year (its month 1). Lunar year Year holds the
// lunations from this one to the one before that of Year + 1: twelve, and one
// more for a year with a leap month. Where monthCountOffset changes from Year
// to Year + 1 the year holds as many more or fewer (see LunarConversion.cpp).
Integer firstLunationOfYear(Integer Year);

// The lunation number of the lunar month in which the date lies, given the
// date's lunar day (1..30).
Integer lunationOfDate(Integer Year, Integer Month, Integer Day, Integer LunarDay);

// The lunar year in which a lunation lies, and the lunation's label in it.
struct MonthLabel
{
    Integer year = 0;
    Integer number = 0; // 1..12, negated for a leap month; 0: none
};

// The label of lunation n, as ConvertToLunar gives it to the lunation's days;
// civilYear is where the search for its lunar year starts.
MonthLabel lunarMonthOfLunation(Integer civilYear, Integer n);

// A day number within a day or two of the first day of lunation n: the
// reference day moved by n mean months.
Integer approximateFirstDayOfLunation(Integer n);

} // namespace CnCalendar
