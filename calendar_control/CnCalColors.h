// The ten colours a month calendar paints with, owned by the calendar.
#pragma once

#include "platform/TColor.h"

#include <array>
#include <cstddef>

class TCnMonthCalendar;

// Every assignment repaints the calendar once it is on screen, changed or not.
class TCnCalColors
{
public:
    enum Index {
        BackColorIndex,
        TextColorIndex,
        TitleBackColorIndex,
        TitleTextColorIndex,
        TrailingTextColorIndex,
        SundayColorIndex,
        SaturdayColorIndex,
        WeekTextColorIndex,
        DaySelectColorIndex,
        DaySelectTextColorIndex,
        ColorCount
    };

    explicit TCnCalColors(TCnMonthCalendar* AOwner);
    // A copy would keep the owner and repaint the original calendar when its
    // colours change: colours are copied by Assign.
    TCnCalColors(const TCnCalColors&) = delete;
    TCnCalColors& operator=(const TCnCalColors&) = delete;

    // Copies the ten colours of Source; nothing for none. Repaints nothing.
    void Assign(const TCnCalColors* Source);

    TColor GetColor(int Index) const { return FColors.at(static_cast<size_t>(Index)); }
    void SetColor(int Index, TColor Value);

    TColor BackColor() const { return GetColor(BackColorIndex); }
    TColor TextColor() const { return GetColor(TextColorIndex); }
    TColor TitleBackColor() const { return GetColor(TitleBackColorIndex); }
    TColor TitleTextColor() const { return GetColor(TitleTextColorIndex); }
    TColor TrailingTextColor() const { return GetColor(TrailingTextColorIndex); }
    TColor SundayColor() const { return GetColor(SundayColorIndex); }
    TColor SaturdayColor() const { return GetColor(SaturdayColorIndex); }
    TColor WeekTextColor() const { return GetColor(WeekTextColorIndex); }
    TColor DaySelectColor() const { return GetColor(DaySelectColorIndex); }
    TColor DaySelectTextColor() const { return GetColor(DaySelectTextColorIndex); }

    void setBackColor(TColor Value) { SetColor(BackColorIndex, Value); }
    void setTextColor(TColor Value) { SetColor(TextColorIndex, Value); }
    void setTitleBackColor(TColor Value) { SetColor(TitleBackColorIndex, Value); }
    void setTitleTextColor(TColor Value) { SetColor(TitleTextColorIndex, Value); }
    void setTrailingTextColor(TColor Value) { SetColor(TrailingTextColorIndex, Value); }
    void setSundayColor(TColor Value) { SetColor(SundayColorIndex, Value); }
    void setSaturdayColor(TColor Value) { SetColor(SaturdayColorIndex, Value); }
    void setWeekTextColor(TColor Value) { SetColor(WeekTextColorIndex, Value); }
    void setDaySelectColor(TColor Value) { SetColor(DaySelectColorIndex, Value); }
    void setDaySelectTextColor(TColor Value) { SetColor(DaySelectTextColorIndex, Value); }

    TCnMonthCalendar* const Owner;

private:
    std::array<TColor, ColorCount> FColors;
};
