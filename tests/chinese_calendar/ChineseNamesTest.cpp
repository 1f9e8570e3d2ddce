/*
 * Tests the Chinese name tables and formatters of CnCalendar: sexagenary names built from stems
 * and branches, zodiac names, and the spellings of lunar days, months and years. Each is checked
 * on a table of cases, including inputs out of range, which must give empty or bare text. A sweep
 * over a wide range of years and the int extremes checks that a year's spelling only ever uses the
 * numerals, 零 and 年, with madeOf doing the word matching.
 */
#include "chinese_calendar/CnCalendar.h"

#include <climits>
#include <gtest/gtest.h>

using namespace CnCalendar;

namespace {

struct NameCase
{
    Integer value;
    const char* expected;
};

// True when text is a sequence of the given words only.
bool madeOf(std::string_view text, std::initializer_list<std::string_view> words)
{
    // Greedy: the first word in list order that prefixes the rest is taken, with no backtracking;
    // an empty text counts as made of the words.
    while (!text.empty()) {
        bool matched = false;
        for (const std::string_view word : words) {
            if (text.starts_with(word)) {
                text.remove_prefix(word.size());
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

} // namespace

TEST(GanZhiNames, StemThenBranchForEachIndex)
{
    // Index i pairs stem i % 10 with branch i % 12; for 40 that is stem 0 and branch 4, 甲辰.
    for (size_t i = 0; i < 60; ++i)
        EXPECT_EQ(GanZhiNames[i], std::string(StemNames[i % 10]) + std::string(BranchNames[i % 12])) << i;
    EXPECT_EQ(GanZhiNames[40], "甲辰");
}

TEST(GanZhiName, IndexOrEmpty)
{
    // 60 and -1 lie outside the 60 names and give empty text.
    const NameCase cases[] = {{0, "甲子"}, {1, "乙丑"}, {59, "癸亥"}, {60, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GanZhiName(c.value), c.expected) << c.value;
}

TEST(ShengXiaoName, BranchOrEmpty)
{
    const NameCase cases[] = {{0, "鼠"}, {4, "龙"}, {11, "猪"}, {12, ""}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ShengXiaoName(c.value), c.expected) << c.value;
}

TEST(FormatLunarDay, PrefixesAndRoundTens)
{
    const NameCase cases[] = {
        {1, "初一"},
        {10, "初十"},
        {11, "十一"},
        {19, "十九"},
        {20, "二十"},
        {21, "廿一"},
        {29, "廿九"},
        {30, "三十"},
        {0, ""},
        {31, ""},
        {-1, ""},
        {INT_MIN, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLunarDay(c.value), c.expected) << c.value;
}

TEST(FormatLunarMonth, NumeralsLeapMarkAndOutOfRange)
{
    const struct
    {
        Integer month;
        bool leap;
        const char* expected;
    } cases[] = {
        {1, false, "一月"},
        {10, false, "十月"},
        {11, false, "十一月"},
        {12, false, "十二月"},
        {11, true, "闰十一月"},
        {12, true, "闰十二月"},
        {0, false, "月"},
        {13, true, "闰月"},
        {-3, false, "月"},
    };
    // Month 0, 13 and -3 give no numeral, only 月, with 闰 still put before it when leap is set.
    for (const auto& c : cases)
        EXPECT_EQ(FormatLunarMonth(c.month, c.leap), c.expected) << c.month << (c.leap ? " leap" : "");
}

TEST(FormatLunarYear, DigitByDigitWithZero)
{
    const NameCase cases[] = {
        {2024, "二零二四年"},
        {2000, "二零零零年"},
        {1984, "一九八四年"},
        {2010, "二零一零年"},
        {1905, "一九零五年"},
        {1000, "一零零零年"},
        {9999, "九九九九年"},
        // Outside the four-digit years the same spelling goes on.
        {618, "六一八年"},
        {5, "五年"},
        {10, "一零年"},
        {10000, "一零零零零年"},
        // No spelling for year 0 and the years before Christ.
        {0, ""},
        {-1, ""},
        {-2024, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLunarYear(c.value), c.expected) << c.value;
}

// Any year, however large or negative, is spelled from the numerals one to
// nine, 零 and 年 alone; under the address sanitizer this also shows that no
// digit ever indexes past NumeralNames.
TEST(FormatLunarYear, NeverLeavesTheNumerals)
{
    const auto check = [](Integer year) {
        const std::string text = FormatLunarYear(year);
        EXPECT_TRUE(text.empty()
            || madeOf(text,
                {NumeralNames[1], NumeralNames[2], NumeralNames[3], NumeralNames[4], NumeralNames[5],
                    NumeralNames[6], NumeralNames[7], NumeralNames[8], NumeralNames[9], "零", "年"}))
            << year << ": " << text;
    };
    // Empty text passes, which is what year 0 and the years before it give.
    for (Integer year = -20000; year <= 20000; ++year)
        check(year);
    for (const Integer year : {INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1, 1000000000})
        check(year);
    // INT_MAX is 2147483647, spelled digit by digit.
    EXPECT_EQ(FormatLunarYear(INT_MAX), "二一四七四八三六四七年");
}
