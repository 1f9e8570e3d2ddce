// Difference TT - UT (Delta T) in seconds, for turning the dynamical time of
// the ephemeris into the civil time in which the calendar counts days.
#pragma once

// Year is a Gregorian year with its fraction (2024.5 is the start of July).

// The yearly observed values for 1900..2025, the Espenak-Meeus polynomials on
// either side. Meant for 1800..2200.
double DeltaTSeconds(double Year);

// The Espenak-Meeus polynomials alone, from 1800 on.
double EspenakMeeusDeltaTSeconds(double Year);
