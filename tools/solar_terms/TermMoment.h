// The ephemeris moment of a solar term, as the calendar counts moments: the
// day of the year (1 January is day 1) plus the time of day in UTC+8.
#pragma once

#include <optional>

// Delta T in seconds for a Gregorian year with its fraction.
using DeltaTFunction = double (*)(double Year);

// The moment near Guess (a moment of the same count) at which the Sun's
// apparent longitude reaches the degree of term number Term (1 = 小寒 at 285
// degrees .. 24 = 冬至); empty when the search does not settle. Gregorian
// years only.
std::optional<double> EphemerisTermMoment(int Year, int Term, double Guess, DeltaTFunction DeltaT);
