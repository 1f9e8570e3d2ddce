#include "chinese_calendar/PreciseSolarTerms.h"
#include "TermTime.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/SolarTermFormula.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CnCalendar;

namespace {

constexpr Extended kHalfHour = 30.0L / (24 * 60);

bool formulaNearMidnight(Integer year, Integer term)
{
    const Extended moment = SolarTermMomentByFormula(year, term);
    const Extended fraction = moment - std::floor(moment);
    return fraction <= kHalfHour || fraction >= 1 - kHalfHour;
}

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

// Only terms near midnight are replaced, every one of them is, and the
// replacement stays within the formula's known error.
TEST(PreciseSolarTerms, TableReplacesExactlyTheTermsNearMidnight)
{
    int replaced = 0;
    for (Integer year = 1900; year <= 2100; ++year) {
        for (Integer term = 1; term <= 24; ++term) {
            const Extended formula = SolarTermMomentByFormula(year, term);
            const auto precise = PreciseSolarTermMoment(year, term);
            ASSERT_EQ(precise.has_value(), formulaNearMidnight(year, term)) << year << " term " << term;
            if (!precise) {
                EXPECT_EQ(SolarTermMoment(year, term), formula) << year << " term " << term;
                continue;
            }
            ++replaced;
            EXPECT_EQ(SolarTermMoment(year, term), *precise) << year << " term " << term;
            EXPECT_LT(std::fabs(*precise - formula), kHalfHour) << year << " term " << term;
        }
    }
    EXPECT_EQ(replaced, static_cast<int>(PreciseSolarTerms.size()));
}

TEST(PreciseSolarTerms, NothingChangesOutsideItsYears)
{
    for (const Integer year : {-100, 0, 1582, 1899, 2101, 2104, 9999}) {
        for (Integer term = 1; term <= 24; ++term) {
            EXPECT_FALSE(PreciseSolarTermMoment(year, term)) << year << " term " << term;
            EXPECT_EQ(SolarTermMoment(year, term), SolarTermMomentByFormula(year, term))
                << year << ' ' << term;
        }
    }
    // Term number 25 stands for the first term of the next year in the month search.
    EXPECT_FALSE(PreciseSolarTermMoment(2016, 25));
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
        {2104, 6, {4, 4, 23, 59}, "清明 by the formula at 23:59:47"},
        {2024, 14, {8, 7, 8, 0}, "立秋 at 07:59.69 still rounds up to 08:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(termTime(c.year, c.termIndex), c.expected) << c.year << ": " << c.why;
    EXPECT_EQ(SolarTermOfDate(2104, 4, 4), 4); // 清明
    EXPECT_EQ(SolarTermOfDate(2104, 4, 5), -1);
}
