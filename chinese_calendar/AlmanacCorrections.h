// Where the almanacs of the time differ from the unit's formula and tables:
// months that the calendar in use began a day earlier or later than the
// mean-lunation formula's new moon, and the leap months of 1648-1661, which
// the table of leap-month digits places by the rules of the calendar in
// force before 1645. One row a span, each with its reason. Internal to the
// lunar conversion; the tests read the rows to hold the conversion against
// the formula.
#pragma once

#include "CnCalendar.h"

#include <compare>
#include <string_view>

namespace CnCalendar {

struct CorrectionDate
{
    Integer year;
    Integer month;
    Integer day;
    friend auto operator<=>(const CorrectionDate&, const CorrectionDate&) = default;
};

// On the days first..last (dates of the historical calendar) the day of the
// lunar month is the formula's plus delta: each span is one lunar month as
// the almanac has it, from its first day (+1: the formula begins it a day
// late) or from the last day of the month before (-1: a day early), to the
// day before the next new moon. A day that leaves 1..30 wraps into the
// neighbouring month (30 + 1 is 1, 1 - 1 is 30), so the month's label follows.
struct DayCorrection
{
    CorrectionDate first;
    CorrectionDate last;
    Integer delta;
    std::string_view reason;
};

// Before 1929 the almanacs kept Beijing's local mean time, UTC+7:45:40: a new
// moon in the first quarter hour after midnight in UTC+8 fell late on the day
// before there, and the month began on that day. The moments below are the
// true new moon's (Meeus's series with ΔT, tools/almanac-dump/new-moons.mjs)
// and the formula's, in UTC+8; both almanac libraries of the tests
// (lunar-javascript and date-chinese) begin these months on the first day.
inline constexpr DayCorrection kDayCorrections[] = {
    {{1616, 5, 15}, {1616, 6, 13}, +1,
        "new moon 00:07 UTC+8 (formula 00:07), 23:53 the day before in Beijing mean time"},
    {{1622, 7, 8}, {1622, 8, 6}, +1,
        "new moon 00:03 UTC+8 (formula 00:04), 23:49 the day before in Beijing mean time"},
    {{1649, 5, 11}, {1649, 6, 9}, +1,
        "new moon 00:04 UTC+8 (formula 00:02), 23:50 the day before in Beijing mean time"},
    {{1662, 2, 18}, {1662, 3, 19}, +1,
        "new moon 00:09 UTC+8 (formula 00:08), 23:54 the day before in Beijing mean time; the new year 1662"},
    {{1685, 2, 3}, {1685, 3, 4}, +1,
        "new moon 00:06 UTC+8 (formula 00:08), 23:52 the day before in Beijing mean time; the new year 1685"},
    {{1687, 3, 13}, {1687, 4, 11}, +1,
        "new moon 00:14 UTC+8 (formula 00:16, two minutes late), 23:59:49 the day before in Beijing mean "
        "time"},
    {{1694, 6, 22}, {1694, 7, 21}, +1,
        "new moon 00:05 UTC+8 (formula 00:05), 23:51 the day before in Beijing mean time"},
    {{1720, 7, 5}, {1720, 8, 3}, +1,
        "new moon 00:03 UTC+8 (formula 00:02), 23:49 the day before in Beijing mean time"},
    {{1759, 3, 28}, {1759, 4, 26}, +1,
        "new moon 00:12 UTC+8 (formula 00:14, two minutes late), 23:58 the day before in Beijing mean time"},
    {{1763, 9, 7}, {1763, 10, 6}, +1,
        "new moon 00:00:04 UTC+8 (formula 00:00:43), 23:46 the day before in Beijing mean time"},
    {{1768, 3, 18}, {1768, 4, 16}, +1,
        "new moon 23:59:54 UTC+8, before midnight; the formula's 00:00:35 is past it"},
    {{1778, 3, 28}, {1778, 4, 26}, +1,
        "new moon 00:06 UTC+8 (formula 00:11), 23:52 the day before in Beijing mean time"},
    {{1779, 7, 13}, {1779, 8, 11}, +1,
        "new moon 00:01 UTC+8 (formula 00:01), 23:47 the day before in Beijing mean time"},
    {{1787, 12, 9}, {1788, 1, 7}, +1,
        "new moon 00:05 UTC+8 (formula 00:08), 23:51 the day before in Beijing mean time"},
    {{1789, 7, 22}, {1789, 8, 20}, +1,
        "new moon 00:08 UTC+8 (formula 00:07), 23:53 the day before in Beijing mean time"},
    {{1796, 6, 5}, {1796, 7, 4}, +1,
        "new moon 00:03 UTC+8 (formula 00:03), 23:49 the day before in Beijing mean time"},
    {{1804, 8, 5}, {1804, 9, 3}, +1,
        "new moon 00:05 UTC+8 (formula 00:08), 23:51 the day before in Beijing mean time"},
    {{1831, 4, 12}, {1831, 5, 11}, +1,
        "new moon 00:01 UTC+8 (formula 00:01), 23:47 the day before in Beijing mean time"},
    {{1863, 1, 19}, {1863, 2, 17}, +1,
        "new moon 00:02 UTC+8 (formula 00:02), 23:48 the day before in Beijing mean time"},
    {{1896, 2, 13}, {1896, 3, 13}, +1,
        "new moon 00:13 UTC+8 (formula 00:14), 23:58 the day before in Beijing mean time; the new year 1896"},
    {{1914, 11, 17}, {1914, 12, 16}, +1, "new moon 00:02 UTC+8, 23:47 the day before in Beijing mean time"},
    {{1916, 2, 3}, {1916, 3, 3}, +1,
        "new moon 00:05 UTC+8, 23:51 the day before in Beijing mean time; the new year 1916"},
    {{1920, 11, 10}, {1920, 12, 9}, +1, "new moon 00:05 UTC+8, 23:50 the day before in Beijing mean time"},
    {{1924, 3, 5}, {1924, 4, 3}, +1, "new moon 23:57 UTC+8; the formula's is past midnight"},
    {{2018, 11, 7}, {2018, 12, 6}, -1,
        "new moon 00:02 UTC+8 on 8 November; the formula's is before midnight"},
};

// From 1645 the official calendar of the Qing, the Shixian calendar (时宪历),
// placed the leap month by the true sun: the leap month is the first month
// without a principal term. The table of leap-month digits continues the
// rules of the calendar before it (大统历) through 1661. Both almanac
// libraries have leap 4 in 1648, none in 1650, leap 6 in 1653 and leap 3 in
// 1659; in 1651 and 1661 lunar-javascript, which follows the almanacs of the
// time, has leap 2 and leap 7, and date-chinese, which applies the modern
// rules throughout, leap 1 and leap 8: the rows follow the almanacs. The
// count of leap months is the same before 1648 and after 1661, so no other
// year moves.
struct LeapMonthCorrection
{
    Integer year;
    Integer tableDigit; // the digit of LeapMonthDigits, as published
    Integer leapMonth; // the almanac's
    std::string_view reason;
};
inline constexpr LeapMonthCorrection kLeapMonthCorrections[] = {
    {1648, 3, 4, "Shixian calendar: leap month after month 4"},
    {1650, 11, 0, "Shixian calendar: no leap month; 1651 opens a month earlier"},
    {1651, 0, 2, "Shixian calendar: leap month after month 2, as the almanac of the time (date-chinese: 1)"},
    {1653, 7, 6, "Shixian calendar: leap month after month 6"},
    {1659, 1, 3, "Shixian calendar: leap month after month 3"},
    {1661, 10, 7, "Shixian calendar: leap month after month 7, as the almanac of the time (date-chinese: 8)"},
};

// The day of the lunar month with the rows of kDayCorrections applied.
Integer applyDayCorrections(Integer year, Integer month, Integer day, Integer lunarDay);

} // namespace CnCalendar
