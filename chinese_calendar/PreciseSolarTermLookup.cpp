/*
 * Looks up a term's ephemeris moment: the formula's moment shifted by the table's seconds, or
 * nothing for other years or terms.
 */
#include "PreciseSolarTerms.h"
#include "SolarTermFormula.h"

namespace CnCalendar {

std::optional<Extended> PreciseSolarTermMoment(Integer Year, Integer Term)
{
    if (Year < kFirstPreciseTermYear || Year > kLastPreciseTermYear || Term < 1 || Term > 24)
        return std::nullopt;
    const int16_t seconds = PreciseTermCorrections[Year - kFirstPreciseTermYear][Term - 1];
    return CorrectedMoment(SolarTermMomentByFormula(Year, Term), seconds);
}

} // namespace CnCalendar
