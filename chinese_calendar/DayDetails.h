// Everything the calendar knows about one day, gathered from the CnCalendar
// functions and rendered as lines of text, so that every view that shows a
// day in full (the calendar's tooltip, the description screen readers read
// of its cells, cncal) shows the same words.
//
// Dates are the CnCalendar triples of the historical calendar (Julian up to
// 4 October 1582, Gregorian from the 15th), of the years 1 to 9999: the range
// of a date value. Plain C++, no Qt; pure functions; strings are UTF-8.
#pragma once

#include "CnCalendar.h"

#include <optional>
#include <string>
#include <vector>

namespace CnCalendar {

// A solar term with its moment (UTC+8) as SolarTermDate gives it.
struct TCnTermMoment
{
    Integer NameIndex = -1; // into JieQiNames
    Integer Month = 0;
    Integer Day = 0;
    Integer Hour = 0;
    Integer Minute = 0;
    // True to the minute: a year of kFirstPreciseTermYear..kLastPreciseTermYear.
    // Elsewhere only the hour is shown, as an approximate one.
    bool Precise = false;
    friend bool operator==(const TCnTermMoment&, const TCnTermMoment&) = default;
};

struct TCnDayDetails
{
    Integer Year = 0;
    Integer Month = 0;
    Integer Day = 0;
    Integer WeekDay = 0; // 0 = Sunday .. 6 = Saturday
    // Lunar.Day 0: no lunar date for this day (years after 2800).
    TCnLunarDate Lunar;
    // Cycle index of the lunar year, which begins on 春节; -1 without a
    // lunar date. Not GanZhi.Year, which begins on the day of 立春.
    Integer LunarYearGanZhi = -1;
    // Year, month and day in the cycle of 60, as GetGanZhi gives them.
    TCnGanZhiDate GanZhi;
    std::optional<TCnTermMoment> Term;
    std::string Festival; // empty: none
};

// The festival of a day, or the empty string: 春节, 元宵, 端午, 七夕, 中元,
// 中秋, 重阳 and 腊八 on their lunar days, never in a leap month; 除夕 on the
// day before 春节, whatever its month; 清明节 on the day of the term 清明.
// NextDay is the lunar date of the following day; TermNameIndex the name
// index of the day's term, or -1.
std::string FestivalOf(const TCnLunarDate& Lunar, const TCnLunarDate& NextDay, Integer TermNameIndex);

// The facts of a date triple; nothing for an invalid date, a date of the
// reform gap or a year outside 1..9999.
std::optional<TCnDayDetails> DayDetailsOf(Integer Year, Integer Month, Integer Day);
// The facts of a date value's day, read as the calendar reads it: the
// decoded numbers taken as a historical date. The time of day is ignored.
std::optional<TCnDayDetails> DayDetailsOf(TDate TheDate);

// The lines that show a day in full, in this order:
//   2026年12月17日 星期四
//   农历十一月初九, 丙午年 (马)      or   无农历日期
//   丙午年 庚子月 乙丑日
//   冬至 12月22日 04:50              when a term falls on the day, or
//   冬至 12月21日 约17时             outside the years of true minutes
//   春节                             when the day is a festival
std::vector<std::string> DayDetailLines(const TCnDayDetails& Details);
// The lines of a date value's day; none where DayDetailsOf gives nothing.
std::vector<std::string> DayDetailLines(TDate TheDate);

// A day in one short phrase, as a screen reader speaks a calendar's cell:
//   17日 农历十一月初九                    the lunar date always, not the label
//   22日 农历十一月十四 冬至                a term, then a festival, if any
//   11月30日 农历十月廿二                   WithMonth: a day of another month
//   3日                                    without a lunar date
std::string DayName(const TCnDayDetails& Details, bool WithMonth);

} // namespace CnCalendar
