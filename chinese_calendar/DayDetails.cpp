// A day in full: its facts from the CnCalendar functions, and their lines.
#include "DayDetails.h"

#include <algorithm>
#include <cstdio>

namespace CnCalendar {

namespace {

// Festivals on a fixed day of a regular lunar month.
struct LunarFestival
{
    Integer month;
    Integer day;
    std::string_view name;
};
constexpr LunarFestival kLunarFestivals[] = {
    {1, 1, "春节"},
    {1, 15, "元宵"},
    {5, 5, "端午"},
    {7, 7, "七夕"},
    {7, 15, "中元"},
    {8, 15, "中秋"},
    {9, 9, "重阳"},
    {12, 8, "腊八"},
};

// Festivals on the day of a solar term. 清明节 rather than 清明, so that the
// festival's line does not read as a repeat of the term's.
struct TermFestival
{
    SolarTerm term;
    std::string_view name;
};
constexpr TermFestival kTermFestivals[] = {
    {SolarTerm::QingMing, "清明节"},
};

constexpr std::string_view kNewYearsEve = "除夕";
constexpr std::string_view kNoLunarDate = "无农历日期";

// The lunar year that ConvertToLunar numbers 0 is the one begun in 1 BC,
// which the year numbers call -1.
Integer lunarYearGanZhi(Integer lunarYear)
{
    return YearGanZhiByNumber(lunarYear == 0 ? -1 : lunarYear);
}

TCnLunarDate lunarDateOf(Integer Year, Integer Month, Integer Day)
{
    TCnLunarDate lunar;
    if (!ConvertToLunar(Year, Month, Day, lunar.Year, lunar.Month, lunar.Day, lunar.IsLeap) || lunar.Day <= 0)
        return {};
    return lunar;
}

// The day after a date of the historical calendar; 4 October 1582 is followed
// by the 15th.
TCnLunarDate lunarDateOfNextDay(Integer Year, Integer Month, Integer Day)
{
    if (++Day > DaysInMonth(Year, Month)) {
        Day = 1;
        if (++Month > 12) {
            Month = 1;
            ++Year;
        }
    }
    while (IsReformGap(Year, Month, Day))
        ++Day;
    return lunarDateOf(Year, Month, Day);
}

std::optional<TCnTermMoment> termOf(Integer Year, Integer Month, Integer Day)
{
    const Integer nameIndex = SolarTermOfDate(Year, Month, Day);
    if (nameIndex < 0)
        return std::nullopt;
    TCnTermMoment term;
    term.NameIndex = nameIndex;
    SolarTermDate(
        Year, TermIndexOf(SolarTermOfNameIndex(nameIndex)), term.Month, term.Day, term.Hour, term.Minute);
    term.Precise = Year >= kFirstPreciseTermYear && Year <= kLastPreciseTermYear;
    return term;
}

// The name of a term, or empty for an index that names none.
std::string termName(Integer nameIndex)
{
    if (nameIndex < 0 || nameIndex >= static_cast<Integer>(JieQiNames.size()))
        return {};
    return std::string(JieQiNames[static_cast<size_t>(nameIndex)]);
}

std::string twoDigits(Integer value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(value));
    return text;
}

// "04:50" where the minute is known; elsewhere the formula's time can be half
// an hour off, and hours far from the known years, so only an approximate
// hour is shown, rounded but never carried into the next day.
std::string termTimeText(const TCnTermMoment& term)
{
    if (term.Precise)
        return twoDigits(term.Hour) + ":" + twoDigits(term.Minute);
    const Integer hour = std::min(term.Hour + (term.Minute >= 30 ? 1 : 0), 23);
    return "约" + std::to_string(hour) + "时";
}

} // namespace

std::string FestivalOf(const TCnLunarDate& Lunar, const TCnLunarDate& NextDay, Integer TermNameIndex)
{
    const bool onTerm = TermNameIndex >= 0 && TermNameIndex < kSolarTermCount;
    for (const TermFestival& festival : kTermFestivals) {
        if (onTerm && SolarTermOfNameIndex(TermNameIndex) == festival.term)
            return std::string(festival.name);
    }
    if (Lunar.Day <= 0)
        return {};
    // The year's last day, even where a leap twelfth month closes the year.
    if (NextDay.Day == 1 && NextDay.Month == 1 && !NextDay.IsLeap)
        return std::string(kNewYearsEve);
    if (Lunar.IsLeap)
        return {};
    for (const LunarFestival& festival : kLunarFestivals) {
        if (Lunar.Month == festival.month && Lunar.Day == festival.day)
            return std::string(festival.name);
    }
    return {};
}

std::optional<TCnDayDetails> DayDetailsOf(Integer Year, Integer Month, Integer Day)
{
    if (Year < kFirstDateYear || Year > kLastDateYear || !DateIsValid(Year, Month, Day))
        return std::nullopt;
    TCnDayDetails details;
    details.Year = Year;
    details.Month = Month;
    details.Day = Day;
    details.WeekDay = WeekDayOf(Year, Month, Day);
    details.Lunar = lunarDateOf(Year, Month, Day);
    if (details.Lunar.Day > 0)
        details.LunarYearGanZhi = lunarYearGanZhi(details.Lunar.Year);
    details.GanZhi
        = {YearGanZhi(Year, Month, Day), MonthGanZhi(Year, Month, Day), DayGanZhi(Year, Month, Day)};
    details.Term = termOf(Year, Month, Day);
    const TCnLunarDate next = details.Lunar.Day > 0 ? lunarDateOfNextDay(Year, Month, Day) : TCnLunarDate {};
    details.Festival = FestivalOf(details.Lunar, next, details.Term ? details.Term->NameIndex : -1);
    return details;
}

std::optional<TCnDayDetails> DayDetailsOf(TDate TheDate)
{
    Integer year = 0, month = 0, day = 0;
    if (!DecodeDate(TheDate, year, month, day))
        return std::nullopt;
    return DayDetailsOf(year, month, day);
}

std::vector<std::string> DayDetailLines(const TCnDayDetails& Details)
{
    std::vector<std::string> lines;
    lines.push_back(std::to_string(Details.Year) + "年" + std::to_string(Details.Month) + "月"
        + std::to_string(Details.Day) + "日 " + FullWeekDayName(Details.WeekDay));
    if (Details.Lunar.Day > 0)
        lines.push_back("农历" + FormatLunarMonth(Details.Lunar.Month, Details.Lunar.IsLeap)
            + FormatLunarDay(Details.Lunar.Day) + ", " + GanZhiName(Details.LunarYearGanZhi) + "年 ("
            + ShengXiaoName(Details.LunarYearGanZhi % 12) + ")");
    else
        lines.emplace_back(kNoLunarDate);
    lines.push_back(GanZhiName(Details.GanZhi.Year) + "年 " + GanZhiName(Details.GanZhi.Month) + "月 "
        + GanZhiName(Details.GanZhi.Day) + "日");
    if (const auto& term = Details.Term)
        lines.push_back(termName(term->NameIndex) + " " + std::to_string(term->Month) + "月"
            + std::to_string(term->Day) + "日 " + termTimeText(*term));
    if (!Details.Festival.empty())
        lines.push_back(Details.Festival);
    return lines;
}

std::vector<std::string> DayDetailLines(TDate TheDate)
{
    const auto details = DayDetailsOf(TheDate);
    return details ? DayDetailLines(*details) : std::vector<std::string> {};
}

std::string DayName(const TCnDayDetails& Details, bool WithMonth)
{
    std::string name = WithMonth ? std::to_string(Details.Month) + "月" : std::string();
    name += std::to_string(Details.Day) + "日";
    if (Details.Lunar.Day > 0)
        name += " 农历" + FormatLunarMonth(Details.Lunar.Month, Details.Lunar.IsLeap)
            + FormatLunarDay(Details.Lunar.Day);
    // Appended in two steps: GCC 12 at -O3 gives a false -Wrestrict warning
    // for a literal plus a temporary string (GCC bug 105651).
    if (const auto& term = Details.Term)
        name.append(" ").append(termName(term->NameIndex));
    if (!Details.Festival.empty())
        name += " " + Details.Festival;
    return name;
}

} // namespace CnCalendar
