// Solar-term moments from an ephemeris for the years in which their minute
// is known, kept as the seconds by which the closed formula's moment is off.
// Internal to the unit.
#pragma once

#include "CnCalendar.h"

#include <cstdint>
#include <optional>

namespace CnCalendar {

constexpr Integer kPreciseTermYears = kLastPreciseTermYear - kFirstPreciseTermYear + 1;

// Row: a year from kFirstPreciseTermYear on; column: term number - 1 (小寒 ..
// 冬至). Written by tools/solar_terms.
extern const int16_t PreciseTermCorrections[kPreciseTermYears][24];

// The formula's moment moved by a correction of the table. One expression
// for the generator and the lookup, so that both see the same day.
inline Extended CorrectedMoment(Extended FormulaMoment, Integer Seconds)
{
    constexpr Extended kSecondsPerDay = 24 * 60 * 60;
    return FormulaMoment + static_cast<Extended>(Seconds) / kSecondsPerDay;
}

// The ephemeris moment of the term (number 1..24), or nothing outside the
// table's years, where the formula stands.
std::optional<Extended> PreciseSolarTermMoment(Integer Year, Integer Term);

} // namespace CnCalendar
