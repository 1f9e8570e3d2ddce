// The lunar conversion as the month calendar uses it: one date at a time,
// and the labels of a whole month grid on every repaint.
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/NewMoons.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

using namespace CnCalendar;

namespace {

struct Date
{
    Integer year, month, day;
};

std::vector<Date> datesFrom1901To2100()
{
    std::vector<Date> dates;
    for (Integer year = 1901; year <= 2100; ++year)
        for (Integer month = 1; month <= 12; ++month)
            for (Integer day = 1; day <= DaysInMonth(year, month); ++day)
                dates.push_back({year, month, day});
    return dates;
}

// Every date of 1901..2100 per iteration; the per_date counter is the time
// of one conversion.
void BM_ConvertToLunar(benchmark::State& state)
{
    const std::vector<Date> dates = datesFrom1901To2100();
    Integer year = 0, month = 0, day = 0;
    bool isLeap = false;
    ConvertToLunar(2024, 2, 10, year, month, day, isLeap); // the new-moon table is built before timing
    for (auto _ : state) {
        for (const Date& date : dates) {
            ConvertToLunar(date.year, date.month, date.day, year, month, day, isLeap);
            benchmark::DoNotOptimize(day);
            benchmark::DoNotOptimize(month);
        }
    }
    state.counters["per_date"] = benchmark::Counter(static_cast<double>(dates.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConvertToLunar)->Unit(benchmark::kMillisecond);

// The first cell of each month's grid: the Sunday on or before the 1st.
std::vector<TDate> gridStartsFrom1901To2100()
{
    std::vector<TDate> starts;
    for (Integer year = 1901; year <= 2100; ++year) {
        for (Integer month = 1; month <= 12; ++month) {
            const TDate first = EncodeDate(year, month, 1);
            starts.push_back(first - WeekDayOf(first));
        }
    }
    return starts;
}

// One month's labels per iteration, as the calendar paints its 42 cells: the
// solar term of the day, then its lunar date. Cycles through the months of
// 1901..2100.
void BM_MonthLabels(benchmark::State& state)
{
    const std::vector<TDate> starts = gridStartsFrom1901To2100();
    benchmark::DoNotOptimize(ToLunar(starts.front()));
    size_t next = 0;
    for (auto _ : state) {
        const TDate start = starts[next];
        next = next + 1 == starts.size() ? 0 : next + 1;
        for (int cell = 0; cell < 42; ++cell) {
            benchmark::DoNotOptimize(GetJieQi(start + cell));
            benchmark::DoNotOptimize(ToLunar(start + cell));
        }
    }
}
BENCHMARK(BM_MonthLabels)->Unit(benchmark::kMicrosecond);

// The one-time cost of the new-moon table, paid by the first conversion.
void BM_NewMoonTableBuild(benchmark::State& state)
{
    for (auto _ : state) {
        for (Integer year = -849; year <= 2800; ++year)
            benchmark::DoNotOptimize(computeNewMoonDays(year));
    }
}
BENCHMARK(BM_NewMoonTableBuild)->Unit(benchmark::kMillisecond);

} // namespace
