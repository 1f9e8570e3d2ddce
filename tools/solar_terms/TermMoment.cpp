#include "TermMoment.h"

#include "SolarLongitude.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double kZoneOffset = 8.0 / 24; // UTC+8, days

// Term number 1 is 小寒 at 285 degrees; each term is 15 degrees further.
double longitudeOfTerm(int Term)
{
    return std::fmod(285.0 + 15.0 * (Term - 1), 360.0);
}

// Modified Julian Date of 1 January 0h of a Gregorian year.
double mjdOfNewYear(int Year)
{
    double base = 0;
    double mjd = 0;
    eraCal2jd(Year, 1, 1, &base, &mjd);
    return mjd;
}

double deltaTDays(DeltaTFunction DeltaT, double MjdTT)
{
    return DeltaT(2000.0 + (MjdTT - ERFA_DJM00) / ERFA_DJY) / ERFA_DAYSEC;
}

} // namespace

std::optional<double> EphemerisTermMoment(int Year, int Term, double Guess, DeltaTFunction DeltaT)
{
    // Moment 1.0 is 1 January 00:00 UTC+8.
    const double newYearUT = mjdOfNewYear(Year) - kZoneOffset;
    const double guessUT = newYearUT + Guess - 1;
    const auto crossingTT
        = SolarLongitudeCrossing(longitudeOfTerm(Term), guessUT + deltaTDays(DeltaT, guessUT));
    if (!crossingTT)
        return std::nullopt;
    return *crossingTT - deltaTDays(DeltaT, *crossingTT) - newYearUT + 1;
}
