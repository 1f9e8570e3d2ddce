// The short label that stands under a day's number: in the month calendar's
// cells and in cncal's month grid alike. Plain C++, no Qt; UTF-8.
#pragma once

#include "platform/TDate.h"

#include <string>

namespace CnCalendar {

// The solar term that falls on the day wins; then, with ShowGanZhi, the
// stem-branch name of the day; else the lunar month's name (闰四月) on the
// first day of a lunar month and the lunar day's name (初二) on the others.
// Empty where neither a term nor a lunar date can be given.
std::string DayLabel(TDate TheDate, bool ShowGanZhi);

} // namespace CnCalendar
