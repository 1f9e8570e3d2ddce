#include "DayLabel.h"

#include "CnCalendar.h"

namespace CnCalendar {

std::string DayLabel(TDate TheDate, bool ShowGanZhi)
{
    std::string label = GetJieQi(TheDate);
    if (!label.empty())
        return label;
    if (ShowGanZhi)
        return GanZhiName(GetGanZhi(TheDate).Day);
    const TCnLunarDate lunar = ToLunar(TheDate);
    // Day 0: no lunar date; -1: a day of the reform gap.
    if (lunar.Day <= 0)
        return {};
    if (lunar.Day == 1)
        return FormatLunarMonth(lunar.Month, lunar.IsLeap);
    return FormatLunarDay(lunar.Day);
}

} // namespace CnCalendar
