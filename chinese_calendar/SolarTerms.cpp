// The 24 solar terms: their moments, their calendar dates and the term that
// falls on a given day.
#include "CnCalendar.h"
#include "PreciseSolarTerms.h"
#include "SolarTermFormula.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

namespace CnCalendar {

const std::array<std::string_view, 24> JieQiNames
    = {"立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋",
        "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒"};

namespace {

// The term of a term index 0..23, and its slot in a year's arrays.
constexpr SolarTerm termAt(Integer TermIndex)
{
    return static_cast<SolarTerm>(TermIndex);
}
constexpr size_t slotOf(SolarTerm Term)
{
    return static_cast<size_t>(TermIndexOf(Term));
}

// Within the table's years the ephemeris moment replaces the formula's. By
// term number, as the formula also answers for numbers past 24.
Extended computeMomentOfNumber(Integer Year, Integer TermNumber)
{
    if (const auto precise = PreciseSolarTermMoment(Year, TermNumber))
        return *precise;
    return SolarTermMomentByFormula(Year, TermNumber);
}

Extended computeMoment(Integer Year, SolarTerm Term)
{
    return computeMomentOfNumber(Year, TermNumberOf(Term));
}

// The date and time of a term as SolarTermDate gives them, and the calendar
// year of that date relative to the term's year: -1 when the moment falls
// before 1 January, +1 when it falls after 31 December.
struct TermDate
{
    Integer month = 0;
    Integer day = 0;
    Integer hour = 0;
    Integer minute = 0;
    Integer yearOffset = 0;
};

// The moments of 1582 count Julian days from 1 January; from the Julian
// 5 October on, the day in force is the Gregorian one ten days later.
constexpr Integer kReformGapDays = kFirstGregorianDay - kLastJulianDay - 1;

void moveToGregorianDay(TermDate& date)
{
    date.day += kReformGapDays;
    while (date.day > DaysInMonth(kReformYear, date.month)) {
        date.day -= DaysInMonth(kReformYear, date.month);
        if (++date.month > 12) {
            date.month = 1;
            ++date.yearOffset;
        }
    }
}

// The whole day of the moment is walked through the months of Year; a day
// before the first of January is one of December of the year before, a day
// past the end of December one of January of the year after. A moment in the
// last half-minute of a day shows as 23:59: rounding must not move a term to
// the next day.
TermDate termDateOf(Integer Year, Extended moment)
{
    TermDate date;
    const Extended wholeDay = std::floor(moment);
    auto day = static_cast<Integer>(wholeDay);
    if (day < 1) {
        constexpr Integer kDaysOfDecember = 31;
        date.yearOffset = -1;
        date.month = 12;
        date.day = kDaysOfDecember + day;
    } else {
        Integer month = 1;
        while (month <= 12 && day > DaysInMonth(Year, month))
            day -= DaysInMonth(Year, month++);
        if (month > 12) {
            date.yearOffset = +1;
            month = 1;
        }
        date.month = month;
        date.day = day;
        if (Year == kReformYear && date.yearOffset == 0
            && CalendarKind(Year, date.month, date.day) != ckJulian)
            moveToGregorianDay(date);
    }
    const Extended hours = (moment - wholeDay) * 24;
    const Extended hour = std::floor(hours);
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

// Terms drift from their usual half of a month by up to about ten days over
// the years 1..9999 (the Julian calendar falls behind the sun, the Gregorian
// one slowly runs ahead), never by a whole term; two terms on either side of
// the usual one are tried.
constexpr Integer kTermsTriedAround = 2;
// Across the turn of the year only the first terms of the year after and the
// last ones of the year before can fall.
constexpr Integer kTermsTriedAcrossTheYear = 3;

// Whether term TermIndex of Year falls on the date of the year
// Year + yearOffset.
bool termFallsOn(Integer Year, SolarTerm Term, Integer yearOffset, Integer Month, Integer Day);

// The name index of the term whose date is the given one, looking among the
// terms of Year near the date's half of the month and, in January and
// December, among those of the year before and after; -1 if none.
Integer searchTermOfDate(Integer Year, Integer Month, Integer Day)
{
    const Integer usual = 2 * (Month - 1) + (Day >= 15 ? 1 : 0);
    const Integer first = std::max(usual - kTermsTriedAround, 0);
    const Integer last = std::min(usual + kTermsTriedAround, kSolarTermCount - 1);
    for (Integer i = first; i <= last; ++i) {
        if (termFallsOn(Year, termAt(i), 0, Month, Day))
            return NameIndexOf(termAt(i));
    }
    if (Month == 12 && Year < std::numeric_limits<Integer>::max()) {
        for (Integer i = 0; i < kTermsTriedAcrossTheYear; ++i) {
            if (termFallsOn(Year + 1, termAt(i), -1, Month, Day))
                return NameIndexOf(termAt(i));
        }
    }
    if (Month == 1 && Year > std::numeric_limits<Integer>::min()) {
        for (Integer i = kSolarTermCount - kTermsTriedAcrossTheYear; i < kSolarTermCount; ++i) {
            if (termFallsOn(Year - 1, termAt(i), +1, Month, Day))
                return NameIndexOf(termAt(i));
        }
    }
    return -1;
}

// A month of the calendar asks for the same few terms on every repaint, and
// each costs several long-double sines; a year's terms depend on the year
// alone, so their moments and dates are computed once, on first use, and only
// read afterwards, together with the name of the term on each day of the
// year. The years next to the range are kept too, as their terms can fall in
// its first or last year.
constexpr size_t kDaySlots = 12 * 31;
size_t daySlot(Integer Month, Integer Day)
{
    return static_cast<size_t>((Month - 1) * 31 + (Day - 1));
}

struct KeptYear
{
    std::once_flag computed;
    std::array<Extended, kSolarTermCount> moments {};
    std::array<TermDate, kSolarTermCount> dates {};
    std::array<int8_t, kDaySlots> nameOnDay {};
};
constexpr Integer kFirstKeptYear = kFirstDateYear - 1;
constexpr Integer kLastKeptYear = kLastDateYear + 1;
// About 12 MB of zero-initialised static storage: the system maps it as
// zero pages, so only the years actually asked for cost memory.
KeptYear keptYears[kLastKeptYear - kFirstKeptYear + 1];

// The year's terms, or nullptr for a year that is not kept.
const KeptYear* keptYear(Integer Year)
{
    if (Year < kFirstKeptYear || Year > kLastKeptYear)
        return nullptr;
    KeptYear& kept = keptYears[Year - kFirstKeptYear];
    std::call_once(kept.computed, [&] {
        for (Integer i = 0; i < kSolarTermCount; ++i) {
            const size_t slot = slotOf(termAt(i));
            kept.moments[slot] = computeMoment(Year, termAt(i));
            kept.dates[slot] = termDateOf(Year, kept.moments[slot]);
        }
        kept.nameOnDay.fill(-1);
        const auto put = [&](SolarTerm term, const TermDate& date) {
            if (date.day < 1 || date.day > 31)
                return; // not for the years kept: moments stay within a month of the year
            kept.nameOnDay[daySlot(date.month, date.day)] = static_cast<int8_t>(NameIndexOf(term));
        };
        for (Integer i = 0; i < kSolarTermCount; ++i) {
            if (kept.dates[slotOf(termAt(i))].yearOffset == 0)
                put(termAt(i), kept.dates[slotOf(termAt(i))]);
        }
        // The neighbours' terms are computed afresh: their own entries may
        // not be kept yet, and one year's once must not wait for another's.
        for (Integer i = 0; i < kTermsTriedAcrossTheYear; ++i) {
            const TermDate date = termDateOf(Year + 1, computeMoment(Year + 1, termAt(i)));
            if (date.yearOffset == -1)
                put(termAt(i), date);
        }
        for (Integer i = kSolarTermCount - kTermsTriedAcrossTheYear; i < kSolarTermCount; ++i) {
            const TermDate date = termDateOf(Year - 1, computeMoment(Year - 1, termAt(i)));
            if (date.yearOffset == +1)
                put(termAt(i), date);
        }
    });
    return &kept;
}

TermDate termDate(Integer Year, SolarTerm Term)
{
    if (const KeptYear* kept = keptYear(Year))
        return kept->dates[slotOf(Term)];
    return termDateOf(Year, computeMoment(Year, Term));
}

bool termFallsOn(Integer Year, SolarTerm Term, Integer yearOffset, Integer Month, Integer Day)
{
    const TermDate date = termDate(Year, Term);
    return date.yearOffset == yearOffset && date.month == Month && date.day == Day;
}

} // namespace

Extended SolarTermMoment(Integer Year, Integer Term)
{
    const KeptYear* kept = Term >= 1 && Term <= kSolarTermCount ? keptYear(Year) : nullptr;
    return kept ? kept->moments[slotOf(termAt(Term - 1))] : computeMomentOfNumber(Year, Term);
}

bool SolarTermDate(
    Integer Year, Integer TermIndex, Integer& Month, Integer& Day, Integer& Hour, Integer& Minute)
{
    if (TermIndex < 0 || TermIndex >= kSolarTermCount) {
        Month = Day = Hour = Minute = 0;
        return false;
    }
    const TermDate date = termDate(Year, termAt(TermIndex));
    Month = date.month;
    Day = date.day;
    Hour = date.hour;
    Minute = date.minute;
    return true;
}

// A kept year has the name of the term on each of its days at hand; other
// years look the date up among the terms of the year and its neighbours.
Integer SolarTermOfDate(Integer Year, Integer Month, Integer Day)
{
    if (Month < 1 || Month > 12)
        return -1;
    if (const KeptYear* kept = keptYear(Year))
        return Day >= 1 && Day <= 31 ? kept->nameOnDay[daySlot(Month, Day)] : -1;
    return searchTermOfDate(Year, Month, Day);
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
