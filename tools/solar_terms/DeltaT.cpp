#include "DeltaT.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kFirstObservedYear = 1900;

// Delta T on 1 January of each year 1900..2025, in seconds, as published in
// the U.S. Naval Observatory's historic Delta T series (the table of the
// Astronomical Almanac; from 1973 on it is 32.184 s + (TAI - UTC) - (UT1 - UTC)
// from the IERS bulletins). Typed in and rounded to 0.01 s; a second of error
// here moves a term by a second.
constexpr std::array<double, 126> kObservedDeltaT = {
    -2.72, -1.54, -0.02, 1.24, 2.64, 3.86, 5.37, 6.14, 7.75, 9.13, // 1900
    10.46, 11.53, 13.36, 14.65, 16.01, 17.20, 18.24, 19.06, 20.25, 20.95, // 1910
    21.16, 22.25, 22.41, 23.03, 23.49, 23.62, 23.86, 24.49, 24.34, 24.08, // 1920
    24.02, 24.00, 23.87, 23.95, 23.86, 23.93, 23.73, 23.92, 23.96, 24.02, // 1930
    24.33, 24.83, 25.30, 25.70, 26.24, 26.77, 27.28, 27.78, 28.25, 28.71, // 1940
    29.15, 29.57, 29.97, 30.36, 30.72, 31.07, 31.35, 31.68, 32.18, 32.68, // 1950
    33.15, 33.59, 34.00, 34.47, 35.03, 35.73, 36.54, 37.43, 38.29, 39.20, // 1960
    40.18, 41.17, 42.23, 43.37, 44.49, 45.48, 46.46, 47.52, 48.53, 49.59, // 1970
    50.54, 51.38, 52.17, 52.96, 53.79, 54.34, 54.87, 55.32, 55.82, 56.30, // 1980
    56.86, 57.57, 58.31, 59.12, 59.98, 60.78, 61.63, 62.29, 62.97, 63.47, // 1990
    63.83, 64.09, 64.30, 64.47, 64.57, 64.69, 64.85, 65.15, 65.46, 65.78, // 2000
    66.07, 66.32, 66.60, 66.91, 67.28, 67.64, 68.10, 68.59, 68.97, 69.22, // 2010
    69.36, 69.36, 69.29, 69.20, 69.18, 69.14, // 2020
};

constexpr double kLastObservedYear = kFirstObservedYear + kObservedDeltaT.size() - 1;

// Linear between the yearly values.
double observedDeltaT(double Year)
{
    const double offset = std::max(0.0, Year - kFirstObservedYear);
    const auto index = static_cast<std::size_t>(offset);
    if (index + 1 >= kObservedDeltaT.size())
        return kObservedDeltaT.back();
    const double fraction = offset - index;
    return kObservedDeltaT[index] + fraction * (kObservedDeltaT[index + 1] - kObservedDeltaT[index]);
}

} // namespace

// F. Espenak and J. Meeus, "Five Millennium Canon of Solar Eclipses: -1999 to
// +3000" (NASA/TP-2006-214141): their polynomials from 1800 on, fitted to the
// observations up to 2005 and predicted after that.
double EspenakMeeusDeltaTSeconds(double Year)
{
    const double y = Year;
    if (y < 1860) {
        const double t = y - 1800;
        return 13.72 - 0.332447 * t + 0.0068612 * std::pow(t, 2) + 0.0041116 * std::pow(t, 3)
            - 0.00037436 * std::pow(t, 4) + 0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6)
            + 0.000000000875 * std::pow(t, 7);
    }
    if (y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * std::pow(t, 2) + 0.01680668 * std::pow(t, 3)
            - 0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * std::pow(t, 2) + 0.0061966 * std::pow(t, 3)
            - 0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * std::pow(t, 2) + 0.0020936 * std::pow(t, 3);
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - std::pow(t, 2) / 233 + std::pow(t, 3) / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - std::pow(t, 2) / 260 - std::pow(t, 3) / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * std::pow(t, 2) + 0.0017275 * std::pow(t, 3)
            + 0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    if (y < 2150)
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

double DeltaTSeconds(double Year)
{
    // Observation wins wherever there is one; the prediction holds on either
    // side, with the small steps that this leaves at 1900 and 2025.
    if (Year < kFirstObservedYear || Year > kLastObservedYear)
        return EspenakMeeusDeltaTSeconds(Year);
    return observedDeltaT(Year);
}
