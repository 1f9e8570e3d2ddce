// The 24 solar terms: their moments, their calendar dates and the term that
// falls on a given day.
#include "CnCalendar.h"
#include "PreciseSolarTerms.h"
#include "SolarTermFormula.h"

#include <cmath>
#include <mutex>

namespace CnCalendar {

const std::array<std::string_view, 24> JieQiNames
    = {"立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋",
        "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};

namespace {

constexpr Integer kTermCount = 24;
// Name indices start at 立春, term indices at 小寒, two terms earlier.
constexpr Integer kNameIndexOffset = 2;

// Where the formula's moment lies so near a midnight that its error could
// change the day, the ephemeris moment of the table replaces it.
Extended computeMoment(Integer Year, Integer Term)
{
    if (const auto precise = PreciseSolarTermMoment(Year, Term))
        return *precise;
    return SolarTermMomentByFormula(Year, Term);
}

// A month of the calendar asks for the same few terms on every repaint, and
// each costs several long-double sines; a year's moments depend on the year
// alone, so they are computed once, on first use, and only read afterwards.
struct KeptYear
{
    std::once_flag computed;
    std::array<Extended, kTermCount> moments {};
};
constexpr Integer kFirstKeptYear = 1;
constexpr Integer kLastKeptYear = 9999;
KeptYear keptYears[kLastKeptYear - kFirstKeptYear + 1];

} // namespace

Extended SolarTermMoment(Integer Year, Integer Term)
{
    if (Year < kFirstKeptYear || Year > kLastKeptYear || Term < 1 || Term > kTermCount)
        return computeMoment(Year, Term);
    KeptYear& kept = keptYears[Year - kFirstKeptYear];
    std::call_once(kept.computed, [&] {
        for (Integer term = 1; term <= kTermCount; ++term)
            kept.moments[static_cast<size_t>(term - 1)] = computeMoment(Year, term);
    });
    return kept.moments[static_cast<size_t>(Term - 1)];
}

// The moment is walked through the months of Year as counted by DayOfYear,
// so in 1582 the reform gap is not removed. A moment in the last half-minute
// of a day shows as 23:59: rounding must not move a term to the next day.
bool SolarTermDate(
    Integer Year, Integer TermIndex, Integer& Month, Integer& Day, Integer& Hour, Integer& Minute)
{
    if (TermIndex < 0 || TermIndex >= kTermCount) {
        Month = Day = Hour = Minute = 0;
        return false;
    }
    Extended t = SolarTermMoment(Year, TermIndex + 1);
    for (Integer m = 1; m <= 12; ++m) {
        const Integer days = DaysInMonth(Year, m);
        if (t <= days) {
            Month = m;
            break;
        }
        t -= days;
    }
    const Extended day = std::floor(t);
    const Extended f = t - day;
    const Extended hours = f * 24;
    const Extended hour = std::floor(hours);
    Day = static_cast<Integer>(day);
    Hour = static_cast<Integer>(hour);
    Minute = static_cast<Integer>(std::nearbyint((hours - hour) * 60));
    if (Minute >= 60) {
        if (Hour == 23) {
            Minute = 59;
        } else {
            Minute -= 60;
            ++Hour;
        }
    }
    return true;
}

// Each half of a month holds at most one term, so only the term of the
// date's half is tried.
Integer SolarTermOfDate(Integer Year, Integer Month, Integer Day)
{
    const Integer termIndex = 2 * (Month - 1) + (Day >= 15 ? 1 : 0);
    Integer month = 0, day = 0, hour = 0, minute = 0;
    if (!SolarTermDate(Year, termIndex, month, day, hour, minute) || month != Month || day != Day)
        return -1;
    const Integer nameIndex = termIndex - kNameIndexOffset;
    return nameIndex < 0 ? nameIndex + kTermCount : nameIndex;
}

std::string GetJieQi(TDate TheDate)
{
    Integer year = 0, month = 0, day = 0;
    DecodeDate(TheDate, year, month, day);
    const Integer n = SolarTermOfDate(year, month, day);
    if (n == -1)
        return {};
    return std::string(JieQiNames[static_cast<size_t>(n)]);
}

} // namespace CnCalendar
