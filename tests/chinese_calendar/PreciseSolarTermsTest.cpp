#include "chinese_calendar/PreciseSolarTerms.h"
#include "TermTime.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/SolarTermFormula.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CnCalendar;

namespace {

constexpr Extended kHalfHour = 30.0L / (24 * 60);

} // namespace

// Terms whose formula moment falls a few minutes on the wrong side of midnight.
TEST(PreciseSolarTerms, TermsNearMidnightFallOnTheirTrueDay)
{
    const struct
    {
        Integer year, termIndex;
        TermTime expected;
        Integer wrongDay; // where the formula put it
        const char* name;
    } cases[] = {
        {2016, 12, {7, 7, 0, 3}, 6, "小暑"},
        {1979, 1, {1, 20, 23, 59}, 21, "大寒"},
        {2051, 5, {3, 20, 23, 59}, 21, "春分"},
        {2083, 2, {2, 3, 23, 58}, 4, "立春"},
    };
    for (const auto& c : cases) {
        const TermTime& e = c.expected;
        EXPECT_EQ(termTime(c.year, c.termIndex), e) << c.year << ' ' << c.name;
        const Integer nameIndex = JieQiNameIndexOfTerm(c.termIndex);
        EXPECT_EQ(SolarTermOfDate(c.year, e.month, e.day), nameIndex) << c.year << ' ' << c.name;
        EXPECT_EQ(SolarTermOfDate(c.year, e.month, c.wrongDay), -1) << c.year << ' ' << c.name;
        EXPECT_EQ(GetJieQi(EncodeDate(c.year, e.month, e.day)), c.name) << c.year;
        EXPECT_EQ(GetJieQi(EncodeDate(c.year, e.month, c.wrongDay)), "") << c.year << ' ' << c.name;
    }
}

// Every term of the table's years comes from the table, within the
// formula's known error of it, and is shown on the day of its moment: the
// day a term falls on and the time shown for it agree.
TEST(PreciseSolarTerms, EveryTermOfTheTableYearsIsShownOnTheDayOfItsMoment)
{
    int failures = 0;
    for (Integer year = kFirstPreciseTermYear; year <= kLastPreciseTermYear && failures < 5; ++year) {
        for (Integer term = 1; term <= 24; ++term) {
            const auto precise = PreciseSolarTermMoment(year, term);
            ASSERT_TRUE(precise) << year << " term " << term;
            EXPECT_EQ(SolarTermMoment(year, term), *precise) << year << " term " << term;
            const Extended formula = SolarTermMomentByFormula(year, term);
            EXPECT_LT(std::fabs(*precise - formula), kHalfHour) << year << " term " << term;

            const TermTime t = termTime(year, term - 1);
            const Extended dayStart = std::floor(*precise);
            const Extended minutes = (*precise - dayStart) * 24 * 60;
            const bool sameDay = SolarTermOfDate(year, t.month, t.day) == JieQiNameIndexOfTerm(term - 1);
            // The minute shown is the moment's, rounded, but 23:59 at the end of a day.
            const bool sameMinute = std::fabs(t.hour * 60 + t.minute - minutes) <= 0.5L + 1e-6L
                || (t.hour == 23 && t.minute == 59 && minutes > 23 * 60 + 59);
            if (!sameDay || !sameMinute) {
                ADD_FAILURE() << year << " term " << term << ": shown " << t << ", moment " << *precise;
                ++failures;
            }
        }
    }
}

// Published minutes (UTC+8), where the formula is minutes off.
TEST(PreciseSolarTerms, PublishedMinutes)
{
    const struct
    {
        Integer year, termIndex;
        TermTime expected;
        const char* name;
    } cases[] = {
        {2026, 23, {12, 22, 4, 50}, "冬至, 04:53 by the formula"},
        {2024, 2, {2, 4, 16, 27}, "立春, 16:25 by the formula"},
        {2024, 5, {3, 20, 11, 6}, "春分, 11:04 by the formula"},
        {2024, 11, {6, 21, 4, 51}, "夏至, 04:44 by the formula"},
        {2024, 23, {12, 21, 17, 21}, "冬至, 17:18 by the formula"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(termTime(c.year, c.termIndex), c.expected) << c.year << ' ' << c.name;
}

TEST(PreciseSolarTerms, NothingChangesOutsideItsYears)
{
    for (const Integer year : {-100, 0, 1582, 1799, 2201, 2204, 9999}) {
        for (Integer term = 1; term <= 24; ++term) {
            EXPECT_FALSE(PreciseSolarTermMoment(year, term)) << year << " term " << term;
            EXPECT_EQ(SolarTermMoment(year, term), SolarTermMomentByFormula(year, term))
                << year << ' ' << term;
        }
    }
    for (const Integer term : {0, 25})
        EXPECT_FALSE(PreciseSolarTermMoment(2016, term)) << term;
}

// The year and month of the sexagenary cycle change with the precise moments.
TEST(PreciseSolarTerms, CycleYearAndMonthFollowThem)
{
    // 立春 2083 is at 23:58 on 3 February, so that whole day opens the new year.
    EXPECT_EQ(YearGanZhi(2083, 2, 3), YearGanZhiByNumber(2083));
    EXPECT_EQ(YearGanZhi(2083, 2, 2), YearGanZhiByNumber(2082));

    // 小暑 2016 opens the sixth solar month at 00:03 on 7 July, not on 6 July.
    const struct
    {
        Integer day, hour, month;
    } cases[] = {{6, 23, 5}, {7, 0, 5}, {7, 1, 6}};
    for (const auto& c : cases) {
        Integer year = 2016, month = 7;
        ASSERT_TRUE(SolarMonthOf(year, month, c.day, c.hour));
        EXPECT_EQ(year, 2016);
        EXPECT_EQ(month, c.month) << "7-" << c.day << ' ' << c.hour << 'h';
    }
}

// Minute rounding carries within the day but never across midnight.
TEST(SolarTermDate, MomentInTheLastHalfMinuteStaysOnItsDay)
{
    const struct
    {
        Integer year, termIndex;
        TermTime expected;
        const char* why;
    } cases[] = {
        {1979, 1, {1, 20, 23, 59}, "大寒 at 23:59:54 from the table"},
        {2216, 5, {3, 20, 23, 59}, "春分 by the formula at 23:59:48"},
        {2212, 9, {5, 21, 8, 0}, "小满 by the formula at 07:59.81 rounds up to 08:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(termTime(c.year, c.termIndex), c.expected) << c.year << ": " << c.why;
    EXPECT_EQ(SolarTermOfDate(2216, 3, 20), 3); // 春分
    EXPECT_EQ(SolarTermOfDate(2216, 3, 21), -1);
}
