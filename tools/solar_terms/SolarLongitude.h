// The Sun's apparent place along the ecliptic, from the ERFA ephemeris, and
// the instant at which it reaches a given longitude.
#pragma once

#include <optional>

// Instants are Modified Julian Dates (JD - 2400000.5) in Terrestrial Time.

// Apparent geocentric ecliptic longitude of the Sun, of date, in degrees
// 0 <= L < 360: light time, annual aberration, the ecliptic and equinox of
// date, and nutation in longitude.
double ApparentSolarLongitude(double MjdTT);

// The instant near Guess at which the apparent longitude equals Degrees,
// within 1e-8 degree; empty when the iteration does not settle.
std::optional<double> SolarLongitudeCrossing(double Degrees, double GuessMjdTT);
