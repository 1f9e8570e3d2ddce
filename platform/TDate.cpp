/*
 * Converts between date values and civil dates through std::chrono, counting whole days from the
 * 1899 epoch, and builds day and month steps and pattern formatting on that conversion. Routines
 * that decode go through DecodeDate's range check first; Now reads the local clock unless a test
 * source is set.
 */
#include "TDate.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace {

using namespace std::chrono;

// Day 0 of date values; differences of sys_days from it give the date value, so 31 December 1899
// is 1.
constexpr sys_days kEpoch = sys_days(year(1899) / December / 30);
// The whole days of the first and last dates of the range.
constexpr int32_t kFirstDay = (sys_days(year(kFirstDateYear) / January / 1) - kEpoch).count();
constexpr int32_t kLastDay = (sys_days(year(kLastDateYear) / December / 31) - kEpoch).count();

TClockSource clockSource = nullptr;

bool inRange(const year_month_day& ymd)
{
    return ymd.ok() && ymd.year() >= year(kFirstDateYear) && ymd.year() <= year(kLastDateYear);
}

year_month_day civilOf(TDate value)
{
    // Truncation toward zero puts -1.5 on day -1, 29 December 1899, and its fraction is then read
    // as the time of day.
    return year_month_day(kEpoch + days(WholeDay(value)));
}

TDate valueOf(const year_month_day& ymd)
{
    return static_cast<TDate>((sys_days(ymd) - kEpoch).count());
}

// The fraction of a date value is the time of day whatever its sign.
double timeOfDay(TDate value)
{
    // For example, -1.25 gives 0.25, which is six in the morning of 29 December 1899.
    return std::fabs(value - std::trunc(value));
}

// A whole day with the time of day of another value.
TDate withTimeOf(TDate whole, TDate timeSource)
{
    // Negative days have the time subtracted: day -2 at 06:00 is -2.25, whereas adding would give
    // -1.75, which truncates to day -1.
    return whole >= 0 ? whole + timeOfDay(timeSource) : whole - timeOfDay(timeSource);
}

void appendNumber(std::string& out, int value, int width)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    if (static_cast<int>(digits.size()) < width)
        out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

} // namespace

int32_t WholeDay(TDate value)
{
    return static_cast<int32_t>(std::trunc(value));
}

TDate Today()
{
    return std::trunc(Now());
}

TClockSource SetClockSource(TClockSource source)
{
    return std::exchange(clockSource, source);
}

TDate Now()
{
    if (clockSource)
        return clockSource();
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // The thread-safe forms: POSIX and Windows name them and order their arguments differently.
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    const year_month_day ymd {year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
        day(static_cast<unsigned>(local.tm_mday))};
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    return valueOf(ymd) + seconds / 86400.0;
}

bool IsValidDate(TDate value)
{
    int32_t y, m, d;
    return DecodeDate(value, y, m, d);
}

bool DecodeDate(TDate value, int32_t& y, int32_t& m, int32_t& d)
{
    y = m = d = 0;
    // Whole part (truncated) within the range, tested before it is converted.
    if (!std::isfinite(value) || value <= kFirstDay - 1.0 || value >= kLastDay + 1.0)
        return false;
    const year_month_day ymd = civilOf(value);
    if (!inRange(ymd))
        return false;
    y = static_cast<int>(ymd.year());
    m = static_cast<int32_t>(static_cast<unsigned>(ymd.month()));
    d = static_cast<int32_t>(static_cast<unsigned>(ymd.day()));
    return true;
}

bool TryEncodeDate(int32_t y, int32_t m, int32_t d, TDate& value)
{
    // Checked first because month and day hold small unsigned values, so a negative or large
    // number could be stored as an unrelated valid one.
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return false;
    const year_month_day ymd {year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // The ok() call in inRange rejects days past the month's end, such as 31 April or 29 February
    // 2023.
    if (!inRange(ymd))
        return false;
    value = valueOf(ymd);
    return true;
}

TDate EncodeDate(int32_t y, int32_t m, int32_t d)
{
    TDate value = 0;
    return TryEncodeDate(y, m, d, value) ? value : 0;
}

int32_t GregorianDaysInMonth(int32_t y, int32_t m)
{
    if (m < 1 || m > 12)
        return 0;
    // The year/month/last form names the month's last day: (2024, 2) gives 29 and (1900, 2) gives
    // 28.
    return static_cast<int32_t>(
        static_cast<unsigned>((year(y) / month(static_cast<unsigned>(m)) / last).day()));
}

TDate IncMonth(TDate value, int32_t months)
{
    int32_t y, m, d;
    // A step of more years than the range holds leaves it; checked first, as
    // chrono's year would wrap.
    if (!DecodeDate(value, y, m, d) || std::abs(int64_t(months)) > int64_t(kLastDateYear) * 12)
        return value;
    const year_month target = year(y) / month(static_cast<unsigned>(m)) + std::chrono::months(months);
    if (target.year() < year(kFirstDateYear) || target.year() > year(kLastDateYear))
        return value;
    const int32_t lastDay = GregorianDaysInMonth(int(target.year()), int32_t(unsigned(target.month())));
    // The day is clamped to the target month, so 31 January 2024 plus one month gives 29 February.
    const year_month_day ymd {target / day(static_cast<unsigned>(std::min(d, lastDay)))};
    return withTimeOf(valueOf(ymd), value);
}

TDate IncDay(TDate value, int32_t days)
{
    if (!IsValidDate(value))
        return value;
    // Summed in 64 bits so that a large step cannot overflow before the validity check rejects it.
    const TDate moved = withTimeOf(static_cast<TDate>(int64_t(WholeDay(value)) + days), value);
    return IsValidDate(moved) ? moved : value;
}

std::string FormatDateTime(std::string_view pattern, TDate value)
{
    int32_t y, m, d;
    // The result is ignored, so an invalid value formats as zeros: "dd.mm.yyyy" gives
    // "00.00.0000".
    DecodeDate(value, y, m, d);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const char lower = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (lower != 'y' && lower != 'm' && lower != 'd') {
            out += c;
            ++i;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && (pattern[i + run] == c))
            ++run;
        // One or two 'y' give the last two digits, so 2024 becomes "24"; three or more give at
        // least four digits.
        if (lower == 'y')
            run <= 2 ? appendNumber(out, y % 100, 2) : appendNumber(out, y, 4);
        else
            appendNumber(out, lower == 'm' ? m : d, run >= 2 ? 2 : 1);
        i += run;
    }
    return out;
}
