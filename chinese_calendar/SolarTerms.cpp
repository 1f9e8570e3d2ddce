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

// The date and time of a term as SolarTermDate gives them. Month 0: the
// moment lies past the end of the year, and the caller's month stays.
struct TermDate
{
    Integer month = 0;
    Integer day = 0;
    Integer hour = 0;
    Integer minute = 0;
};

// The moment is walked through the months of Year as counted by DayOfYear,
// so in 1582 the reform gap is not removed. A moment in the last half-minute
// of a day shows as 23:59: rounding must not move a term to the next day.
TermDate termDateOf(Integer Year, Extended moment)
{
    TermDate date;
    Extended t = moment;
    for (Integer m = 1; m <= 12; ++m) {
        const Integer days = DaysInMonth(Year, m);
        if (t <= days) {
            date.month = m;
            break;
        }
        t -= days;
    }
    const Extended day = std::floor(t);
    const Extended f = t - day;
    const Extended hours = f * 24;
    const Extended hour = std::floor(hours);
    date.day = static_cast<Integer>(day);
    date.hour = static_cast<Integer>(hour);
    date.minute = static_cast<Integer>(std::nearbyint((hours - hour) * 60));
    if (date.minute >= 60) {
        if (date.hour == 23) {
            date.minute = 59;
        } else {
            date.minute -= 60;
            ++date.hour;
        }
    }
    return date;
}

// A month of the calendar asks for the same few terms on every repaint, and
// each costs several long-double sines; a year's terms depend on the year
// alone, so their moments and dates are computed once, on first use, and only
// read afterwards.
struct KeptYear
{
    std::once_flag computed;
    std::array<Extended, kTermCount> moments {};
    std::array<TermDate, kTermCount> dates {};
};
constexpr Integer kFirstKeptYear = 1;
constexpr Integer kLastKeptYear = 9999;
KeptYear keptYears[kLastKeptYear - kFirstKeptYear + 1];

// The year's terms, or nullptr for a year that is not kept.
const KeptYear* keptYear(Integer Year)
{
    if (Year < kFirstKeptYear || Year > kLastKeptYear)
        return nullptr;
    KeptYear& kept = keptYears[Year - kFirstKeptYear];
    std::call_once(kept.computed, [&] {
        for (size_t i = 0; i < kTermCount; ++i) {
            kept.moments[i] = computeMoment(Year, static_cast<Integer>(i) + 1);
            kept.dates[i] = termDateOf(Year, kept.moments[i]);
        }
    });
    return &kept;
}

} // namespace

Extended SolarTermMoment(Integer Year, Integer Term)
{
    const KeptYear* kept = Term >= 1 && Term <= kTermCount ? keptYear(Year) : nullptr;
    return kept ? kept->moments[static_cast<size_t>(Term - 1)] : computeMoment(Year, Term);
}

bool SolarTermDate(
    Integer Year, Integer TermIndex, Integer& Month, Integer& Day, Integer& Hour, Integer& Minute)
{
    if (TermIndex < 0 || TermIndex >= kTermCount) {
        Month = Day = Hour = Minute = 0;
        return false;
    }
    const KeptYear* kept = keptYear(Year);
    const TermDate date = kept ? kept->dates[static_cast<size_t>(TermIndex)]
                               : termDateOf(Year, SolarTermMoment(Year, TermIndex + 1));
    if (date.month != 0)
        Month = date.month;
    Day = date.day;
    Hour = date.hour;
    Minute = date.minute;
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
