// Difference TT - UT (Delta T) in seconds, for turning the dynamical time of
// the ephemeris into the civil time in which the calendar counts days.
#pragma once

// Year is a Gregorian year with its fraction (2024.5 is the start of July).
// Meant for 1900..2150; outside that range the nearest end is extrapolated.
double DeltaTSeconds(double Year);
