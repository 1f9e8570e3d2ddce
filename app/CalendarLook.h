// The month calendar as the main window shows it: dark, with sky-blue
// weekends, a gold highlight and both pairs of navigation labels.
#pragma once

class TCnMonthCalendar;

void ApplyWindowCalendarLook(TCnMonthCalendar& calendar);
