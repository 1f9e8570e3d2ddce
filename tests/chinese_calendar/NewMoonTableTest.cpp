// The lunar day comes from a table of new-moon dates built once per year;
// these tests hold it against the mean-lunation formula evaluated afresh, in
// a transcription of its own and in wider precision.
#include "chinese_calendar/AlmanacCorrections.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/NewMoons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace CnCalendar;

namespace {

// Floors of the instants of new moons k - 1 .. k + 13 of the year.
NewMoonDays newMoonDaysByFormula(Integer year)
{
    using R = long double;
    // k = floor((year - 1900) * 12.3685), in exact integers.
    const long long scaled = (year - 1900LL) * 123685;
    const long long k = scaled >= 0 ? scaled / 10000 : -((-scaled + 9999) / 10000);
    const R T = (year - 1899.5L) / 100;
    const R toRadians = 57.29577951308232L;
    const auto angle = [&](R turnsPerLunation, R a, R b, R c) {
        const R turns = k * turnsPerLunation;
        return 2 * std::numbers::pi_v<R> * (turns - std::floor(turns))
            + (a - b * T * T - c * T * T * T) / toRadians;
    };
    const R sun = angle(0.08084821133L, 359.2242L, 0.0000333L, 0.00000347L);
    const R moon = angle(0.07171366128L, 306.0253L, -0.0107306L, -0.00001236L);
    const R latitude = angle(0.08519585128L, 21.2964L, 0.0016528L, 0.00000239L);
    const R base
        = 0.75933L - 0.0002172L * T * T - 0.000000155L * T * T * T - 0.000837L * T + 8.0L / 24 + 0.5L;
    NewMoonDays days {};
    for (Integer j = -1; j <= 13; ++j) {
        const R m = sun + 0.507984293L * j;
        const R mm = moon + 6.73377553L * j;
        const R f = latitude + 6.818486628L * j;
        const R s = (0.1734L - 0.000393L * T) * std::sin(m) - 0.4068L * std::sin(mm)
            + 0.0021L * std::sin(2 * m) + 0.0161L * std::sin(2 * mm) + 0.0104L * std::sin(2 * f)
            - 0.0074L * std::sin(m - mm) - 0.0051L * std::sin(m + mm);
        const R n = 693595 + 29.53058868L * (k + j) + base + s;
        days[static_cast<size_t>(j + 1)] = static_cast<Integer>(std::floor(n));
    }
    return days;
}

TEST(NewMoons, InstantsOfTheWorkedExamples)
{
    EXPECT_NEAR(newMoonInstant(2024, 2), 738926.2914, 1e-4);
    EXPECT_NEAR(newMoonInstant(2034, 0), 742529.1158, 1e-4);
}

TEST(NewMoons, TableGivesTheFormulaForEveryYearOfTheRange)
{
    for (Integer year = kFirstLunarYear; year <= kLastLunarYear; ++year)
        ASSERT_EQ(newMoonDaysOfYear(year), newMoonDaysByFormula(year)) << year;
    // Years beyond the table are evaluated afresh.
    EXPECT_EQ(newMoonDaysOfYear(-900), newMoonDaysByFormula(-900));
    EXPECT_EQ(newMoonDaysOfYear(3000), newMoonDaysByFormula(3000));
}

// The last new moon on or before the day number, as the formula gives it.
Integer lunarDayByFormula(const NewMoonDays& newMoons, Integer year, Integer month, Integer day)
{
    const Integer dayNumber = GetDayNumber(year, month, day);
    Integer result = -1;
    for (const Integer newMoon : newMoons) {
        if (dayNumber - newMoon >= 0 && dayNumber - newMoon <= 29)
            result = dayNumber - newMoon + 1;
    }
    // The spans where the almanac in use is a day off the formula: the
    // unit's own rows (their content is held against the almanacs by
    // AlmanacSpansTest and AlmanacComparisonTest).
    const CorrectionDate date {year, month, day};
    for (const DayCorrection& span : kDayCorrections) {
        if (result > 0 && span.first <= date && date <= span.last)
            result = (result + span.delta + 29) % 30 + 1;
    }
    return result;
}

TEST(DayOfLunarMonth, CountsFromTheFormulasNewMoonsOnEveryDay)
{
    std::vector<Integer> years;
    for (Integer year = 1583; year <= 2800; ++year)
        years.push_back(year);
    for (const Integer year : {-849, -848, -500, -256, -255, -100, -2, -1, 0, 1, 2, 1000, 1582})
        years.push_back(year);
    for (const Integer year : years) {
        const NewMoonDays newMoons = newMoonDaysByFormula(year);
        for (Integer month = 1; month <= 12; ++month) {
            for (Integer day = 1; day <= DaysInMonth(year, month); ++day) {
                ASSERT_EQ(DayOfLunarMonth(year, month, day), lunarDayByFormula(newMoons, year, month, day))
                    << year << '-' << month << '-' << day;
            }
        }
    }
}

} // namespace
