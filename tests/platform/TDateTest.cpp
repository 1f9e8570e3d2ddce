#include "platform/TDate.h"

#include <gtest/gtest.h>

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
        ASSERT_TRUE(DecodeDate(withTime, y, m, d)) << c.value;
        EXPECT_EQ(y, c.date.y);
        EXPECT_EQ(m, c.date.m);
        EXPECT_EQ(d, c.date.d);
    }
}

TEST(TDate, NegativeValuesTruncateTowardZero)
{
    int32_t y, m, d;
    ASSERT_TRUE(DecodeDate(-1.25, y, m, d)); // 29 December 1899, 06:00
    EXPECT_EQ(d, 29);
    EXPECT_EQ(WholeDay(-1.25), -1);
}

TEST(TDate, RejectsDatesOutsideTheRange)
{
    TDate value = 123;
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, value));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, value));
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, value));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, value));
    EXPECT_EQ(value, 123);
    int32_t y, m, d;
    EXPECT_FALSE(DecodeDate(EncodeDate(9999, 12, 31) + 1, y, m, d));
    EXPECT_EQ(y, 0);
}

TEST(TDate, IncMonthClampsToTheMonthsLastDayAndKeepsTheTime)
{
    const TDate jan31 = EncodeDate(2024, 1, 31) + 0.5;
    EXPECT_EQ(IncMonth(jan31, 1), EncodeDate(2024, 2, 29) + 0.5);
    EXPECT_EQ(IncMonth(jan31, 13), EncodeDate(2025, 2, 28) + 0.5);
    EXPECT_EQ(IncMonth(jan31, -2), EncodeDate(2023, 11, 30) + 0.5);
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 15), -12), EncodeDate(2023, 3, 15));
    EXPECT_EQ(IncMonth(EncodeDate(9999, 12, 1), 1), EncodeDate(9999, 12, 1)) << "past the range: unchanged";
}

TEST(TDate, FormatsThePatternsInUse)
{
    const TDate day = EncodeDate(2024, 5, 3) + 23.0 / 24 + 59.0 / 1440;
    EXPECT_EQ(FormatDateTime("YYYY-MM-DD", day), "2024-05-03");
    EXPECT_EQ(FormatDateTime("yyyy年mm月", day), "2024年05月");
    EXPECT_EQ(FormatDateTime("yyyy", day), "2024");
    EXPECT_EQ(FormatDateTime("m", day), "5");
    EXPECT_EQ(FormatDateTime("dd", day), "03");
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
    EXPECT_LE(after - before, 1);
    EXPECT_GE(now, before);
    EXPECT_LT(now, after + 1);
    EXPECT_TRUE(WholeDay(now) == before || WholeDay(now) == after);
}

} // namespace
