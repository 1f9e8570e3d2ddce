/*
 * Colours the given month calendar dark with sky-blue weekends and a gold selected day, shows its
 * month and year buttons, and sets its font to a pixel size of 12.
 */
#include "app/CalendarLook.h"

#include "calendar_control/CnMonthCalendar.h"

void ApplyWindowCalendarLook(TCnMonthCalendar& calendar)
{
    // Bound by reference, so the setters below change the colours object that CalColors() points
    // to in place.
    TCnCalColors& colors = *calendar.CalColors();
    colors.setBackColor(RGBColor(66, 66, 66));
    colors.setTextColor(RGBColor(242, 252, 241));
    colors.setTitleBackColor(RGBColor(66, 66, 66));
    colors.setTitleTextColor(clWhite);
    colors.setTrailingTextColor(RGBColor(120, 113, 103));
    colors.setSundayColor(clSkyBlue);
    colors.setSaturdayColor(clSkyBlue);
    colors.setWeekTextColor(clWhite);
    colors.setDaySelectColor(RGBColor(252, 218, 59));
    colors.setDaySelectTextColor(clBlack);
    calendar.setShowMonthButton(true);
    calendar.setShowYearButton(true);
    // "宋体" at a character height of 12 pixels.
    QFont font = calendar.font();
    // Only the size changes; the family and other settings of the calendar's current font are
    // kept.
    font.setPixelSize(12);
    calendar.setFont(font);
}
