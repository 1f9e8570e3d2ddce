#include "TermTime.h"
#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

using namespace CnCalendar;

namespace {

// Five decimals are what the reference figures carry.
constexpr Extended kFiveDecimals = 0.000005L;

} // namespace

TEST(SolarTermMoment, ReferenceMomentsOf2024)
{
    const struct
    {
        Integer term;
        Extended moment;
    } cases[] = {
        {1, 6.19938L},
        {3, 35.68431L},
        {15, 220.33312L},
        {24, 356.72085L},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SolarTermMoment(2024, c.term), c.moment, kFiveDecimals) << "term " << c.term;
}

TEST(SolarTermMoment, YearsUpToZeroAreComputedOneYearLater)
{
    for (Integer term = 1; term <= 24; ++term)
        EXPECT_EQ(SolarTermMoment(0, term), SolarTermMoment(1, term)) << "term " << term;
    // 1 BC is computed as year 0, not as year -1: its moments differ from 2 BC's.
    EXPECT_NE(SolarTermMoment(-1, 1), SolarTermMoment(-2, 1));
    EXPECT_NE(SolarTermMoment(-1, 1), SolarTermMoment(0, 1));
}

TEST(SolarTermDate, EveryTermOf2024)
{
    const TermTime expected[24] = {
        {1, 6, 4, 47},
        {1, 20, 22, 6},
        {2, 4, 16, 25},
        {2, 19, 12, 12},
        {3, 5, 10, 20},
        {3, 20, 11, 4},
        {4, 4, 14, 57},
        {4, 19, 21, 56},
        {5, 5, 8, 3},
        {5, 20, 20, 54},
        {6, 5, 12, 2},
        {6, 21, 4, 44},
        {7, 6, 22, 12},
        {7, 22, 15, 35},
        {8, 7, 8, 0}, // 07:59.69 rounds to 60 minutes and carries into the hour
        {8, 22, 22, 43},
        {9, 7, 11, 1},
        {9, 22, 20, 32},
        {10, 8, 2, 50},
        {10, 23, 6, 5},
        {11, 7, 6, 12},
        {11, 22, 3, 50},
        {12, 6, 23, 13},
        {12, 21, 17, 18},
    };
    for (Integer i = 0; i < 24; ++i)
        EXPECT_EQ(termTime(2024, i), expected[i]) << "term index " << i;
}

TEST(SolarTermDate, FarYearsAndJulianYears)
{
    const struct
    {
        Integer year, termIndex;
        TermTime expected;
        const char* why;
    } cases[] = {
        {9999, 0, {1, 2, 19, 29}, "小寒 at the end of the range"},
        {9999, 23, {12, 18, 12, 18}, "冬至 at the end of the range"},
        {1500, 0, {1, -4, 23, 30}, "Julian 小寒 falls in the year before: no real date"},
        {1500, 1, {1, 11, 17, 6}, "Julian 大寒 in the first half of January"},
        {1582, 23, {12, 12, 10, 2}, "after the reform the gap is not removed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(termTime(c.year, c.termIndex), c.expected) << c.year << ' ' << c.termIndex << ": " << c.why;
    EXPECT_NEAR(SolarTermMoment(1500, 1), -3.0207L, 0.00005L);
}

TEST(SolarTermDate, IndexOutOfRangeGivesFalseAndZeros)
{
    for (const Integer index : {-1, 24, 100}) {
        TermTime t {7, 7, 7, 7};
        EXPECT_FALSE(SolarTermDate(2024, index, t.month, t.day, t.hour, t.minute)) << index;
        EXPECT_EQ(t, (TermTime {0, 0, 0, 0})) << index;
    }
}

TEST(SolarTermOfDate, NameIndexOnTheTermDayOnly)
{
    const struct
    {
        Integer y, m, d, expected;
    } cases[] = {
        {2024, 2, 4, 0}, // 立春
        {2024, 2, 5, -1}, {2024, 2, 3, -1}, {2024, 1, 6, 22}, // 小寒
        {2024, 1, 20, 23}, // 大寒
        {2024, 12, 6, 20}, // 大雪
        {2024, 12, 21, 21}, // 冬至
        {2024, 8, 7, 12}, // 立秋, moment just before 08:00
        {2024, 0, 10, -1}, {2024, 13, 20, -1}, {1500, 1, 11, -1}, // 大寒 is looked for only on days 15..31
        {1500, 12, 31, -1}, // 小寒 of 1501 is not in 1500's list
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolarTermOfDate(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
}

// Gregorian years of the lunar tables: the terms rise through the year, two
// in each month, the first in days 1..14, the second from the 15th, and each
// one is found again on its day.
TEST(SolarTermOfDate, EveryTermOfEveryGregorianYearIsFoundOnItsDay)
{
    int failures = 0;
    for (Integer year = 1583; year <= 2800 && failures < 5; ++year) {
        for (Integer i = 0; i < 24; ++i) {
            const TermTime t = termTime(year, i);
            const bool inItsHalf
                = t.month == i / 2 + 1 && (i % 2 == 0 ? t.day >= 1 && t.day <= 14 : t.day >= 15);
            const bool rising = i == 0 || SolarTermMoment(year, i + 1) > SolarTermMoment(year, i);
            const Integer nameIndex = (i + 22) % 24;
            if (!inItsHalf || !rising || SolarTermOfDate(year, t.month, t.day) != nameIndex) {
                ADD_FAILURE() << year << " term index " << i << " at " << t;
                ++failures;
            }
        }
    }
}

TEST(GetJieQi, NameOnTheTermDayWhateverTheHour)
{
    const TDate liChun = EncodeDate(2024, 2, 4);
    EXPECT_EQ(GetJieQi(liChun), "立春");
    EXPECT_EQ(GetJieQi(liChun + 0.1), "立春");
    EXPECT_EQ(GetJieQi(liChun + 0.99), "立春");
    EXPECT_EQ(GetJieQi(EncodeDate(2024, 2, 5)), "");
    EXPECT_EQ(GetJieQi(EncodeDate(2024, 12, 21)), "冬至");
    EXPECT_EQ(GetJieQi(EncodeDate(2024, 1, 6)), "小寒");
}

TEST(GetJieQi, UndecodableDateGivesNoName)
{
    EXPECT_EQ(GetJieQi(-1.0e9), "");
    EXPECT_EQ(GetJieQi(1.0e9), "");
}

TEST(JieQiNames, StartAtLiChunAndEndAtDaHan)
{
    EXPECT_EQ(JieQiNames[0], "立春");
    EXPECT_EQ(JieQiNames[14], "白露");
    EXPECT_EQ(JieQiNames[21], "冬至");
    EXPECT_EQ(JieQiNames[23], "大寒");
}
