// The month calendar as assistive tools see it: a table of day cells, seven
// columns under the week days' names, with the navigation labels and the
// title band's month before the grid. The cells are parts of the control,
// not widgets: each is an interface of its own, made when first asked for
// and kept for the control's life, so a screen reader can hold on to it.
// They read the control through its public, read-only surface: the grid,
// the layout and the highlighted day. The table's own class is private to
// the control's library (CalendarAccessible_p.h).
#pragma once

#include <QAccessible>

class TCnMonthCalendar;

// Makes every calendar of the process, and its navigation labels, answer
// assistive tools as described here. Called once by each program's main,
// before the first calendar is made.
void InstallCalendarAccessibility();

// What the control tells assistive tools as its days change: a change of one
// cell, the highlight moved away from the cell at oldPosition (-1: none), the
// title, a new month. Nothing is told while none listens.
namespace CalendarAnnounce {
void cell(TCnMonthCalendar* calendar, int position, QAccessible::Event what);
void highlight(TCnMonthCalendar& calendar, int oldPosition);
void title(TCnMonthCalendar* calendar);
void month(TCnMonthCalendar* calendar);
} // namespace CalendarAnnounce
