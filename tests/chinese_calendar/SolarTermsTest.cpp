#include "TermTime.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/SolarTermFormula.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace CnCalendar;

namespace {

// Five decimals are what the reference figures carry.
constexpr Extended kFiveDecimals = 0.000005L;

} // namespace

// The formula alone; SolarTermMoment takes the ephemeris moments for 2024.
TEST(SolarTermMomentByFormula, ReferenceMomentsOf2024)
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
        EXPECT_NEAR(SolarTermMomentByFormula(2024, c.term), c.moment, kFiveDecimals) << "term " << c.term;
}

TEST(SolarTermMoment, YearsUpToZeroAreComputedOneYearLater)
{
    for (Integer term = 1; term <= 24; ++term)
        EXPECT_EQ(SolarTermMoment(0, term), SolarTermMoment(1, term)) << "term " << term;
    // 1 BC is computed as year 0, not as year -1: its moments differ from 2 BC's.
    EXPECT_NE(SolarTermMoment(-1, 1), SolarTermMoment(-2, 1));
    EXPECT_NE(SolarTermMoment(-1, 1), SolarTermMoment(0, 1));
}

// The true minutes of 2024, from the ephemeris table.
TEST(SolarTermDate, EveryTermOf2024)
{
    const TermTime expected[24] = {
        {1, 6, 4, 49},
        {1, 20, 22, 7},
        {2, 4, 16, 27},
        {2, 19, 12, 13},
        {3, 5, 10, 23},
        {3, 20, 11, 6},
        {4, 4, 15, 2},
        {4, 19, 22, 0},
        {5, 5, 8, 10},
        {5, 20, 21, 0},
        {6, 5, 12, 10},
        {6, 21, 4, 51},
        {7, 6, 22, 20},
        {7, 22, 15, 44},
        {8, 7, 8, 9},
        {8, 22, 22, 55},
        {9, 7, 11, 11},
        {9, 22, 20, 44},
        {10, 8, 3, 0},
        {10, 23, 6, 15},
        {11, 7, 6, 20},
        {11, 22, 3, 57},
        {12, 6, 23, 17},
        {12, 21, 17, 21},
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
        {1500, 0, {12, 27, 23, 30}, "Julian 小寒 falls on 27 December of the year before"},
        {1501, 0, {12, 27, 5, 15}, "小寒 of 1501 falls on 27 December 1500"},
        {1500, 1, {1, 11, 17, 6}, "Julian 大寒 in the first half of January"},
        {9999, 16, {8, 31, 17, 22}, "白露 on the last day of August, not day 0 of September"},
        {1582, 23, {12, 22, 10, 2}, "冬至 after the reform: on the Gregorian day of its moment"},
        {1582, 19, {10, 24, 3, 4}, "霜降 just after the gap, not within it"},
        {1582, 20, {11, 8, 1, 43}, "立冬 across the end of October"},
        {1582, 18, {9, 29, 1, 24}, "寒露 before the gap, still Julian"},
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
        {2024, 2, 5, -1},
        {2024, 2, 3, -1},
        {2024, 1, 6, 22}, // 小寒
        {2024, 1, 20, 23}, // 大寒
        {2024, 12, 6, 20}, // 大雪
        {2024, 12, 21, 21}, // 冬至
        {2024, 8, 7, 12}, // 立秋
        {2024, 0, 10, -1},
        {2024, 13, 20, -1},
        {1500, 1, 11, 23}, // 大寒 in the first half of January
        {1500, 12, 27, 22}, // 小寒 of 1501, across the turn of the year
        {1500, 12, 31, -1},
        {1501, 1, 5, -1}, // no 小寒 early in January 1501
        {9999, 8, 31, 14}, // 白露 on the last day of a month
        {9999, 9, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SolarTermOfDate(c.y, c.m, c.d), c.expected) << c.y << '-' << c.m << '-' << c.d;
}

// The civil date on which SolarTermDate puts term i of a year: its month and
// day, in the year before for a December date of an early term, in the year
// after for a January date of a late one.
struct TermDay
{
    Integer year, month, day;
    friend auto operator<=>(const TermDay&, const TermDay&) = default;
};

TermDay termDay(Integer year, Integer termIndex)
{
    const TermTime t = termTime(year, termIndex);
    if (termIndex < 12 && t.month == 12)
        return {year - 1, t.month, t.day};
    if (termIndex >= 12 && t.month == 1)
        return {year + 1, t.month, t.day};
    return {year, t.month, t.day};
}

// Every day of every civil year that a date value reaches shows exactly the
// terms whose SolarTermDate is that day, whichever year they are
// terms of, and each term of a year lies one term after the one before it.
// In the Julian years around 900 小寒 falls close to 1 January; as a Julian
// year is longer than the solar year, some years then hold it twice or not
// at all. 1582 holds none: its 小寒 fell on 26 December 1581, and the reform
// moved 小寒 of 1583 to January. These are the only terms not shown once in
// their year.
TEST(SolarTermOfDate, EveryDayOfEveryYearShowsTheTermsOfItsDay)
{
    std::map<TermDay, Integer> expected;
    for (Integer year = kFirstDateYear - 1; year <= kLastDateYear + 1; ++year) {
        for (Integer i = 0; i < 24; ++i) {
            const TermDay day = termDay(year, i);
            ASSERT_TRUE(expected.emplace(day, JieQiNameIndexOfTerm(i)).second) << year << ' ' << i;
            if (i > 0) {
                ASSERT_GT(SolarTermMoment(year, i + 1), SolarTermMoment(year, i) + 14) << year << ' ' << i;
            }
        }
    }
    int failures = 0;
    int yearsWithoutOneOfEach = 0;
    for (Integer year = kFirstDateYear; year <= kLastDateYear && failures < 5; ++year) {
        std::array<int, 24> shown {};
        for (Integer month = 1; month <= 12; ++month) {
            for (Integer day = 1; day <= DaysInMonth(year, month); ++day) {
                const auto it = expected.find({year, month, day});
                const Integer want = it == expected.end() ? -1 : it->second;
                const Integer got = SolarTermOfDate(year, month, day);
                if (got != want) {
                    ADD_FAILURE() << year << '-' << month << '-' << day << ": " << got << ", expected "
                                  << want;
                    ++failures;
                }
                if (got >= 0)
                    ++shown[static_cast<size_t>(got)];
            }
        }
        for (Integer n = 0; n < 24; ++n) {
            if (shown[static_cast<size_t>(n)] == 1)
                continue;
            ++yearsWithoutOneOfEach;
            EXPECT_EQ(JieQiNames[static_cast<size_t>(n)], "小寒") << year;
            EXPECT_TRUE((year > 600 && year < 1100) || year == 1582)
                << year << ' ' << JieQiNames[static_cast<size_t>(n)];
        }
    }
    EXPECT_EQ(yearsWithoutOneOfEach, 54);
}

// Day by day through 1..9999, the reform of 1582 included, the terms shown
// come one after the other in the order of their names, each on one day, a
// fortnight or so apart.
TEST(SolarTermOfDate, TermsFollowEachOtherOverTheWholeRange)
{
    Integer previousName = -1;
    Integer previousDay = 0;
    int failures = 0;
    int shown = 0;
    for (Integer year = kFirstDateYear; year <= kLastDateYear && failures < 5; ++year) {
        for (Integer month = 1; month <= 12; ++month) {
            for (Integer day = 1; day <= DaysInMonth(year, month); ++day) {
                if (CalendarKind(year, month, day) == ckReformGap)
                    continue;
                const Integer name = SolarTermOfDate(year, month, day);
                if (name < 0)
                    continue;
                const Integer elapsed = ElapsedDays(year, month, day);
                if (previousName >= 0
                    && (name != (previousName + 1) % 24 || elapsed - previousDay < 12
                        || elapsed - previousDay > 18)) {
                    ADD_FAILURE() << year << '-' << month << '-' << day << ": "
                                  << JieQiNames[static_cast<size_t>(name)] << ' ' << elapsed - previousDay
                                  << " days after " << JieQiNames[static_cast<size_t>(previousName)];
                    ++failures;
                }
                previousName = name;
                previousDay = elapsed;
                ++shown;
            }
        }
    }
    // 24 terms a year: none lost, none doubled.
    EXPECT_GT(shown, 24 * 9999 - 24);
    EXPECT_LT(shown, 24 * 9999 + 24);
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

TEST(JieQiNames, TermIndexAndNameIndexAreTwoTermsApart)
{
    EXPECT_EQ(JieQiNameIndexOfTerm(0), 22); // 小寒
    EXPECT_EQ(JieQiNameIndexOfTerm(2), 0); // 立春
    EXPECT_EQ(JieQiNameIndexOfTerm(23), 21); // 冬至
    for (Integer i = 0; i < 24; ++i)
        EXPECT_EQ(TermIndexOfJieQiName(JieQiNameIndexOfTerm(i)), i);
}

TEST(SolarTerm, EachTermNamesItsOwnNameAndNumber)
{
    const struct
    {
        SolarTerm term;
        const char* name;
        Integer number;
    } cases[] = {
        {SolarTerm::XiaoHan, "小寒", 1},
        {SolarTerm::LiChun, "立春", 3},
        {SolarTerm::QingMing, "清明", 7},
        {SolarTerm::DongZhi, "冬至", 24},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JieQiNames[static_cast<size_t>(NameIndexOf(c.term))], c.name) << c.name;
        EXPECT_EQ(TermNumberOf(c.term), c.number) << c.name;
        EXPECT_EQ(SolarTermOfNameIndex(NameIndexOf(c.term)), c.term) << c.name;
    }
}

TEST(JieQiNames, StartAtLiChunAndEndAtDaHan)
{
    EXPECT_EQ(JieQiNames[0], "立春");
    EXPECT_EQ(JieQiNames[14], "白露");
    EXPECT_EQ(JieQiNames[21], "冬至");
    EXPECT_EQ(JieQiNames[23], "大寒");
}
