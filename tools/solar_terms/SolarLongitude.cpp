#include "SolarLongitude.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace {

constexpr double kTolerance = 1e-8; // degrees
constexpr int kMaxIterations = 30;

// Days that light takes to cross one astronomical unit.
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;

double length(const double v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Difference of two longitudes folded into -180 <= d < 180.
double longitudeDifference(double From, double To)
{
    return std::remainder(To - From, 360.0);
}

} // namespace

double ApparentSolarLongitude(double MjdTT)
{
    // TT stands in for TDB: they differ by under 2 ms, a few thousandths of
    // an arcsecond of solar motion.
    double earthHelio[2][3];
    double earthBary[2][3];
    eraEpv00(ERFA_DJM0, MjdTT, earthHelio, earthBary);

    // The light seen now left the Sun about 8.3 minutes ago, when the Sun
    // stood elsewhere relative to the barycentre.
    double toSun[3] = {-earthHelio[0][0], -earthHelio[0][1], -earthHelio[0][2]};
    for (int pass = 0; pass < 3; ++pass) {
        const double lightTime = length(toSun) * kLightDaysPerAu;
        double helio[2][3];
        double bary[2][3];
        eraEpv00(ERFA_DJM0, MjdTT - lightTime, helio, bary);
        for (int i = 0; i < 3; ++i)
            toSun[i] = (bary[0][i] - helio[0][i]) - earthBary[0][i];
    }

    const double distance = length(toSun);
    double direction[3];
    double velocity[3];
    for (int i = 0; i < 3; ++i) {
        direction[i] = toSun[i] / distance;
        velocity[i] = earthBary[1][i] * kLightDaysPerAu; // in units of c
    }
    const double bm1
        = std::sqrt(1 - (velocity[0] * velocity[0] + velocity[1] * velocity[1] + velocity[2] * velocity[2]));
    double apparent[3];
    eraAb(direction, velocity, distance, bm1, apparent);

    double rightAscension = 0;
    double declination = 0;
    eraC2s(apparent, &rightAscension, &declination);
    double longitude = 0;
    double latitude = 0;
    eraEqec06(ERFA_DJM0, MjdTT, rightAscension, declination, &longitude, &latitude);
    double nutationInLongitude = 0;
    double nutationInObliquity = 0;
    eraNut06a(ERFA_DJM0, MjdTT, &nutationInLongitude, &nutationInObliquity);
    return eraAnp(longitude + nutationInLongitude) * ERFA_DR2D;
}

std::optional<double> SolarLongitudeCrossing(double Degrees, double GuessMjdTT)
{
    // Secant steps; the Sun moves about a degree a day, so two guesses a
    // hundredth of a day apart start close to the slope.
    double t0 = GuessMjdTT;
    double t1 = GuessMjdTT + 0.01;
    double f0 = longitudeDifference(Degrees, ApparentSolarLongitude(t0));
    for (int i = 0; i < kMaxIterations; ++i) {
        const double f1 = longitudeDifference(Degrees, ApparentSolarLongitude(t1));
        if (std::fabs(f1) < kTolerance)
            return t1;
        if (f1 == f0)
            return std::nullopt;
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
    }
    return std::nullopt;
}
