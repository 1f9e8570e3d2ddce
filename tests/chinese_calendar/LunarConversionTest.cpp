#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/LunarMonthCount.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <vector>

using namespace CnCalendar;

namespace CnCalendar {

void PrintTo(const TCnLunarDate& d, std::ostream* os)
{
    *os << d.Year << ", " << d.Month << ", " << d.Day << (d.IsLeap ? ", leap" : "");
}

} // namespace CnCalendar

namespace {

TCnLunarDate convert(Integer year, Integer month, Integer day)
{
    TCnLunarDate lunar {-9999, -9999, -9999, false};
    EXPECT_TRUE(ConvertToLunar(year, month, day, lunar.Year, lunar.Month, lunar.Day, lunar.IsLeap))
        << year << '-' << month << '-' << day;
    return lunar;
}

struct LunarCase
{
    Integer y, m, d;
    TCnLunarDate expected;
    const char* why;
};

const LunarCase kLunarCases[] = {
    {2024, 1, 1, {2023, 11, 20, false}, "lunar year of the year before"},
    {2024, 2, 9, {2023, 12, 30, false}, "last day of a 30-day month"},
    {2024, 2, 10, {2024, 1, 1, false}, "first day of the lunar year"},
    {2024, 6, 10, {2024, 5, 5, false}, ""},
    {2024, 9, 17, {2024, 8, 15, false}, ""},
    {2023, 1, 21, {2022, 12, 30, false}, ""},
    {2023, 1, 22, {2023, 1, 1, false}, ""},
    {2023, 3, 22, {2023, 2, 1, true}, "leap month after month 2"},
    {2023, 4, 20, {2023, 3, 1, false}, "month after the leap month"},
    {2020, 5, 23, {2020, 4, 1, true}, ""},
    {2020, 6, 20, {2020, 4, 29, true}, "29-day leap month"},
    {2020, 6, 21, {2020, 5, 1, false}, ""},
    {2025, 7, 25, {2025, 6, 1, true}, ""},
    {2025, 8, 23, {2025, 7, 1, false}, ""},
    {2033, 12, 22, {2033, 11, 1, true}, "leap month after month 11"},
    {2034, 1, 1, {2033, 11, 11, true}, "leap month of the year before, begun in December"},
    {2034, 1, 20, {2033, 12, 1, false}, ""},
    {2000, 1, 1, {1999, 11, 25, false}, ""},
    {1900, 1, 31, {1900, 1, 1, false}, ""},
    {1582, 10, 4, {1582, 9, 18, false}, "last Julian date"},
    {1582, 10, 15, {1582, 9, 19, false}, "first Gregorian date, the next day"},
    {2800, 12, 31, {2800, 11, 25, false}, "last date of the range"},
    {-849, 1, 1, {-849, 1, 11, false}, "first date of the range"},
    {1, 1, 1, {0, 11, 19, false}, "the year rule gives the lunar year 0"},

    // Months moved by a day where the formula's new moon lies a few minutes
    // from midnight: past it in UTC+8 but before it in the local mean time
    // kept before 1929 (1914, 1916, 1920, 1924), and before it in 2018.
    {1924, 3, 4, {1924, 1, 29, false}, "day before the 1924 correction"},
    {1924, 3, 5, {1924, 2, 1, false}, "1924 correction: 30 becomes 31, then 1"},
    {1924, 4, 3, {1924, 2, 30, false}, "last date of the 1924 correction"},
    {1924, 4, 4, {1924, 3, 1, false}, ""},
    {1914, 11, 16, {1914, 9, 29, false}, "day before the 1914 correction"},
    {1914, 11, 17, {1914, 10, 1, false}, "first date of the 1914 correction"},
    {1914, 12, 16, {1914, 10, 30, false}, "last date of the 1914 correction"},
    {1914, 12, 17, {1914, 11, 1, false}, ""},
    {1916, 2, 2, {1915, 12, 29, false}, "day before the 1916 correction"},
    {1916, 2, 3, {1916, 1, 1, false}, "Chinese New Year 1916"},
    {1916, 3, 3, {1916, 1, 30, false}, "last date of the 1916 correction"},
    {1916, 3, 4, {1916, 2, 1, false}, ""},
    {1920, 11, 9, {1920, 9, 29, false}, "day before the 1920 correction"},
    {1920, 11, 10, {1920, 10, 1, false}, "first date of the 1920 correction"},
    {1920, 12, 9, {1920, 10, 30, false}, "last date of the 1920 correction"},
    {1920, 12, 10, {1920, 11, 1, false}, ""},
    {2018, 11, 7, {2018, 9, 30, false}, "2018 correction: 1 becomes 0, then 30"},
    {2018, 11, 8, {2018, 10, 1, false}, ""},
    {2018, 12, 6, {2018, 10, 29, false}, "last date of the 2018 correction"},
    {2018, 12, 7, {2018, 11, 1, false}, ""},

    // 2025 keeps the formula: the new moon of late April falls on 28 April
    // in UTC+8, so no correction is applied.
    {2025, 4, 27, {2025, 3, 30, false}, "third month of 2025 has 30 days"},
    {2025, 4, 28, {2025, 4, 1, false}, "fourth month of 2025 begins on 28 April"},
    {2025, 5, 26, {2025, 4, 29, false}, ""},
    {2025, 5, 27, {2025, 5, 1, false}, ""},

    // A leap month after month 1 that begins in February carries its label
    // from its first day, not month 2 until the end of February.
    {2262, 2, 19, {2262, 1, 30, false}, "last day of month 1"},
    {2262, 2, 20, {2262, 1, 1, true}, "leap month after month 1 begins in February"},
    {2262, 2, 28, {2262, 1, 9, true}, "its days in February are of the leap month"},
    {2262, 3, 1, {2262, 1, 10, true}, "the same leap month from 1 March on"},
    {1640, 2, 22, {1640, 1, 1, true}, "leap month after month 1, 1640"},
    {1640, 2, 29, {1640, 1, 8, true}, ""},

    // Before 1583 each lunation carries one label, and month 1 opens the
    // lunar year even where it begins in December.
    {-849, 12, 9, {-849, 12, 30, false}, "last day of the lunar year -849"},
    {-849, 12, 10, {-848, 1, 1, false}, "month 1 of -848 begins in December"},
    {-849, 12, 31, {-848, 1, 22, false}, ""},
    {-848, 1, 1, {-848, 1, 22, false}, "same day number as the day before: the month keeps its label"},
    {-848, 1, 9, {-848, 2, 1, false}, ""},
    {1000, 12, 31, {1000, 12, 4, false}, "year 1000 has no leap month (digit 0)"},
    {1001, 1, 20, {1000, 12, 24, false}, ""},
    {1001, 2, 20, {1001, 1, 25, false}, "month 1 of 1001"},
    {23, 12, 30, {23, 12, 29, false}, "month 12 of the numbering of 9..23"},
    {23, 12, 31, {23, 12, 1, false}, "the month over when the numbering changes back: 12 once more"},
    {24, 1, 1, {23, 12, 2, false}, ""},
    {24, 1, 30, {24, 1, 1, false}, ""},
    {9, 1, 14, {8, 11, 30, false}, "year 8 ends after month 11 as the numbering changes"},
    {9, 1, 15, {9, 1, 1, false}, ""},
};

TEST(ConvertToLunar, KnownDates)
{
    for (const LunarCase& c : kLunarCases)
        EXPECT_EQ(convert(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;
}

TEST(ConvertToLunar, YearsOutsideTheRangeWriteNothing)
{
    const Integer dates[][3] = {{-850, 12, 31}, {2801, 1, 1}, {-10000, 1, 1}, {9999, 12, 31}};
    for (const auto& date : dates) {
        Integer year = 7, month = 7, day = 7;
        bool isLeap = true;
        EXPECT_FALSE(ConvertToLunar(date[0], date[1], date[2], year, month, day, isLeap)) << date[0];
        EXPECT_EQ(year, 7);
        EXPECT_EQ(month, 7);
        EXPECT_EQ(day, 7);
        EXPECT_TRUE(isLeap);
    }
}

// The ten days dropped by the reform have day number 0 and no lunar date:
// day -1, and no month either.
TEST(ConvertToLunar, DaysOfTheReformGapHaveNoLunarDay)
{
    for (Integer day = 5; day <= 14; ++day) {
        EXPECT_EQ(convert(1582, 10, day), (TCnLunarDate {1582, 0, -1, false})) << day;
        EXPECT_EQ(DayOfLunarMonth(1582, 10, day), -1);
        EXPECT_EQ(LunarMonthNumber(1582, 10, day), 0);
    }
}

TEST(LunarMonthNumber, NegatesALeapMonthAndIsZeroOutsideTheRange)
{
    EXPECT_EQ(LunarMonthNumber(2023, 3, 22), -2);
    EXPECT_EQ(LunarMonthNumber(2034, 1, 1), -11);
    EXPECT_EQ(LunarMonthNumber(2262, 2, 28), -1);
    EXPECT_EQ(LunarMonthNumber(2024, 2, 10), 1);
    EXPECT_EQ(LunarMonthNumber(-850, 12, 31), 0);
    EXPECT_EQ(LunarMonthNumber(2801, 1, 1), 0);
}

TEST(ToLunar, ConvertsTheDayOfADateValue)
{
    struct Case
    {
        TDate value;
        TCnLunarDate expected;
        const char* why;
    };
    const Case cases[] = {
        {EncodeDate(2024, 2, 10) + 0.999, {2024, 1, 1, false}, "the time of day is ignored"},
        {EncodeDate(2034, 1, 1), {2033, 11, 11, true}, ""},
        {EncodeDate(1582, 10, 4), {1582, 9, 18, false}, "read as the Julian date with the same numbers"},
        {EncodeDate(1582, 10, 10), {1582, 0, -1, false}, "a day of the reform gap"},
        {EncodeDate(2801, 1, 1), {2801, 0, 0, false}, "after the range: the year, day 0"},
        {EncodeDate(9999, 12, 31), {9999, 0, 0, false}, ""},
        {EncodeDate(1, 1, 1) - 1, {0, 0, 0, false}, "no date to decode"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLunar(c.value), c.expected) << c.value << ": " << c.why;
}

TEST(LunarMonthCount, Lunation35535OpensTheLunarYear2024)
{
    EXPECT_EQ(firstLunationOfYear(2024), 35535);
    EXPECT_EQ(lunationOfDate(2024, 2, 10, 1), 35535);
}

// Walks every day of the range, year 0 included (the tables have a digit for
// it): inside a lunar month (the day counting up by the step of the day
// number, which before year 1 is 0 or 2 at some turns of the year) the
// year, the month and the leap flag never change, and each new month is the
// one that follows the last, except where the offset of the month count
// changes; every lunar year has its months 1 to 12 in order with the leap
// month after the month its digit names, or, before such a change, as many
// more or fewer months as the offset changes.
TEST(ConvertToLunar, EveryLunarMonthCarriesOneLabelAndFollowsTheLast)
{
    std::map<Integer, std::vector<Integer>> monthsOfYear;
    TCnLunarDate previous {};
    Integer previousDayNumber = 0;
    int breaks = 0;
    bool first = true;
    for (Integer year = kFirstLunarYear; year <= kLastLunarYear; ++year) {
        for (Integer month = 1; month <= 12; ++month) {
            for (Integer day = 1; day <= DaysInMonth(year, month); ++day) {
                if (CalendarKind(year, month, day) == ckReformGap)
                    continue; // the reform gap has no lunar date
                const TCnLunarDate lunar = convert(year, month, day);
                const Integer number = LunarMonthNumber(year, month, day);
                ASSERT_EQ(lunar.Month, std::abs(number)) << year << '-' << month << '-' << day;
                ASSERT_EQ(lunar.IsLeap, number < 0) << year << '-' << month << '-' << day;
                const Integer dayNumber = GetDayNumber(year, month, day);
                const Integer step = dayNumber - previousDayNumber;
                previousDayNumber = dayNumber;
                if (first) {
                    first = false;
                    previous = lunar;
                    monthsOfYear[lunar.Year].push_back(number);
                    continue;
                }
                ASSERT_GE(step, 0) << year << '-' << month << '-' << day;
                ASSERT_LE(step, year < 1 ? 2 : 1) << year << '-' << month << '-' << day;
                if (lunar.Day == previous.Day + step) {
                    ASSERT_EQ(
                        lunar, (TCnLunarDate {previous.Year, previous.Month, lunar.Day, previous.IsLeap}))
                        << year << '-' << month << '-' << day << " breaks the month begun before";
                    previous = lunar;
                    continue;
                }
                ASSERT_TRUE(lunar.Day >= 1 && lunar.Day <= step) << year << '-' << month << '-' << day;
                ASSERT_GE(previous.Day + step - lunar.Day, 29) << year << '-' << month << '-' << day;
                ASSERT_LE(previous.Day + step - lunar.Day, 30) << year << '-' << month << '-' << day;
                monthsOfYear[lunar.Year].push_back(number);
                const bool leapFollowsItsMonth
                    = lunar.IsLeap && !previous.IsLeap && lunar.Month == previous.Month;
                const bool nextRegularMonth = !lunar.IsLeap && lunar.Month == previous.Month % 12 + 1;
                const bool newYear = lunar.Month == 1 && !lunar.IsLeap;
                if (!(leapFollowsItsMonth || nextRegularMonth)) {
                    // Only where the count's offset changes after the year.
                    ++breaks;
                    ASSERT_NE(monthCountOffset(previous.Year), monthCountOffset(previous.Year + 1))
                        << year << '-' << month << '-' << day << ": " << ::testing::PrintToString(lunar)
                        << " after " << ::testing::PrintToString(previous);
                }
                ASSERT_EQ(lunar.Year, previous.Year + (newYear ? 1 : 0))
                    << year << '-' << month << '-' << day;
                previous = lunar;
            }
        }
    }
    int offsetChanges = 0;
    for (Integer year = kFirstLunarYear + 1; year < kLastLunarYear; ++year) {
        const Integer change = monthCountOffset(year + 1) - monthCountOffset(year);
        offsetChanges += change != 0 ? 1 : 0;
        const Integer leapMonth = LeapMonthOfYear(year);
        const std::vector<Integer>& months = monthsOfYear[year];
        if (change != 0) {
            EXPECT_EQ(static_cast<Integer>(months.size()), 12 + (leapMonth > 0 ? 1 : 0) - change) << year;
            continue;
        }
        std::vector<Integer> expected;
        for (Integer m = 1; m <= 12; ++m) {
            expected.push_back(m);
            if (m == leapMonth)
                expected.push_back(-m);
        }
        EXPECT_EQ(months, expected) << year;
    }
    EXPECT_EQ(offsetChanges, 7);
    EXPECT_EQ(breaks, offsetChanges);
}

} // namespace
