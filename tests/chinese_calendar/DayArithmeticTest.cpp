/*
 * Tests the day arithmetic of CnCalendar, whose calendar is Julian up to 4 October 1582, has a gap
 * from 5 to 14 October, and is Gregorian from 15 October on. Tables pin calendar kinds, leap years
 * (shifted by one before Christ, so that -1 and -5 are leap), month lengths, validity, day of
 * year, elapsed day counts, day numbers and week days of encoded date values. Two sweeps check the
 * day counts day by day over years 1..9999 and the week day from the reform to 2600 against
 * std::chrono's proleptic Gregorian calendar.
 */
#include "chinese_calendar/CnCalendar.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace CnCalendar;

namespace {

struct DateCase
{
    Integer y, m, d;
    Integer expected;
};

// The ten dates that the reform dropped.
bool inReformGap(Integer y, Integer m, Integer d)
{
    return y == 1582 && m == 10 && d >= 5 && d <= 14;
}

} // namespace

TEST(CalendarKind, JulianGapGregorian)
{
    // The cases read 1 before the gap, 0 inside it and 2 after it; month 13 of 1582 falls after
    // October and reads 2.
    const DateCase cases[] = {
        {1582, 9, 30, 1},
        {1582, 10, 4, 1},
        {1582, 10, 5, 0},
        {1582, 10, 14, 0},
        {1582, 10, 15, 2},
        {1582, 11, 1, 2},
        {1582, 13, 1, 2},
        {1581, 12, 31, 1},
        {1583, 1, 1, 2},
        {-100, 1, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalendarKind(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
}

TEST(YearIsLeap, JulianBeforeReformGregorianAfterShiftedBeforeChrist)
{
    const struct
    {
        Integer year;
        bool leap;
    } cases[] = {
        {1500, true},
        {1582, false},
        {1600, true},
        {1700, false},
        {1900, false},
        {2000, true},
        {2024, true},
        {0, true},
        {-1, true},
        {-2, false},
        {-4, false},
        {-5, true},
    };
    // 1500 is leap by the Julian rule although it is a century; before Christ a year is leap when
    // year + 1 divides by 4, e.g. -5 + 1 = -4.
    for (const auto& c : cases)
        EXPECT_EQ(YearIsLeap(c.year), c.leap) << c.year;
}

TEST(DaysInMonth, LengthsAndOutOfRangeMonths)
{
    const struct
    {
        Integer y, m, expected;
    } cases[] = {
        {1900, 2, 28},
        {1500, 2, 29},
        {2024, 2, 29},
        {1582, 10, 31}, // the gap is not subtracted
        {2024, 4, 30},
        {2024, 12, 31},
        {2024, 0, 0},
        {2024, 13, 0},
        {2024, -1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysInMonth(c.y, c.m), c.expected) << c.y << '-' << c.m;
}

TEST(DateIsValid, RejectsYearZeroGapAndImpossibleDays)
{
    const struct
    {
        Integer y, m, d;
        bool valid;
    } cases[] = {
        {0, 1, 1, false},
        {1582, 10, 10, false},
        {1582, 10, 4, true},
        {1582, 10, 15, true},
        {1900, 2, 29, false},
        {1500, 2, 29, true},
        {-1, 2, 29, true},
        {2024, 4, 31, false},
        {2024, 1, 0, false},
        {2024, 0, 1, false},
        {2024, 13, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateIsValid(c.y, c.m, c.d), c.valid) << c.y << '-' << c.m << '-' << c.d;
}

TEST(DayOfYear, CountsThroughTheGapAndAcceptsDayZero)
{
    // The gap days are counted: 1582-10-15 is 273 days of January to September plus 15, giving
    // 288.
    const DateCase cases[] = {
        {1582, 10, 15, 288},
        {2024, 12, 31, 366},
        {2023, 12, 31, 365},
        {2023, 1, 0, 0},
        {2024, 3, 1, 61},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayOfYear(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
    // Days before December: 334 in a common year, 335 in a leap one.
    EXPECT_EQ(MonthStartDays[0][11], 334);
    EXPECT_EQ(MonthStartDays[1][11], 335);
}

TEST(DayOfYear, MonthOutsideTheTableReadsNothingPastIt)
{
    // A month outside 1..12 adds no days, so only the day itself counts.
    EXPECT_EQ(DayOfYear(2024, 0, 5), 5);
    EXPECT_EQ(DayOfYear(2024, 13, 5), 5);
    EXPECT_EQ(DayOfYear(2024, -7, 5), 5);
}

TEST(DayOfYearAt, AddsTheHourAsAFractionOfTheDay)
{
    // The hour adds hour / 24: 12 gives .5, and 6 on 1 February, day 32, gives 32.25.
    EXPECT_EQ(DayOfYearAt(2024, 1, 6, 0), 6.0L);
    EXPECT_EQ(DayOfYearAt(2024, 1, 6, 12), 6.5L);
    EXPECT_EQ(DayOfYearAt(2024, 2, 1, 6), 32.25L);
}

TEST(ElapsedDays, KnownCounts)
{
    // 4 and 15 October 1582 are consecutive counts; gap date 10 October is counted as Julian,
    // 577737 + 6 = 577743, the same as Gregorian 20 October.
    const DateCase cases[] = {
        {1, 1, 1, 1},
        {-1, 12, 31, 0},
        {-1, 1, 1, -365},
        {-5, 1, 1, -1826},
        {1582, 10, 4, 577737},
        {1582, 10, 15, 577738},
        {1582, 10, 10, 577743}, // a gap date is counted as Julian
        {1582, 10, 20, 577743},
        {2000, 1, 1, 730122},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElapsedDays(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
}

TEST(ElapsedDays, IsThePlainCountPlusTheLeapDays)
{
    // 1999 whole years of 365 days plus the day itself; the leap days are the other 486.
    EXPECT_EQ(PlainDayCount(2000, 1, 1), 1999 * 365 + 1);
    EXPECT_EQ(LeapDayCount(2000, 1, 1), 730122 - (1999 * 365 + 1));
    EXPECT_EQ(LeapDayCount(0, 6, 1), 0);
    EXPECT_EQ(LeapDayCount(-1, 6, 1), -1);
}

TEST(GetDayNumber, KnownNumbers)
{
    // A valid date's number is its elapsed count minus 2 (1 Jan AD 1: 1 - 2 = -1); a gap date
    // gives 0, and day 0 of January 2024 is 31 December 2023.
    const DateCase cases[] = {
        {1, 1, 1, -1},
        {0, 12, 31, -1},
        {-1, 1, 1, -731},
        {1582, 10, 4, 577735},
        {1582, 10, 15, 577736},
        {1582, 10, 10, 0},
        {2000, 1, 1, 730120},
        {2024, 1, 0, 738885},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDayNumber(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
}

// Every day of the years 1..9999: the two counts differ by two, both advance
// by exactly one a day (also from 4 to 15 October 1582), and from the reform
// on the day number is the proleptic Gregorian count.
TEST(DayCounts, ContinuousOverAllYearsAndAgreeWithEachOther)
{
    using namespace std::chrono;
    // From the reform on, a day number equals the days since this day before 1 January of year 1
    // in the proleptic Gregorian calendar.
    const sys_days gregorianDayZero = sys_days(year(1) / January / 1) - days(1);
    // Starts at 0, so 1 January AD 1 must count 1.
    Integer previous = ElapsedDays(-1, 12, 31); // 31 December 1 BC
    int failures = 0;
    // After five failures the sweep stops at the end of the year it is in.
    for (Integer y = kFirstDateYear; y <= kLastDateYear && failures < 5; ++y) {
        for (Integer m = 1; m <= 12; ++m) {
            for (Integer d = 1; d <= DaysInMonth(y, m); ++d) {
                if (inReformGap(y, m, d))
                    continue;
                const Integer elapsed = ElapsedDays(y, m, d);
                const Integer number = GetDayNumber(y, m, d);
                // Each day must be its number plus two and one more than the day before, gap
                // included.
                bool ok = elapsed == number + 2 && elapsed == previous + 1;
                if (CalendarKind(y, m, d) == ckGregorian) {
                    const sys_days civil
                        = sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)));
                    ok = ok && number == (civil - gregorianDayZero).count();
                }
                if (!ok) {
                    ADD_FAILURE() << y << '-' << m << '-' << d << ": elapsed " << elapsed << ", number "
                                  << number << ", previous elapsed " << previous;
                    ++failures;
                }
                previous = elapsed;
            }
        }
    }
}

TEST(WeekDayOf, DecodedNumbersReadInTheHistoricalCalendar)
{
    // 0 is Sunday, as chrono's c_encoding used below; 1 January 2000 was a Saturday.
    EXPECT_EQ(WeekDayOf(EncodeDate(2000, 1, 1)), 6);
    EXPECT_EQ(WeekDayOf(EncodeDate(2024, 2, 10)), 6);
    // The time of day does not change the week day.
    EXPECT_EQ(WeekDayOf(EncodeDate(2024, 2, 10) + 0.75), 6);
    EXPECT_EQ(WeekDayOf(EncodeDate(1582, 10, 15)), 5);
    EXPECT_EQ(WeekDayOf(EncodeDate(1582, 10, 4)), 4);
    // Proleptic Gregorian 10 October 1582 is taken as Julian 10 October.
    EXPECT_EQ(WeekDayOf(EncodeDate(1582, 10, 10)), 3);
}

TEST(WeekDayOf, UndecodableDateGivesMinusOne)
{
    // Values that decode outside years 1..9999 give -1, and WeekDayName has no name for -1.
    EXPECT_EQ(WeekDayOf(-1.0e9), -1);
    EXPECT_EQ(WeekDayOf(1.0e9), -1);
    EXPECT_EQ(WeekDayOf(EncodeDate(1, 1, 1) - 1), -1);
    EXPECT_EQ(WeekDayOf(EncodeDate(9999, 12, 31) + 1), -1);
    EXPECT_EQ(WeekDayName(WeekDayOf(1.0e9)), "");
}

TEST(WeekDayOf, MatchesTheGregorianWeekFromTheReformOn)
{
    using namespace std::chrono;
    // ASSERT stops the sweep at the first mismatch.
    for (TDate value = EncodeDate(1582, 10, 15); value < EncodeDate(2600, 1, 1); value += 1) {
        Integer y = 0, m = 0, d = 0;
        ASSERT_TRUE(DecodeDate(value, y, m, d));
        const weekday wd {
            sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)))};
        ASSERT_EQ(WeekDayOf(value), static_cast<Integer>(wd.c_encoding())) << y << '-' << m << '-' << d;
    }
}

TEST(WeekDayName, SundayFirstAndEmptyOutOfRange)
{
    const struct
    {
        Integer index;
        const char* expected;
        const char* full;
    } cases[] = {{0, "日", "星期日"}, {1, "一", "星期一"}, {6, "六", "星期六"}, {7, "", ""}, {-1, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(WeekDayName(c.index), c.expected) << c.index;
        EXPECT_EQ(FullWeekDayName(c.index), c.full) << c.index;
    }
}
