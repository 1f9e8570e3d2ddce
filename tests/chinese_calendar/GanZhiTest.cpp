/*
 * Checks the stem-branch functions of CnCalendar against known values and over long runs of years.
 * An index 0..59 has stem i % 10 and branch i % 12, and GanZhiIndex and SplitGanZhi convert
 * between the index and the pair. Year, month and day indices come from a date: the year turns on
 * the day of 立春, and the month turns on the solar terms at a given hour, which is hour 0 for
 * MonthGanZhi. GetGanZhi gathers all three for a date value.
 */
#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

using namespace CnCalendar;

namespace {

struct DateCase
{
    Integer y, m, d;
    Integer expected;
    const char* why;
};

// The branch repeats every 12 indices, so 40 (甲辰) gives 4.
Integer branchOf(Integer index)
{
    return index % 12;
}

} // namespace

// Only a stem in 0..9 and a branch in 0..11 of the same parity name an index; (0, 1) differ in
// parity and (10, 0) has no stem, so both give -1.
TEST(GanZhiIndex, PairsOfLikeParityOnly)
{
    const struct
    {
        Integer stem, branch, expected;
    } cases[] = {
        {0, 0, 0},
        {2, 2, 2},
        {1, 11, 11},
        {9, 11, 59},
        {0, 10, 10},
        {0, 1, -1},
        {10, 0, -1},
        {0, 12, -1},
        {-1, 0, -1},
        {0, -1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GanZhiIndex(c.stem, c.branch), c.expected) << c.stem << ", " << c.branch;
}

TEST(SplitGanZhi, InverseOfGanZhiIndex)
{
    for (Integer i = 0; i < 60; ++i) {
        // The seed of 99 shows that SplitGanZhi writes both outputs.
        Integer stem = 99, branch = 99;
        ASSERT_TRUE(SplitGanZhi(i, stem, branch));
        EXPECT_EQ(GanZhiIndex(stem, branch), i);
    }
    // Outside 0..59 the call fails and overwrites the seed 5 with -1.
    for (const Integer bad : {-1, 60}) {
        Integer stem = 5, branch = 5;
        EXPECT_FALSE(SplitGanZhi(bad, stem, branch));
        EXPECT_EQ(stem, -1);
        EXPECT_EQ(branch, -1);
    }
}

// Year -1 is the year just before 1, so its index is 56 where year 1 has 57, and year 0 gives the
// same index as year 1. -60 lies 59 years before -1, so 56 - 59 wraps to 57.
TEST(YearGanZhiByNumber, NoYearZeroBeforeChrist)
{
    const struct
    {
        Integer year, expected;
    } cases[] = {{4, 0}, {1984, 0}, {2024, 40}, {1, 57}, {0, 57}, {-1, 56}, {-57, 0}, {-60, 57}};
    for (const auto& c : cases)
        EXPECT_EQ(YearGanZhiByNumber(c.year), c.expected) << c.year;
}

// The year changes by the day, not the hour: 2024-2-4 already gives 40 though 立春 comes at 16:27.
// 1-1-1 falls before 立春, so it takes the index of year 0, which is 57.
TEST(YearGanZhi, ChangesOnTheDayOfLiChun)
{
    const DateCase cases[] = {
        {2024, 2, 3, 39, "癸卯, the day before 立春"},
        {2024, 2, 4, 40, "甲辰 from hour 0 of the day of 立春 (16:27)"},
        {2024, 1, 1, 39, "January belongs to the year before"},
        {1984, 2, 4, 0, "甲子"},
        {1, 1, 1, 57, "辛酉, through year 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearGanZhi(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;
}

// SolarMonthOf rewrites year and month as the solar year and month of that moment. Month 1 starts
// at 立春, and month 12 starts at 小寒 of the next calendar year; on a term day the hour decides.
TEST(SolarMonthOf, MonthAndYearOfAMoment)
{
    const struct
    {
        Integer y, m, d, hour;
        Integer solarYear, solarMonth;
        const char* why;
    } cases[] = {
        {2024, 1, 5, 0, 2023, 11, "before 小寒"},
        {2024, 1, 6, 0, 2023, 11, "小寒 of 2024 comes at 04:49"},
        {2024, 1, 6, 4, 2023, 11, "04:00, still before 小寒"},
        {2024, 1, 6, 5, 2023, 12, "05:00, after 小寒"},
        {2024, 2, 4, 16, 2023, 12, "16:00, before 立春 at 16:27"},
        {2024, 2, 4, 17, 2024, 1, "17:00, after 立春"},
        {2024, 3, 5, 11, 2024, 2, "after 惊蛰"},
        {2024, 12, 6, 23, 2024, 10, "before 大雪 at 23:17"},
        {2024, 12, 31, 23, 2024, 11, "大雪 to the end of the year"},
    };
    for (const auto& c : cases) {
        Integer year = c.y, month = c.m;
        EXPECT_TRUE(SolarMonthOf(year, month, c.d, c.hour));
        EXPECT_EQ(year, c.solarYear) << c.y << '-' << c.m << '-' << c.d << ' ' << c.hour << "h: " << c.why;
        EXPECT_EQ(month, c.solarMonth) << c.y << '-' << c.m << '-' << c.d << ' ' << c.hour << "h: " << c.why;
    }
}

// For a date the calendar lacks, SolarMonthOf returns false and leaves both in-out values as
// given.
TEST(SolarMonthOf, InvalidDateLeavesYearAndMonth)
{
    for (const auto& [y, m, d] : {std::tuple {1582, 10, 10}, {2024, 2, 30}, {0, 1, 1}, {2024, 13, 1}}) {
        Integer year = y, month = m;
        EXPECT_FALSE(SolarMonthOf(year, month, d, 0)) << y << '-' << m << '-' << d;
        EXPECT_EQ(year, y);
        EXPECT_EQ(month, m);
    }
}

// On the day of a term, the month before still holds, because the term is still to come at hour 0.
TEST(MonthGanZhi, KnownMonths)
{
    const DateCase cases[] = {
        {2024, 1, 5, 0, "甲子"},
        {2024, 1, 6, 0, "甲子: at hour 0 小寒 (04:47) is still to come"},
        {2024, 1, 7, 1, "乙丑"},
        {2024, 2, 4, 1, "乙丑: 立春 comes later that day"},
        {2024, 2, 10, 2, "丙寅"},
        {2024, 3, 5, 2, "丙寅"},
        {2024, 3, 6, 3, "丁卯"},
        {2024, 12, 6, 11, "乙亥"},
        {2024, 12, 7, 12, "丙子"},
        {2024, 12, 31, 12, "丙子"},
        {2000, 1, 1, 12, "丙子"},
        {1582, 10, 10, 47, "辛亥: a gap date keeps its raw month 10"},
        {1582, 11, 8, 46, "庚戌: at hour 0 立冬 (01:43 that day, Gregorian) is still to come"},
        {1582, 11, 9, 47, "辛亥"},
        {1582, 12, 7, 47, "辛亥: 大雪 comes at 16:34"},
        {1582, 12, 8, 48, "壬子: the month after 大雪, ten days later than by the Julian count"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthGanZhi(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;
}

TEST(MonthGanZhiAt, TheHourDecidesOnATermDay)
{
    EXPECT_EQ(MonthGanZhiAt(2024, 1, 6, 4), 0);
    EXPECT_EQ(MonthGanZhiAt(2024, 1, 6, 5), 1);
    EXPECT_EQ(MonthGanZhiAt(2024, 2, 4, 16), 1);
    EXPECT_EQ(MonthGanZhiAt(2024, 2, 4, 17), 2);
}

// At hour 0 of the day on which 小寒 falls the month is still 子 and on the
// next day it is 丑, every year. Comparing with 小寒 of the year before broke
// this in about one year in three.
TEST(MonthGanZhi, TurnsToChouTheDayAfterXiaoHanEveryYear)
{
    int failures = 0;
    for (Integer year = 1583; year <= 2800 && failures < 5; ++year) {
        Integer month = 0, day = 0, hour = 0, minute = 0;
        // Term 0 is taken as 小寒; only its day is used, and both calls below pass month 1.
        ASSERT_TRUE(SolarTermDate(year, 0, month, day, hour, minute));
        if (hour == 0 && minute == 0)
            continue; // a moment rounded up to midnight: the day is ambiguous
        const Integer onTheDay = branchOf(MonthGanZhi(year, 1, day));
        const Integer dayAfter = branchOf(MonthGanZhi(year, 1, day + 1));
        if (onTheDay != 0 || dayAfter != 1) {
            ADD_FAILURE() << year << ": 小寒 on 1-" << day << ", branches " << onTheDay << " then "
                          << dayAfter;
            ++failures;
        }
    }
}

// Each solar month is one step on in the cycle, across the change of year
// too: this pins the first-month stem of all five year-stem pairs.
TEST(MonthGanZhi, AdvancesOneStepEachSolarMonth)
{
    // The walk begins in December 1582, so the first step crosses into 1583. Day 20 lies past the
    // term that opens each month, and the step wraps from 59 to 0.
    Integer previous = MonthGanZhi(1582, 12, 20);
    for (Integer year = 1583; year <= 2800; ++year) {
        for (Integer month = 1; month <= 12; ++month) {
            const Integer index = MonthGanZhi(year, month, 20);
            ASSERT_EQ(index, (previous + 1) % 60) << year << '-' << month << "-20";
            previous = index;
        }
    }
}

// Year stems 甲 and 己 both open with 丙寅 (2), and each later stem moves the first month 12 on: 14 is
// 戊寅.
TEST(MonthGanZhi, FirstSolarMonthByYearStem)
{
    const DateCase cases[] = {
        {2024, 2, 20, 2, "甲 year: 丙寅"},
        {2025, 2, 20, 14, "乙 year: 戊寅"},
        {2026, 2, 20, 26, "丙 year: 庚寅"},
        {2027, 2, 20, 38, "丁 year: 壬寅"},
        {2028, 2, 20, 50, "戊 year: 甲寅"},
        {2029, 2, 20, 2, "己 year: 丙寅"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthGanZhi(c.y, c.m, c.d), c.expected) << c.y << ": " << c.why;
}

// Dates before the reform count as Julian, so 1582-10-4 (9) and 1582-10-15 (10) are consecutive
// days.
TEST(DayGanZhi, KnownDays)
{
    const DateCase cases[] = {
        {2000, 1, 1, 54, "戊午"},
        {2024, 2, 10, 40, "甲辰"},
        {1, 1, 1, 13, "丁丑"},
        {1582, 10, 10, 15, "己卯: counted as Julian 10 October"},
        {1582, 10, 4, 9, "the last Julian day"},
        {1582, 10, 15, 10, "the first Gregorian day follows it"},
        {-100, 1, 1, 28, "壬辰: before Christ the index stays non-negative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayGanZhi(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;
}

TEST(GetGanZhi, YearMonthAndDayOfADateValue)
{
    EXPECT_EQ(GetGanZhi(EncodeDate(2024, 2, 10)), (TCnGanZhiDate {40, 2, 40}));
    EXPECT_EQ(GetGanZhi(EncodeDate(2024, 2, 10) + 0.9), (TCnGanZhiDate {40, 2, 40}));
    // At hour 0 on 2024-1-6 the date is before 立春 and before 小寒, so it keeps year 39 and month 0.
    EXPECT_EQ(GetGanZhi(EncodeDate(2024, 1, 6)), (TCnGanZhiDate {39, 0, 5}));
}

TEST(GetGanZhi, UndecodableDateGivesMinusOne)
{
    // A date value outside the years 1..9999 gives -1 for all three indices.
    const TCnGanZhiDate none {-1, -1, -1};
    EXPECT_EQ(GetGanZhi(-1.0e9), none);
    EXPECT_EQ(GetGanZhi(1.0e9), none);
    EXPECT_EQ(GetGanZhi(EncodeDate(1, 1, 1) - 1), none);
    EXPECT_EQ(GetGanZhi(EncodeDate(9999, 12, 31) + 1), none);
}
