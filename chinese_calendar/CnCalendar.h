// The Chinese calendar computations: day arithmetic of the Julian and
// Gregorian calendars, the 24 solar terms, the sexagenary cycle with the
// Chinese names of days, months and years, and the lunar date.
//
// Dates are three integers in the historical calendar: Julian up to
// 4 October 1582, Gregorian from 15 October 1582; negative years count the
// years before Christ (-1 is 1 BC). Nothing here throws: input out of range
// gives 0, -1, false or the empty string. Pure functions, callable from any
// thread: GanZhiNames is built during static initialisation, before main, and
// the other tables that are not constants are built once, thread-safely, on
// first use; all are only read afterwards. Strings are UTF-8.
#pragma once

#include "platform/TDate.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace CnCalendar {

using Integer = int32_t;
using Extended = long double;

// ---- Ranges ---------------------------------------------------------------

// The years a date value decodes to, kFirstDateYear..kLastDateYear, are the
// date type's (platform/TDate.h): the years the month calendar can show.
// The years of the lunar conversion and of its table of leap months. Year 0
// counts as a year of its own there, as the tables have a digit for it.
constexpr Integer kFirstLunarYear = -849;
constexpr Integer kLastLunarYear = 2800;

// The years whose solar-term moments are true to the minute: they come from
// an ephemeris table. Elsewhere a closed formula gives them, some twenty
// minutes off near these years and, with the unknown slowing of the Earth's
// turn, less and less surely the further away.
constexpr Integer kFirstPreciseTermYear = 1800;
constexpr Integer kLastPreciseTermYear = 2200;

// ---- Day arithmetic -------------------------------------------------------

// The reform: the Julian 4 October 1582 was followed by the Gregorian
// 15 October 1582.
constexpr Integer kReformYear = 1582;
constexpr Integer kReformMonth = 10;
constexpr Integer kLastJulianDay = 4;
constexpr Integer kFirstGregorianDay = 15;

// Days of the year before the first of each month; row 1 for leap years.
extern const uint16_t MonthStartDays[2][12];
// One-character names of the week days, Sunday first.
extern const std::array<std::string_view, 7> WeekDayNames;

// The kinds of CalendarKind: the numbers are its results.
enum : Integer {
    ckReformGap = 0, // 5..14 October 1582, dropped by the reform
    ckJulian = 1,
    ckGregorian = 2,
};
Integer CalendarKind(Integer Year, Integer Month, Integer Day);
// A date of the ten days the reform dropped: no calendar has them.
bool IsReformGap(Integer Year, Integer Month, Integer Day);
bool YearIsLeap(Integer Year);
// 0 for a month outside 1..12; October 1582 has 31 days.
Integer DaysInMonth(Integer Year, Integer Month);
bool DateIsValid(Integer Year, Integer Month, Integer Day);
// No check of Month or Day: callers pass a month within 1..12.
Integer DayOfYear(Integer Year, Integer Month, Integer Day);
Extended DayOfYearAt(Integer Year, Integer Month, Integer Day, Integer Hour);
Integer PlainDayCount(Integer Year, Integer Month, Integer Day);
Integer LeapDayCount(Integer Year, Integer Month, Integer Day);
// Continuous count: 1 January of year 1 is day 1.
Integer ElapsedDays(Integer Year, Integer Month, Integer Day);
// 15 October 1582 is 577736, 1 January 2000 is 730120; 0 for a gap date.
Integer GetDayNumber(Integer Year, Integer Month, Integer Day);
// 0 = Sunday .. 6 = Saturday, of a date of the historical calendar.
Integer WeekDayOf(Integer Year, Integer Month, Integer Day);
// As above for the numbers a date value decodes to; -1 for a value that does
// not decode.
Integer WeekDayOf(TDate Date);
std::string WeekDayName(Integer Index);
// "星期日" .. "星期六", as a day in full and the calendar's column headers
// name the week days; empty outside 0..6.
std::string FullWeekDayName(Integer Index);

// ---- Solar terms ----------------------------------------------------------

// Name index 0 is 立春, 23 is 大寒.
extern const std::array<std::string_view, 24> JieQiNames;

// The 24 solar terms, in the order of the calendar year from 小寒, the first
// term of January. The Integer entry points keep the numberings their callers
// know and convert once: SolarTermDate takes the term index (the enum's value,
// 0..23), SolarTermMoment the term number (one more, 1..24), and JieQiNames,
// SolarTermOfDate and the day details the name index (0 = 立春, two terms on).
enum class SolarTerm : Integer {
    XiaoHan, // 小寒
    DaHan, // 大寒
    LiChun, // 立春
    YuShui, // 雨水
    JingZhe, // 惊蛰
    ChunFen, // 春分
    QingMing, // 清明
    GuYu, // 谷雨
    LiXia, // 立夏
    XiaoMan, // 小满
    MangZhong, // 芒种
    XiaZhi, // 夏至
    XiaoShu, // 小暑
    DaShu, // 大暑
    LiQiu, // 立秋
    ChuShu, // 处暑
    BaiLu, // 白露
    QiuFen, // 秋分
    HanLu, // 寒露
    ShuangJiang, // 霜降
    LiDong, // 立冬
    XiaoXue, // 小雪
    DaXue, // 大雪
    DongZhi, // 冬至
};
constexpr Integer kSolarTermCount = 24;

constexpr Integer TermIndexOf(SolarTerm Term)
{
    return static_cast<Integer>(Term);
}
constexpr Integer TermNumberOf(SolarTerm Term)
{
    return TermIndexOf(Term) + 1;
}
constexpr Integer NameIndexOf(SolarTerm Term)
{
    return (TermIndexOf(Term) + kSolarTermCount - 2) % kSolarTermCount;
}
// For a name index 0..23.
constexpr SolarTerm SolarTermOfNameIndex(Integer NameIndex)
{
    return static_cast<SolarTerm>((NameIndex + 2) % kSolarTermCount);
}

// The two Integer numberings converted through the enum; both take and give 0..23.
constexpr Integer JieQiNameIndexOfTerm(Integer TermIndex)
{
    return NameIndexOf(static_cast<SolarTerm>(TermIndex));
}
constexpr Integer TermIndexOfJieQiName(Integer NameIndex)
{
    return TermIndexOf(SolarTermOfNameIndex(NameIndex));
}
static_assert(NameIndexOf(SolarTerm::LiChun) == 0 && NameIndexOf(SolarTerm::DaHan) == 23);

// Moment of a term (number 1 = 小寒 .. 24 = 冬至) as a day of the year with
// the time of day (UTC+8) as its fraction: the ephemeris moment for the years
// kFirstPreciseTermYear..kLastPreciseTermYear, the closed formula's
// elsewhere. 1582 is counted in Julian days throughout.
Extended SolarTermMoment(Integer Year, Integer Term);
// Term index 0 = 小寒 .. 23 = 冬至; false with four zeros outside 0..23.
// Month and Day are those of the whole day on which the moment falls: a
// moment before the start of Year (小寒 in the Julian years after about 650)
// gives a date in December of the year before, one after its end a date in
// January of the year after. In 1582 the date is the one in force on the
// day of the moment: Gregorian from 15 October. Hour and minute never carry
// into the next day.
bool SolarTermDate(
    Integer Year, Integer TermIndex, Integer& Month, Integer& Day, Integer& Hour, Integer& Minute);
// Name index of the term that falls on the date, or -1: the term whose
// SolarTermDate is that day, whether it is a term of Year or, across the
// turn of the year, of the year before or after.
Integer SolarTermOfDate(Integer Year, Integer Month, Integer Day);
// Name of the term on that day, or empty.
std::string GetJieQi(TDate TheDate);

// ---- Sexagenary cycle and Chinese names ----------------------------------

// Cycle indices 0..59 (0 is 甲子; stem = index mod 10, branch = index mod 12).
struct TCnGanZhiDate
{
    Integer Year = 0;
    Integer Month = 0;
    Integer Day = 0;
    friend bool operator==(const TCnGanZhiDate&, const TCnGanZhiDate&) = default;
};

extern const std::array<std::string_view, 10> StemNames;
extern const std::array<std::string_view, 12> BranchNames;
extern const std::array<std::string_view, 12> ShengXiaoNames;
// Entry i is StemNames[i mod 10] + BranchNames[i mod 12].
extern const std::array<std::string, 60> GanZhiNames;
// "日", then the numerals one to ten.
extern const std::array<std::string_view, 11> NumeralNames;

std::string GanZhiName(Integer Index);
std::string ShengXiaoName(Integer Index);
Integer GanZhiIndex(Integer Stem, Integer Branch);
bool SplitGanZhi(Integer Index, Integer& Stem, Integer& Branch);
Integer YearGanZhiByNumber(Integer Year);
Integer YearGanZhi(Integer Year, Integer Month, Integer Day);
bool SolarMonthOf(Integer& Year, Integer& Month, Integer Day, Integer Hour);
Integer MonthGanZhiAt(Integer Year, Integer Month, Integer Day, Integer Hour);
Integer MonthGanZhi(Integer Year, Integer Month, Integer Day);
Integer DayGanZhi(Integer Year, Integer Month, Integer Day);
// -1 in all three fields for a value that does not decode.
TCnGanZhiDate GetGanZhi(TDate TheDate);
std::string FormatLunarDay(Integer Day);
std::string FormatLunarMonth(Integer Month, bool isLeap);
std::string FormatLunarYear(Integer Year);

// ---- Lunar date -----------------------------------------------------------

// Day 0 means that no lunar date could be given.
struct TCnLunarDate
{
    Integer Year = 0;
    Integer Month = 0;
    Integer Day = 0;
    bool IsLeap = false;
    friend bool operator==(const TCnLunarDate&, const TCnLunarDate&) = default;
};

// One hexadecimal digit a year from -849 to 2800: the regular month after
// which the year's leap month comes, or 0; the table as published. LeapMonthOfYear and CountLeapMonths read
// it with the almanac's leap months of 1648-1661 in place of six digits (AlmanacCorrections.h).
extern const std::string_view LeapMonthDigits;

// Running count of leap months from -849 through Year.
Integer CountLeapMonths(Integer Year);
// The regular month after which the year's leap month comes, 0 for none: the
// digit of LeapMonthDigits, or the almanac's in 1648-1661; -1 outside
// -849..2800.
Integer LeapMonthOfYear(Integer Year);
// 1..30, or -1 when no new moon lies on the date or within 29 days before it.
// Counted from the formula's new moons, moved by a day where the almanac in
// use began the month a day earlier or later (AlmanacCorrections.h).
Integer DayOfLunarMonth(Integer Year, Integer Month, Integer Day);
// 1..12, negated for a leap month.
Integer LunarMonthNumber(Integer Year, Integer Month, Integer Day);
// False, writing nothing, for a year outside -849..2800.
bool ConvertToLunar(Integer Year, Integer Month, Integer Day, Integer& LunarYear, Integer& LunarMonth,
    Integer& LunarDay, bool& IsLeapMonth);
// The lunar date of a date value's day; Day 0 outside the range.
TCnLunarDate ToLunar(TDate TheDate);

// ---- From a lunar date to its day ----------------------------------------

// Why a lunar date has no day; None when it has one.
enum class LunarDayProblem : Integer {
    None,
    YearOutsideRange, // the lunar year is outside -849..2800
    MonthOutside, // the month is outside 1..12
    NoSuchLeapMonth, // the year has no leap month of that number (LeapMonth says which it has)
    NoSuchMonth, // the year lacks that month: month 12 of the years 8 and 237, where the count changed
    DayOutside, // the day is outside 1..MonthDays
    DayOutsideRange, // the day falls outside the years -849..2800 of the conversion
    NoDate, // the day count of the years before Christ skips the day at a turn of the year
    NoDateValue, // FromLunar only: the day has no date value (a year before 1, or 29 February of a Julian
                 // year that the proleptic Gregorian numbers lack)
};

// The day of a lunar date. The date is one of the historical calendar
// (Julian up to 4 October 1582), as ConvertToLunar takes it; Value is the
// date value with the same numbers, as ToLunar reads one, from FromLunar only.
struct TCnLunarDay
{
    LunarDayProblem Problem = LunarDayProblem::None;
    Integer Year = 0;
    Integer Month = 0;
    Integer Day = 0;
    TDate Value = 0;
    // What is known of the lunar month and year, for the reason: the year's
    // leap month (0: none; -1: the year is outside the range) and the days of
    // the month when it exists (29 or 30; else 0).
    Integer LeapMonth = -1;
    Integer MonthDays = 0;
};

// The inverse of ConvertToLunar over the lunar years -849..2800: the date
// whose lunar date is LunarYear, LunarMonth (1..12), LunarDay, IsLeapMonth.
// A lunar date that does not exist is refused with its problem, never moved
// to a neighbouring day. Where two lunations carry one label (the years -722,
// -256, -255, 23 and 240, where the count changed), the first is given; where
// two dates share a day number (31 December and 1 January at some turns of
// the years before Christ), the earlier one that is not of year 0.
TCnLunarDay LunarDateToDay(Integer LunarYear, Integer LunarMonth, Integer LunarDay, bool IsLeapMonth);
// As LunarDateToDay, in the form of ConvertToLunar: false, writing nothing,
// for a lunar date that does not exist.
bool ConvertFromLunar(Integer LunarYear, Integer LunarMonth, Integer LunarDay, bool IsLeapMonth,
    Integer& Year, Integer& Month, Integer& Day);
// The inverse of ToLunar: the date value whose day has the lunar date, with
// the problem NoDateValue where its date has no date value.
TCnLunarDay FromLunar(const TCnLunarDate& Lunar);
// Why the lunar date has no day, in a short English sentence without a full
// stop ("1896 has no leap month 3; its leap month is 5"); empty for None.
std::string LunarDayProblemText(const TCnLunarDate& Lunar, const TCnLunarDay& Day);

} // namespace CnCalendar
