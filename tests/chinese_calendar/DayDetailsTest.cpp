/*
 * Tests the facts gathered for one civil date (week day, lunar date, sexagenary year, month and
 * day, solar term moment and festival) and the Chinese text built from them. DayDetailsOf gives
 * the facts, DayDetailLines the lines and DayName a calendar cell's phrase, while FestivalOf picks
 * a festival from a lunar date, the next day's lunar date and a term index. Known days are checked
 * line by line, both from year, month and day and from an encoded date value. Sweeps check the
 * week day over the whole range and that each lunar festival falls once a lunar year from 1901 to
 * 2100, and dates the calendar never shows give no details.
 */
#include "chinese_calendar/DayDetails.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace CnCalendar;

namespace {

using Lines = std::vector<std::string>;

// Lines in order: the date and week day, the lunar date with the year's name and animal (or
// 无农历日期), the cycle's year, month and day, then a term line and a festival line when the day has
// them.
struct DayCase
{
    Integer y, m, d;
    Lines expected;
    const char* why;
};

// The lunar year changes at 春节 and the cycle's year at 立春, so the two can differ, as the
// 2024-02-04 and 2023-01-22 rows show.
const DayCase kDayCases[] = {
    {2026, 12, 17, {"2026年12月17日 星期四", "农历十一月初九, 丙午年 (马)", "丙午年 庚子月 乙丑日"},
        "an ordinary day"},
    {2024, 2, 4,
        {"2024年2月4日 星期日", "农历十二月廿五, 癸卯年 (兔)", "甲辰年 乙丑月 戊戌日", "立春 2月4日 16:27"},
        "立春 before 春节: the lunar year is still 癸卯, the cycle's year is already 甲辰"},
    {2024, 8, 7,
        {"2024年8月7日 星期三", "农历七月初四, 甲辰年 (龙)", "甲辰年 辛未月 癸卯日", "立秋 8月7日 08:09"},
        "the month changes later that day"},
    {2024, 4, 4,
        {"2024年4月4日 星期四", "农历二月廿六, 甲辰年 (龙)", "甲辰年 丁卯月 戊戌日", "清明 4月4日 15:02",
            "清明节"},
        "清明 is a term and a festival"},
    {2024, 2, 10, {"2024年2月10日 星期六", "农历一月初一, 甲辰年 (龙)", "甲辰年 丙寅月 甲辰日", "春节"},
        "春节"},
    {2023, 1, 22, {"2023年1月22日 星期日", "农历一月初一, 癸卯年 (兔)", "壬寅年 癸丑月 庚辰日", "春节"},
        "春节 before 立春: the lunar year is already 癸卯, the cycle's year still 壬寅"},
    {2009, 5, 28, {"2009年5月28日 星期四", "农历五月初五, 己丑年 (牛)", "己丑年 己巳月 癸酉日", "端午"},
        "端午"},
    {2009, 6, 27, {"2009年6月27日 星期六", "农历闰五月初五, 己丑年 (牛)", "己丑年 庚午月 癸卯日"},
        "the fifth day of a leap fifth month is no 端午"},
    {2025, 1, 28, {"2025年1月28日 星期二", "农历十二月廿九, 甲辰年 (龙)", "甲辰年 丁丑月 丁酉日", "除夕"},
        "除夕 on the 29th: the twelfth month of 甲辰 has 29 days"},
    {2025, 1, 27, {"2025年1月27日 星期一", "农历十二月廿八, 甲辰年 (龙)", "甲辰年 丁丑月 丙申日"},
        "the day before 除夕"},
    {1582, 10, 4, {"1582年10月4日 星期四", "农历九月十八, 壬午年 (马)", "壬午年 庚戌月 癸酉日"},
        "last Julian day"},
    {1582, 10, 15, {"1582年10月15日 星期五", "农历九月十九, 壬午年 (马)", "壬午年 庚戌月 甲戌日"},
        "first Gregorian day, the next day"},
    {3000, 2, 4, {"3000年2月4日 星期二", "无农历日期", "庚申年 丁丑月 乙卯日", "立春 2月4日 约13时"},
        "past the lunar tables: terms and the cycle go on; the term's hour is approximate"},
    {2033, 12, 22, {"2033年12月22日 星期四", "农历闰十一月初一, 癸丑年 (牛)", "癸丑年 甲子月 丁未日"},
        "first day of a leap eleventh month"},
};

} // namespace

TEST(DayDetailLines, KnownDays)
{
    for (const auto& c : kDayCases) {
        const auto details = DayDetailsOf(c.y, c.m, c.d);
        ASSERT_TRUE(details) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(DayDetailLines(*details), c.expected) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;
        // The overload taking a date value must give the same lines.
        EXPECT_EQ(DayDetailLines(EncodeDate(c.y, c.m, c.d)), c.expected)
            << "as a date value: " << c.y << '-' << c.m << '-' << c.d;
    }
}

// The minute where the ephemeris table gives it, an approximate hour elsewhere.
TEST(DayDetailLines, TermTimeToTheMinuteOnlyInTheTableYears)
{
    const struct
    {
        Integer y, m, d;
        const char* expected;
        const char* why;
    } cases[] = {
        {1799, 12, 22, "冬至 12月22日 约2时", "the year before the table: 02:26 by the formula"},
        {1799, 2, 4, "立春 2月4日 约2时", "01:46 by the formula rounds up to the hour"},
        {1800, 12, 22, "冬至 12月22日 08:16", "the table's first year"},
        {2200, 12, 22, "冬至 12月22日 10:27", "the table's last year"},
        {2201, 12, 22, "冬至 12月22日 约16时", "the year after the table: 16:24 by the formula"},
        {2216, 3, 20, "春分 3月20日 约23时", "23:59:48 by the formula: not carried into the next day"},
    };
    // Outside the table years the hour is the formula's time to the nearest hour, but a time close
    // to midnight stays at 23 and is not carried into the next day.
    for (const auto& c : cases) {
        const auto details = DayDetailsOf(c.y, c.m, c.d);
        ASSERT_TRUE(details) << c.y << '-' << c.m << '-' << c.d;
        const Lines lines = DayDetailLines(*details);
        // Guards lines[3], the term line, against a day without a term.
        ASSERT_GE(lines.size(), 4u) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(lines[3], c.expected) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;
    }
}

TEST(DayDetailsOf, FactsBehindTheLines)
{
    const auto liChun = DayDetailsOf(2024, 2, 4);
    ASSERT_TRUE(liChun);
    EXPECT_EQ(liChun->WeekDay, 0);
    // 癸卯 is the lunar year begun in 2023, so the date still carries year 2023 on 4 February 2024.
    EXPECT_EQ(liChun->Lunar, (TCnLunarDate {2023, 12, 25, false}));
    // Index 39 has stem 39 % 10 = 9, 癸, and branch 39 % 12 = 3, 卯.
    EXPECT_EQ(liChun->LunarYearGanZhi, 39); // 癸卯
    EXPECT_EQ(liChun->GanZhi, GetGanZhi(EncodeDate(2024, 2, 4)));
    ASSERT_TRUE(liChun->Term);
    // Term 0 is 立春, at the same 2-4 16:27 that the line gives.
    EXPECT_EQ(*liChun->Term, (TCnTermMoment {0, 2, 4, 16, 27, true}));
    EXPECT_EQ(liChun->Festival, "");

    const auto far = DayDetailsOf(9999, 12, 31);
    ASSERT_TRUE(far);
    // Past the lunar tables Day 0 stands for no lunar date, and the lunar year's index is -1.
    EXPECT_EQ(far->Lunar.Day, 0);
    EXPECT_EQ(far->LunarYearGanZhi, -1);
    EXPECT_FALSE(far->Term);
}

// ConvertToLunar numbers the lunar year begun in 1 BC as 0, which has no
// name of its own; 1 BC is 庚申, AD 1 辛酉.
TEST(DayDetailLines, LunarYearZeroIsOneBC)
{
    const Lines lines = DayDetailLines(EncodeDate(1, 1, 1));
    ASSERT_GE(lines.size(), 2u);
    // AD 1 began on a Saturday in the Julian calendar.
    EXPECT_EQ(lines[0], "1年1月1日 星期六");
    EXPECT_EQ(lines[1], "农历十一月十九, 庚申年 (猴)");
}

TEST(DayDetailsOf, NothingForDatesTheCalendarNeverShows)
{
    const struct
    {
        Integer y, m, d;
        const char* why;
    } cases[] = {
        {1582, 10, 5, "first day of the reform gap"},
        {1582, 10, 14, "last day of the reform gap"},
        {0, 1, 1, "no year 0"},
        {-1, 1, 1, "before year 1"},
        {10000, 1, 1, "after 9999"},
        {2024, 13, 1, "no month 13"},
        {2024, 4, 31, "no 31 April"},
        {2023, 2, 29, "not a leap year"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DayDetailsOf(c.y, c.m, c.d)) << c.y << '-' << c.m << '-' << c.d << ": " << c.why;

    EXPECT_TRUE(DayDetailsOf(1500, 2, 29)) << "a Julian leap day";
    EXPECT_TRUE(DayDetailLines(EncodeDate(1, 1, 1) - 1).empty()) << "a date value before year 1";
    // Adding 0.99 day stays within 4 February, so the lines must not change.
    EXPECT_EQ(DayDetailLines(EncodeDate(2024, 2, 4) + 0.99), DayDetailLines(EncodeDate(2024, 2, 4)))
        << "the time of day is ignored";
}

// The week day is counted from the historical date; a date value decodes to
// the same numbers, so both must agree: sampled over the whole range, and
// every day of the year of the reform.
TEST(DayDetailsOf, WeekDayAgreesWithTheDateValue)
{
    const auto check = [](TDate day) {
        if (const auto details = DayDetailsOf(day)) { // nothing for a gap date of 1582
            EXPECT_EQ(details->WeekDay, WeekDayOf(day)) << FormatDateTime("yyyy-mm-dd", day);
        }
    };
    // A step of 97 days samples the range without keeping to one week day.
    for (TDate day = EncodeDate(1, 1, 1); day <= EncodeDate(9999, 12, 31); day += 97)
        check(day);
    for (TDate day = EncodeDate(1582, 1, 1); day <= EncodeDate(1582, 12, 31); ++day)
        check(day);
}

TEST(FestivalOf, LunarDaysTermsAndTheEve)
{
    const TCnLunarDate none {};
    const TCnLunarDate ordinary {2024, 3, 10, false};
    // Term -1 means no term that day; next is the lunar date of the following day, which decides
    // 除夕.
    const struct
    {
        TCnLunarDate day, next;
        Integer term;
        const char* expected;
        const char* why;
    } cases[] = {
        {{2024, 1, 1, false}, {2024, 1, 2, false}, -1, "春节", ""},
        {{2024, 1, 15, false}, ordinary, -1, "元宵", ""},
        {{2024, 5, 5, false}, ordinary, -1, "端午", ""},
        {{2024, 7, 7, false}, ordinary, -1, "七夕", ""},
        {{2024, 7, 15, false}, ordinary, -1, "中元", ""},
        {{2024, 8, 15, false}, ordinary, -1, "中秋", ""},
        {{2024, 9, 9, false}, ordinary, -1, "重阳", ""},
        {{2024, 12, 8, false}, ordinary, -1, "腊八", ""},
        {{2024, 1, 1, true}, ordinary, -1, "", "a leap first month is no new year"},
        {{2024, 8, 15, true}, ordinary, -1, "", "leap month"},
        {{2024, 12, 30, false}, {2025, 1, 1, false}, -1, "除夕", "30-day twelfth month"},
        {{2024, 12, 29, false}, {2025, 1, 1, false}, -1, "除夕", "29-day twelfth month"},
        {{2024, 12, 29, false}, {2024, 12, 30, false}, -1, "", "a 30-day month goes on"},
        {{2024, 12, 29, true}, {2025, 1, 1, false}, -1, "除夕", "a leap twelfth month closes the year"},
        {{2024, 12, 29, false}, {2024, 1, 1, true}, -1, "", "followed by a leap first month"},
        {{2024, 2, 26, false}, ordinary, 4, "清明节", "清明 by its term"},
        {none, none, 4, "清明节", "清明 without a lunar date"},
        {ordinary, ordinary, 3, "", "春分 is no festival"},
        {none, {2025, 1, 1, false}, -1, "", "no lunar date"},
        {ordinary, ordinary, 24, "", "no such term"},
        {ordinary, ordinary, -2, "", "no such term"},
    };
    // 除夕 comes from the next day being a non-leap first month's day 1, not from the day's own
    // number; term 4 gives 清明节 even without a lunar date, and a term index outside 0..23 gives
    // nothing.
    for (const auto& c : cases)
        EXPECT_EQ(FestivalOf(c.day, c.next, c.term), c.expected)
            << c.day.Month << '/' << c.day.Day << (c.day.IsLeap ? " leap" : "") << " term " << c.term << ": "
            << c.why;
}

// Over two centuries of real dates: each lunar festival falls once a lunar
// year, never in a leap month, and 除夕 is the day right before 春节.
TEST(DayDetailsOf, EachFestivalOnceALunarYear)
{
    // Counts per lunar year and festival; 除夕 is checked by its place before 春节 instead, and 清明节
    // comes from the solar term, not the lunar date.
    std::map<std::pair<Integer, std::string>, int> count;
    std::string festivalBefore;
    for (TDate day = EncodeDate(1901, 1, 1); day <= EncodeDate(2100, 12, 31); ++day) {
        const auto details = DayDetailsOf(day);
        ASSERT_TRUE(details);
        const std::string& festival = details->Festival;
        if (festival == "春节") {
            EXPECT_EQ(festivalBefore, "除夕") << FormatDateTime("yyyy-mm-dd", day);
        }
        if (!festival.empty() && festival != "除夕" && festival != "清明节") {
            EXPECT_FALSE(details->Lunar.IsLeap) << festival << ' ' << FormatDateTime("yyyy-mm-dd", day);
            // A year with no count is inserted as 0 by the check below and fails there.
            ++count[{details->Lunar.Year, festival}];
        }
        festivalBefore = festival;
    }
    for (const auto& [key, n] : count)
        EXPECT_EQ(n, 1) << key.second << " of lunar year " << key.first;
    // Lunar years 1901 to 2099 lie wholly inside, 8 festivals each.
    for (Integer year = 1901; year <= 2099; ++year)
        for (const char* name : {"春节", "元宵", "端午", "七夕", "中元", "中秋", "重阳", "腊八"})
            EXPECT_EQ((count[{year, name}]), 1) << name << ' ' << year;
}

// The short phrase of a calendar cell: the lunar date always, then the term
// and the festival, and the month only where asked for.
TEST(DayName, SaysTheDayTheLunarDateTermAndFestival)
{
    const struct
    {
        Integer y, m, d;
        bool withMonth;
        const char* expected;
    } cases[] = {
        {2026, 12, 17, false, "17日 农历十一月初九"},
        {2026, 11, 29, true, "11月29日 农历十月廿一"},
        {2024, 2, 4, false, "4日 农历十二月廿五 立春"},
        {2024, 4, 4, false, "4日 农历二月廿六 清明 清明节"},
        {2024, 2, 10, false, "10日 农历一月初一 春节"},
        {2009, 6, 27, false, "27日 农历闰五月初五"},
        {1582, 10, 15, true, "10月15日 农历九月十九"},
        {3000, 2, 4, false, "4日 立春"},
    };
    // Without a lunar date, as on 3000-02-04, the phrase keeps only the day and the term.
    for (const auto& c : cases) {
        const auto details = DayDetailsOf(c.y, c.m, c.d);
        ASSERT_TRUE(details) << c.y << '-' << c.m << '-' << c.d;
        EXPECT_EQ(DayName(*details, c.withMonth), c.expected) << c.y << '-' << c.m << '-' << c.d;
    }
}
