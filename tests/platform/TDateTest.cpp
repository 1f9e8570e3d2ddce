/*
 * Checks date values that count days from 30 December 1899 (value 0), with the time of day as the
 * fraction. Years 1 through 9999 of the proleptic Gregorian calendar encode and decode both ways.
 * The tests cover rejection of dates outside that range without overflow, month lengths, month
 * stepping with IncMonth, the format patterns used elsewhere, and the clock reads Today and Now.
 */
#include "platform/TDate.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct Civil
{
    int32_t y, m, d;
};

TEST(TDate, EncodeAndDecodeKnownDays)
{
    struct Case
    {
        Civil date;
        double value;
    };
    // 1900-01-01 is 2 because 30 December 1899 is 0 and 31 December is 1; the 1582 case keeps
    // counting straight through the days the Julian switch would skip.
    const Case cases[] = {
        {{1899, 12, 30}, 0}, {{1900, 1, 1}, 2}, {{2019, 3, 29}, 43553}, {{2000, 1, 1}, 36526},
        {{1, 1, 1}, -693593}, {{9999, 12, 31}, 2958465},
        {{1582, 10, 10}, -115863}, // proleptic Gregorian, no gap
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.date.y, c.date.m, c.date.d), c.value) << c.date.y << '-' << c.date.m;
        int32_t y, m, d;
        // The time of day lies away from zero, whatever the sign.
        const double withTime = c.value < 0 ? c.value - 0.75 : c.value + 0.75;
        // Decoding must drop the fraction toward zero: -693593.75 still decodes as 1 January of
        // year 1, not the day before.
        ASSERT_TRUE(DecodeDate(withTime, y, m, d)) << c.value;
        EXPECT_EQ(y, c.date.y);
        EXPECT_EQ(m, c.date.m);
        EXPECT_EQ(d, c.date.d);
    }
}

TEST(TDate, NegativeValuesTruncateTowardZero)
{
    int32_t y, m, d;
    // Truncation gives whole day -1, which is 29 December; flooring would give -2, which is 28
    // December.
    ASSERT_TRUE(DecodeDate(-1.25, y, m, d)); // 29 December 1899, 06:00
    EXPECT_EQ(d, 29);
    EXPECT_EQ(WholeDay(-1.25), -1);
}

TEST(TDate, RejectsDatesOutsideTheRange)
{
    // The preset 123 shows that a failed TryEncodeDate leaves its output unchanged.
    TDate value = 123;
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, value));
    // 2023 is not a leap year, so 29 February is rejected.
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, value));
    EXPECT_EQ(value, 123);
    int32_t y, m, d;
    EXPECT_FALSE(DecodeDate(EncodeDate(9999, 12, 31) + 1, y, m, d));
    // A failed DecodeDate is expected to set the year to 0.
    EXPECT_EQ(y, 0);
    // The whole part, truncated toward zero, decides: a time of day on the
    // first or last day is inside, and far-off values fail without overflow.
    const TDate first = EncodeDate(kFirstDateYear, 1, 1);
    const TDate last = EncodeDate(kLastDateYear, 12, 31);
    // first is -693593; first - 0.99 truncates back to it and is valid, while first - 1 is a whole
    // day before the range.
    EXPECT_TRUE(IsValidDate(first - 0.99));
    EXPECT_FALSE(IsValidDate(first - 1));
    EXPECT_TRUE(IsValidDate(last + 0.99));
    // These values cannot fit a 32-bit day count, so the check must fail without converting them
    // to an integer first.
    for (const TDate far : {1e300, -1e300, 4.0e9, -4.0e9})
        EXPECT_FALSE(IsValidDate(far)) << far;
}

TEST(TDate, GregorianMonthLengths)
{
    struct Case
    {
        int32_t year, month, days;
    };
    // 1900 is a century year not divisible by 400, so February has 28 days; 2000 is divisible by
    // 400 and has 29; months 0 and 13 give 0.
    const Case cases[] = {
        {2024, 2, 29},
        {2023, 2, 28},
        {1900, 2, 28},
        {2000, 2, 29},
        {1500, 2, 28}, // proleptic: date values know no Julian leap years
        {2024, 4, 30},
        {2024, 12, 31},
        {2024, 0, 0},
        {2024, 13, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GregorianDaysInMonth(c.year, c.month), c.days) << c.year << '-' << c.month;
}

TEST(TDate, IncMonthClampsToTheMonthsLastDayAndKeepsTheTime)
{
    const TDate jan31 = EncodeDate(2024, 1, 31) + 0.5;
    // Adding one month to 31 January lands on 29 February 2024, a leap year; adding 13 lands on 28
    // February 2025; the 0.5 time of day is carried through.
    EXPECT_EQ(IncMonth(jan31, 1), EncodeDate(2024, 2, 29) + 0.5);
    EXPECT_EQ(IncMonth(jan31, 13), EncodeDate(2025, 2, 28) + 0.5);
    EXPECT_EQ(IncMonth(jan31, -2), EncodeDate(2023, 11, 30) + 0.5);
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 15), -12), EncodeDate(2023, 3, 15));
    // A result outside years 1 to 9999 returns the input unchanged, and so do the int32 extremes
    // below, which must not overflow the month arithmetic.
    EXPECT_EQ(IncMonth(EncodeDate(9999, 12, 1), 1), EncodeDate(9999, 12, 1)) << "past the range: unchanged";
    EXPECT_EQ(IncMonth(EncodeDate(1, 1, 1), -1), EncodeDate(1, 1, 1)) << "before the range: unchanged";
    for (const int32_t months : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()})
        EXPECT_EQ(IncMonth(jan31, months), jan31) << months;
}

TEST(TDate, FormatsThePatternsInUse)
{
    // 23:59 on 3 May shows that formatting takes the date part only and never rounds into the next
    // day.
    const TDate day = EncodeDate(2024, 5, 3) + 23.0 / 24 + 59.0 / 1440;
    EXPECT_EQ(FormatDateTime("YYYY-MM-DD", day), "2024-05-03");
    EXPECT_EQ(FormatDateTime("yyyy年mm月", day), "2024年05月");
    EXPECT_EQ(FormatDateTime("yyyy", day), "2024");
    EXPECT_EQ(FormatDateTime("m", day), "5");
    EXPECT_EQ(FormatDateTime("dd", day), "03");
    // Years below 1000 are padded to four digits.
    EXPECT_EQ(FormatDateTime("YYYY-MM-DD", EncodeDate(812, 1, 9)), "0812-01-09");
    EXPECT_EQ(FormatDateTime("YYYY-MM-DD", EncodeDate(1, 12, 31)), "0001-12-31");
}

TEST(TDate, NowIsTodayWithATimeOfDay)
{
    // Midnight may pass between the readings: now lies between the day read
    // before it and the end of the day read after it.
    const TDate before = Today();
    const TDate now = Now();
    const TDate after = Today();
    // The two Today reads differ by at most one day.
    EXPECT_LE(after - before, 1);
    EXPECT_GE(now, before);
    EXPECT_LT(now, after + 1);
    EXPECT_TRUE(WholeDay(now) == before || WholeDay(now) == after);
}

} // namespace
