// The label under a day, as the month calendar and cncal both show it.
#include "chinese_calendar/DayLabel.h"

#include <gtest/gtest.h>

namespace {

// Each row checks the order of choice. A solar term comes first, then the stem-branch day when
// ganZhi is set, otherwise the lunar month name on day 1 or the lunar day. With no term and no
// lunar date, the label is empty.
TEST(DayLabel, TermThenStemBranchDayThenLunarMonthOrDay)
{
    const struct
    {
        int32_t y, m, d;
        bool ganZhi;
        const char* expected;
        const char* why;
    } cases[] = {
        {2024, 2, 4, false, "立春", "a solar term wins over the lunar day 廿五"},
        {2024, 2, 10, false, "一月", "first day of a lunar month"},
        {2024, 2, 11, false, "初二", "lunar day"},
        {2024, 2, 9, false, "三十", "last day of a long lunar month"},
        {2023, 3, 22, false, "闰二月", "first day of a leap month"},
        {3000, 2, 4, false, "立春", "terms go on past the lunar tables"},
        {3000, 2, 10, false, "", "no lunar date after 2800"},
        {1582, 10, 10, false, "", "a day the reform dropped has no lunar date"},
        {2024, 2, 4, true, "立春", "a solar term wins over the stem-branch day too"},
        {2024, 2, 10, true, "甲辰", "the stem-branch day replaces the lunar month"},
        {2019, 3, 12, true, "戊申", "the stem-branch day replaces the lunar day"},
        {3000, 2, 10, true, "辛酉", "stem-branch days go on past the lunar tables"},
    };
    // The date and the row's reason are streamed so that a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(CnCalendar::DayLabel(EncodeDate(c.y, c.m, c.d), c.ganZhi), c.expected)
            << c.y << '-' << c.m << '-' << c.d << (c.ganZhi ? " stem-branch" : "") << ": " << c.why;
}

} // namespace
