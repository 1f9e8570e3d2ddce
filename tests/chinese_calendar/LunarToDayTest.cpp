// From a lunar date to its day: the inverse of ConvertToLunar over the whole
// lunar range, both ways round, and the lunar dates that do not exist.
#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

#include <string>

using namespace CnCalendar;

namespace {

struct Date
{
    Integer y, m, d;
    friend bool operator==(const Date&, const Date&) = default;
};

TCnLunarDate convert(Integer y, Integer m, Integer d)
{
    TCnLunarDate lunar;
    EXPECT_TRUE(ConvertToLunar(y, m, d, lunar.Year, lunar.Month, lunar.Day, lunar.IsLeap));
    return lunar;
}

std::string text(const TCnLunarDate& l)
{
    return std::to_string(l.Year) + '/' + (l.IsLeap ? "L" : "") + std::to_string(l.Month) + '/'
        + std::to_string(l.Day);
}

TEST(LunarDateToDay, KnownDates)
{
    struct Case
    {
        TCnLunarDate lunar;
        Date date;
        const char* why;
    };
    const Case cases[] = {
        {{2024, 1, 1, false}, {2024, 2, 10}, "new year 2024"},
        {{2024, 8, 15, false}, {2024, 9, 17}, "中秋 2024"},
        {{2023, 12, 30, false}, {2024, 2, 9}, "除夕 2023: a lunar year's day in the next Gregorian year"},
        {{2023, 2, 1, true}, {2023, 3, 22}, "a leap month"},
        {{2033, 11, 11, true}, {2034, 1, 1}, "the leap month of the year before, begun in December"},
        {{2262, 1, 9, true}, {2262, 2, 28}, "a leap month after month 1 begun in February"},
        {{1582, 9, 18, false}, {1582, 10, 4}, "last Julian date"},
        {{1582, 9, 19, false}, {1582, 10, 15}, "the next day: the first Gregorian date"},
        {{1896, 1, 1, false}, {1896, 2, 13}, "new year 1896, as the almanac has it"},
        {{1651, 2, 1, true}, {1651, 3, 21}, "the almanac's leap month of 1651"},
        {{2018, 10, 1, false}, {2018, 11, 8}, "the month that the 2018 row begins a day later"},
        {{-849, 1, 11, false}, {-849, 1, 1}, "first date of the range"},
        {{2800, 11, 25, false}, {2800, 12, 31}, "last date of the range"},
        {{0, 11, 19, false}, {1, 1, 1}, "1 January of year 1, not 31 December of year 0 with its day number"},
        {{23, 12, 1, false}, {23, 12, 2}, "the first of the two months 12 of the year 23"},
        {{23, 12, 30, false}, {24, 1, 29}, "day 30 only the second one has"},
    };
    for (const Case& c : cases) {
        const TCnLunarDay day = LunarDateToDay(c.lunar.Year, c.lunar.Month, c.lunar.Day, c.lunar.IsLeap);
        EXPECT_EQ(day.Problem, LunarDayProblem::None) << text(c.lunar) << ": " << c.why;
        EXPECT_EQ((Date {day.Year, day.Month, day.Day}), c.date) << text(c.lunar) << ": " << c.why;
        Integer y = 0, m = 0, d = 0;
        EXPECT_TRUE(ConvertFromLunar(c.lunar.Year, c.lunar.Month, c.lunar.Day, c.lunar.IsLeap, y, m, d));
        EXPECT_EQ((Date {y, m, d}), c.date) << text(c.lunar);
    }
}

// Lunar dates that do not exist: refused with the reason, never moved to a
// neighbouring day; the outputs of ConvertFromLunar stay as they were.
TEST(LunarDateToDay, RefusesDatesThatDoNotExist)
{
    struct Case
    {
        TCnLunarDate lunar;
        LunarDayProblem problem;
        const char* reason;
    };
    using P = LunarDayProblem;
    const Case cases[] = {
        {{2024, 1, 30, false}, P::DayOutside, "day 30 is outside 1..29: month 1 of 2024 has 29 days"},
        {{2023, 2, 30, true}, P::DayOutside, "day 30 is outside 1..29: leap month 2 of 2023 has 29 days"},
        {{2024, 8, 31, false}, P::DayOutside, "day 31 is outside 1..30: month 8 of 2024 has 30 days"},
        {{2024, 8, 0, false}, P::DayOutside, "day 0 is outside 1..30: month 8 of 2024 has 30 days"},
        {{2024, 8, -1, false}, P::DayOutside, "day -1 is outside 1..30: month 8 of 2024 has 30 days"},
        {{2024, 1, 1, true}, P::NoSuchLeapMonth, "lunar year 2024 has no leap month 1; it has no leap month"},
        {{2023, 3, 1, true}, P::NoSuchLeapMonth, "lunar year 2023 has no leap month 3; its leap month is 2"},
        {{1648, 3, 1, true}, P::NoSuchLeapMonth, "lunar year 1648 has no leap month 3; its leap month is 4"},
        {{1650, 11, 1, true}, P::NoSuchLeapMonth,
            "lunar year 1650 has no leap month 11; it has no leap month"},
        {{2024, 13, 1, false}, P::MonthOutside, "month 13 is outside 1..12"},
        {{2024, 0, 1, false}, P::MonthOutside, "month 0 is outside 1..12"},
        {{2801, 1, 1, false}, P::YearOutsideRange, "lunar year 2801 is outside -849..2800"},
        {{-850, 12, 1, false}, P::YearOutsideRange, "lunar year -850 is outside -849..2800"},
        {{-849, 1, 10, false}, P::DayOutsideRange,
            "the day falls outside the years -849..2800 of the conversion"},
        {{2800, 11, 26, false}, P::DayOutsideRange,
            "the day falls outside the years -849..2800 of the conversion"},
        {{2800, 12, 1, false}, P::DayOutsideRange,
            "the day falls outside the years -849..2800 of the conversion"},
        {{8, 12, 1, false}, P::NoSuchMonth,
            "lunar year 8 has no month 12: the count of months changed after it"},
    };
    for (const Case& c : cases) {
        const TCnLunarDay day = LunarDateToDay(c.lunar.Year, c.lunar.Month, c.lunar.Day, c.lunar.IsLeap);
        EXPECT_EQ(day.Problem, c.problem) << text(c.lunar);
        EXPECT_EQ(LunarDayProblemText(c.lunar, day), c.reason) << text(c.lunar);
        EXPECT_EQ(FromLunar(c.lunar).Problem, c.problem) << text(c.lunar);
        Integer y = 7, m = 7, d = 7;
        EXPECT_FALSE(ConvertFromLunar(c.lunar.Year, c.lunar.Month, c.lunar.Day, c.lunar.IsLeap, y, m, d));
        EXPECT_EQ((Date {y, m, d}), (Date {7, 7, 7}));
    }
}

// FromLunar gives the date value, as ToLunar reads one: the date's numbers,
// Julian before the reform. A day whose date has no value is refused.
TEST(FromLunar, GivesTheDateValueOfTheDay)
{
    const TCnLunarDay day = FromLunar({2024, 8, 15, false});
    EXPECT_EQ(day.Problem, LunarDayProblem::None);
    EXPECT_EQ(day.Value, EncodeDate(2024, 9, 17));
    EXPECT_EQ(ToLunar(day.Value), (TCnLunarDate {2024, 8, 15, false}));
    EXPECT_EQ(FromLunar(ToLunar(EncodeDate(1500, 3, 1))).Value, EncodeDate(1500, 3, 1));

    // 29 February 1500 is a Julian date that the proleptic Gregorian numbers
    // of the date values lack; year 0 and the years before have no value.
    const TCnLunarDate leapDay = convert(1500, 2, 29);
    const TCnLunarDay noValue = FromLunar(leapDay);
    EXPECT_EQ(noValue.Problem, LunarDayProblem::NoDateValue);
    EXPECT_EQ(noValue.Value, 0);
    EXPECT_EQ(LunarDayProblemText(leapDay, noValue),
        "the day falls on 1500-2-29 (Julian), which the calendar's dates (years 1..9999) do not have");
    EXPECT_EQ(FromLunar(convert(0, 6, 1)).Problem, LunarDayProblem::NoDateValue);
    EXPECT_EQ(FromLunar(convert(-100, 6, 1)).Problem, LunarDayProblem::NoDateValue);
}

// Every day of the range to its lunar date and back. The way back gives the
// same day, except where a lunar date has two days: two dates with one day
// number at some turns of the years before Christ (the earlier one, not of
// year 0, is given) and the second of two lunations with one label where the
// count changed (the first is given). Either way the day given converts to
// the same lunar date.
TEST(LunarDateToDay, EveryDayOfTheRangeToLunarAndBack)
{
    int sharedDayNumbers = 0;
    int secondLabels = 0;
    for (Integer year = kFirstLunarYear; year <= kLastLunarYear; ++year) {
        for (Integer month = 1; month <= 12; ++month) {
            for (Integer day = 1; day <= DaysInMonth(year, month); ++day) {
                if (CalendarKind(year, month, day) == ckReformGap)
                    continue;
                const TCnLunarDate lunar = convert(year, month, day);
                const TCnLunarDay back = LunarDateToDay(lunar.Year, lunar.Month, lunar.Day, lunar.IsLeap);
                ASSERT_EQ(back.Problem, LunarDayProblem::None) << year << '-' << month << '-' << day;
                if (Date {back.Year, back.Month, back.Day} == Date {year, month, day})
                    continue;
                ASSERT_EQ(convert(back.Year, back.Month, back.Day), lunar)
                    << year << '-' << month << '-' << day;
                if (GetDayNumber(back.Year, back.Month, back.Day) == GetDayNumber(year, month, day)) {
                    ASSERT_LE(year, 1);
                    ++sharedDayNumbers;
                } else {
                    ASSERT_TRUE(lunar.Year == -722 || lunar.Year == -256 || lunar.Year == -255
                        || lunar.Year == 23 || lunar.Year == 240)
                        << year << '-' << month << '-' << day;
                    ++secondLabels;
                }
            }
        }
    }
    EXPECT_EQ(sharedDayNumbers, 214);
    EXPECT_EQ(secondLabels, 174);
}

// Every lunar month of every lunar year, its first and its last day: to a
// day and back, and the day after the last is refused.
TEST(LunarDateToDay, EveryLunarMonthsFirstAndLastDayAndBack)
{
    int months = 0;
    int daysOnNoDate = 0;
    for (Integer year = kFirstLunarYear; year <= kLastLunarYear; ++year) {
        const Integer leapMonth = LeapMonthOfYear(year);
        for (Integer month = 1; month <= 12; ++month) {
            for (const bool isLeap : {false, true}) {
                if (isLeap && month != leapMonth)
                    continue;
                const TCnLunarDay first = LunarDateToDay(year, month, 1, isLeap);
                if (first.Problem == LunarDayProblem::NoDate) {
                    // The day count of the years before Christ skips the day.
                    ASSERT_LE(year, 0) << year << '/' << month;
                    ++daysOnNoDate;
                    continue;
                }
                if (first.Problem != LunarDayProblem::None) {
                    // Only the months cut off by the ends of the range, and
                    // month 12 of the years 8 and 237.
                    ASSERT_TRUE((year == kFirstLunarYear && month == 1)
                        || (year == kLastLunarYear && month == 12)
                        || ((year == 8 || year == 237) && month == 12))
                        << year << '/' << month << (isLeap ? " leap" : "");
                    continue;
                }
                ++months;
                ASSERT_TRUE(first.MonthDays == 29 || first.MonthDays == 30) << year << '/' << month;
                const TCnLunarDay last = LunarDateToDay(year, month, first.MonthDays, isLeap);
                if (year == kLastLunarYear && month == 11) {
                    EXPECT_EQ(last.Problem, LunarDayProblem::DayOutsideRange);
                    continue;
                }
                if (last.Problem == LunarDayProblem::NoDate) {
                    // The day count of the years before Christ skips the day.
                    ASSERT_LE(year, 0) << year << '/' << month;
                    ++daysOnNoDate;
                    continue;
                }
                ASSERT_EQ(last.Problem, LunarDayProblem::None) << year << '/' << month;
                EXPECT_EQ(
                    convert(first.Year, first.Month, first.Day), (TCnLunarDate {year, month, 1, isLeap}));
                EXPECT_EQ(convert(last.Year, last.Month, last.Day),
                    (TCnLunarDate {year, month, first.MonthDays, isLeap}));
                // Day 30 of a month of 29 days, except where a second lunation
                // with the label has it.
                const bool labelTwice
                    = year == -722 || year == -256 || year == -255 || year == 23 || year == 240;
                if (!labelTwice) {
                    EXPECT_EQ(LunarDateToDay(year, month, first.MonthDays + 1, isLeap).Problem,
                        LunarDayProblem::DayOutside)
                        << year << '/' << month;
                }
            }
        }
    }
    EXPECT_GT(months, 3650 * 12);
    EXPECT_EQ(daysOnNoDate, 12);
}

} // namespace
