// The texts cncal prints: a day in full, and a month as a week grid with the
// calendar's day labels.
#pragma once

#include "platform/TDate.h"

#include <cstdint>
#include <string>
#include <string_view>

// Columns a UTF-8 text takes on a terminal: ASCII one, every other
// character (here always a CJK one) two.
int DisplayWidth(std::string_view text);

// The day in full, in the same lines as the calendar's tooltip, each ending
// in a newline; empty for a day the calendar never shows.
std::string DayReport(TDate day);

// The month as a week grid, Sunday first, each day's label under its number:
// the weeks of the month calendar's grid (MonthGrid.h) that hold its days.
std::string MonthGridText(int32_t year, int32_t month);
