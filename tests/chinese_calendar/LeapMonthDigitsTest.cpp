#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

#include <map>

using namespace CnCalendar;

namespace {

TEST(LeapMonthDigits, HoldsOneDigitForEveryYearFromMinus849To2800)
{
    ASSERT_EQ(LeapMonthDigits.size(), 3650u);
    const std::map<char, int> expected {{'0', 2308}, {'1', 61}, {'2', 83}, {'3', 155}, {'4', 120}, {'5', 166},
        {'6', 150}, {'7', 124}, {'8', 90}, {'9', 140}, {'a', 86}, {'b', 51}, {'c', 116}};
    std::map<char, int> counts;
    for (const char c : LeapMonthDigits)
        ++counts[c];
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(LeapMonthDigits.substr(0, 40), "0c0080050010a0070030c0080050010a0070030c");
    EXPECT_EQ(LeapMonthDigits.substr(3610), "6005003070060030800600500307006003080060");
}

// The table stays as published; LeapMonthOfYear and
// CountLeapMonths read it with the almanac's rows of 1648-1661.
TEST(LeapMonthOfYear, ReadsTheDigitOfTheYear)
{
    struct Case
    {
        Integer year;
        Integer leapMonth;
    };
    const Case cases[] = {{1900, 8}, {1984, 10}, {2017, 6}, {2020, 4}, {2023, 2}, {2025, 6}, {2033, 11},
        {2262, 1}, {2000, 0}, {2024, 0}, {-849, 0}, {-848, 12}, {2800, 0}, {2799, 6}, {0, 0},
        // the almanac's leap months of 1648-1661 in place of the table's digits
        {1648, 4}, {1650, 0}, {1651, 2}, {1653, 6}, {1659, 3}, {1661, 7}, {1647, 0}, {1656, 5}, {1662, 0},
        // outside the table
        {-850, -1}, {2801, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LeapMonthOfYear(c.year), c.leapMonth) << c.year;
}

TEST(CountLeapMonths, CountsTheYearItselfAndEveryYearBefore)
{
    struct Case
    {
        Integer year;
        Integer count;
    };
    const Case cases[]
        = {{-849, 0}, {-848, 1}, {-1, 311}, {0, 311}, {1, 311}, {2023, 1056}, {2024, 1056}, {2800, 1342},
            // nothing before the table, all of it after
            {-2000, 0}, {9999, 1342},
            // the almanac's leap months of 1648-1661: 1650's moves to 1651 (the
            // table counts 919 through 1650); before and after, the table's count
            {1647, 917}, {1648, 918}, {1649, 918}, {1650, 918}, {1651, 919}, {1661, 923}, {1662, 923}};
    for (const Case& c : cases)
        EXPECT_EQ(CountLeapMonths(c.year), c.count) << c.year;
}

} // namespace
