// Solar-term moments taken from an ephemeris, for the terms whose formula
// moment lies so close to a midnight that the formula's error (up to about
// 24 minutes) could put the term on the wrong day. Internal to the unit.
#pragma once

#include "CnCalendar.h"

#include <optional>
#include <span>

namespace CnCalendar {

struct TCnPreciseSolarTerm
{
    Integer Year = 0;
    Integer Term = 0; // term number, 1 = 小寒 .. 24 = 冬至
    // Day of the year plus time of day in UTC+8, as SolarTermMoment counts.
    Extended Moment = 0;
};

// Years 1900..2100 only, sorted by year and then term number; written by
// tools/solar_terms.
extern const std::span<const TCnPreciseSolarTerm> PreciseSolarTerms;

// The ephemeris moment of the term, or nothing where the formula stands.
std::optional<Extended> PreciseSolarTermMoment(Integer Year, Integer Term);

} // namespace CnCalendar
