// The closed empirical formula behind the solar-term moments. Internal: every
// caller goes through SolarTermMoment, which may override single results.
#pragma once

#include "CnCalendar.h"

namespace CnCalendar {

// Moment of term number Term (1 = 小寒 .. 24 = 冬至) of Year, as a day of the
// year whose fraction is the time of day. Years <= 0 are computed as Year + 1.
Extended SolarTermMomentByFormula(Integer Year, Integer Term);

} // namespace CnCalendar
