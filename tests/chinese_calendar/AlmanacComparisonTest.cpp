// The unit's lunar dates against two almanac libraries, lunar-javascript and
// date-chinese, day by day over 1583-2200, from the months they give as
// committed test data (tools/almanac-dump wrote them; no network here). On
// every day where the two agree the unit must agree; where they disagree with
// each other, the days the unit follows each of them are counted.
#include "AlmanacDump.h"

#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

#include <array>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

using namespace CnCalendar;

namespace {

struct Figures
{
    Integer firstYear, lastYear;
    int days = 0;
    int agreeing = 0; // the libraries agree with each other ...
    int agreeingUnitDiffers = 0; // ... and the unit does not
    int disagreeing = 0; // the libraries disagree ...
    int followsLunarJavascript = 0;
    int followsDateChinese = 0;
    int followsNeither = 0;
};

std::string text(const TCnLunarDate& d)
{
    std::ostringstream out;
    out << d.Year << '/' << (d.IsLeap ? "L" : "") << d.Month << '/' << d.Day;
    return out.str();
}

std::string dateText(Integer y, Integer m, Integer d)
{
    std::ostringstream out;
    out << y << '-' << std::setw(2) << std::setfill('0') << m << '-' << std::setw(2) << d;
    return out.str();
}

const almanac::Dump& dump()
{
    static const almanac::Dump d = almanac::readDump(ALMANAC_MONTHS_FILE);
    return d;
}

TEST(AlmanacComparison, TheDumpCoversTheYears1583To2200)
{
    for (const almanac::Almanac* a : {&dump().lunarJavascript, &dump().dateChinese}) {
        EXPECT_TRUE(a->covers(GetDayNumber(1583, 1, 1)));
        EXPECT_TRUE(a->covers(GetDayNumber(2200, 12, 31)));
    }
    // Two points that both libraries and the calendar agree on.
    const Integer newYear2024 = GetDayNumber(2024, 2, 10);
    EXPECT_EQ(dump().lunarJavascript.at(newYear2024), (TCnLunarDate {2024, 1, 1, false}));
    EXPECT_EQ(dump().dateChinese.at(newYear2024), (TCnLunarDate {2024, 1, 1, false}));
}

// The figures of the comparison, for 1583-1644, 1645-1900, 1901-2100 and
// 2101-2200 (Gregorian years of the day).
TEST(AlmanacComparison, TheUnitAgreesWhereTheLibrariesAgree)
{
    std::array<Figures, 4> spans {{{1583, 1644}, {1645, 1900}, {1901, 2100}, {2101, 2200}}};
    std::ostringstream runs;
    int runCount = 0;
    bool inRun = false;
    const almanac::Almanac& l = dump().lunarJavascript;
    const almanac::Almanac& d = dump().dateChinese;
    for (Figures& span : spans) {
        for (Integer year = span.firstYear; year <= span.lastYear; ++year) {
            for (Integer month = 1; month <= 12; ++month) {
                for (Integer day = 1; day <= DaysInMonth(year, month); ++day) {
                    const Integer dayNumber = GetDayNumber(year, month, day);
                    TCnLunarDate unit;
                    ASSERT_TRUE(
                        ConvertToLunar(year, month, day, unit.Year, unit.Month, unit.Day, unit.IsLeap));
                    const TCnLunarDate& byL = l.at(dayNumber);
                    const TCnLunarDate& byD = d.at(dayNumber);
                    ++span.days;
                    const bool differs = byL == byD && unit != byL;
                    if (byL == byD) {
                        ++span.agreeing;
                        span.agreeingUnitDiffers += differs ? 1 : 0;
                    } else {
                        ++span.disagreeing;
                        if (unit == byL)
                            ++span.followsLunarJavascript;
                        else if (unit == byD)
                            ++span.followsDateChinese;
                        else
                            ++span.followsNeither;
                    }
                    if (differs && !inRun && ++runCount <= 60)
                        runs << "  from " << dateText(year, month, day) << ": unit " << text(unit)
                             << ", both libraries " << text(byL) << '\n';
                    inRun = differs;
                }
            }
        }
    }
    std::cout << "years      days  libraries agree, unit differs | libraries disagree: unit follows L / D / "
                 "neither\n";
    for (const Figures& s : spans)
        std::cout << s.firstYear << '-' << s.lastYear << ' ' << std::setw(6) << s.days << ' ' << std::setw(6)
                  << s.agreeing << ' ' << std::setw(5) << s.agreeingUnitDiffers << " | " << std::setw(5)
                  << s.disagreeing << ": " << s.followsLunarJavascript << " / " << s.followsDateChinese
                  << " / " << s.followsNeither << '\n';
    if (runCount > 0)
        std::cout << runCount << " spans where the unit differs from both libraries:\n" << runs.str();

    // Where the libraries disagree with each other, the unit keeps what it
    // gave before the almanac corrections, except in their spans, where it
    // follows lunar-javascript (the almanacs of the time): the counts of days
    // are pinned so that a change shows.
    struct Expected
    {
        int followsLunarJavascript, followsDateChinese, followsNeither;
    };
    const Expected expected[] = {{1444, 330, 30}, {954, 150, 0}, {30, 30, 0}, {0, 0, 0}};
    for (size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(spans[i].firstYear);
        EXPECT_EQ(spans[i].agreeingUnitDiffers, 0);
        EXPECT_EQ(spans[i].followsLunarJavascript, expected[i].followsLunarJavascript);
        EXPECT_EQ(spans[i].followsDateChinese, expected[i].followsDateChinese);
        EXPECT_EQ(spans[i].followsNeither, expected[i].followsNeither);
    }
}

} // namespace
