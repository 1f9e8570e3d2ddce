// The new moons of the lunar conversion: Meeus's mean lunation with seven
// periodic terms, moved eight hours later to the time of UTC+8.
#include "NewMoons.h"

#include <cmath>
#include <mutex>
#include <numbers>

namespace CnCalendar {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kLunationsPerYear = 12.3685;
constexpr double kMeanLunation = 29.53058868;
// Day number of the whole day in which lunation 0 begins.
constexpr double kNewMoonDayBase = 693595;
constexpr double kHourOffset = 8.0 / 24;
constexpr double kDayStartOffset = 0.5;

// A mean angle of the lunation: its value at lunation k and its growth from
// one lunation to the next. The three angles, the mean lunation and the
// periodic terms of instant() are those of Meeus's table for the phases of
// the Moon (Astronomical Formulae for Calculators).
struct MeanAngle
{
    double turnsPerLunation;
    double degreesAtLunationZero;
    double t2Coefficient;
    double t3Coefficient;
    double radiansPerLunation;
};
constexpr MeanAngle kSunAnomaly {0.08084821133, 359.2242, 0.0000333, 0.00000347, 0.507984293};
constexpr MeanAngle kMoonAnomaly {0.07171366128, 306.0253, -0.0107306, -0.00001236, 6.73377553};
constexpr MeanAngle kMoonLatitude {0.08519585128, 21.2964, 0.0016528, 0.00000239, 6.818486628};

// Radians at lunation k. Only the fraction of the turns matters to the sines;
// taking it keeps the large multiples of k from eating the precision.
double angleAt(const MeanAngle& angle, double k, double T)
{
    const double turns = k * angle.turnsPerLunation;
    const double fraction = turns - std::floor(turns);
    return 2 * std::numbers::pi * fraction
        + (angle.degreesAtLunationZero - angle.t2Coefficient * T * T - angle.t3Coefficient * T * T * T)
        / kDegreesPerRadian;
}

// Everything about a year's new moons that does not depend on j.
struct LunationSeries
{
    double T;
    double k;
    double sunAnomaly;
    double moonAnomaly;
    double moonLatitude;
    double baseOffset;

    explicit LunationSeries(Integer year)
        : T((year - 1899.5) / 100)
        , k(std::floor((year - 1900) * kLunationsPerYear))
        , sunAnomaly(angleAt(kSunAnomaly, k, T))
        , moonAnomaly(angleAt(kMoonAnomaly, k, T))
        , moonLatitude(angleAt(kMoonLatitude, k, T))
        , baseOffset(0.75933 - 0.0002172 * T * T - 0.000000155 * T * T * T - 0.000837 * T + kHourOffset
              + kDayStartOffset)
    {
    }

    double instant(Integer j) const
    {
        const double m = sunAnomaly + kSunAnomaly.radiansPerLunation * j;
        const double mMoon = moonAnomaly + kMoonAnomaly.radiansPerLunation * j;
        const double f = moonLatitude + kMoonLatitude.radiansPerLunation * j;
        const double periodic = (0.1734 - 0.000393 * T) * std::sin(m) - 0.4068 * std::sin(mMoon)
            + 0.0021 * std::sin(2 * m) + 0.0161 * std::sin(2 * mMoon) + 0.0104 * std::sin(2 * f)
            - 0.0074 * std::sin(m - mMoon) - 0.0051 * std::sin(m + mMoon);
        return kNewMoonDayBase + kMeanLunation * (k + j) + baseOffset + periodic;
    }
};

constexpr Integer kFirstTableYear = kFirstLunarYear;
constexpr Integer kLastTableYear = kLastLunarYear;

// A year's new moons, evaluated on its first use: a conversion then costs a
// lookup instead of a hundred sines, and a program that shows one month
// evaluates a year or two instead of the whole range at start.
struct TableYear
{
    std::once_flag filled;
    NewMoonDays days;
};
// Constant-initialised: no work before main.
TableYear newMoonTable[kLastTableYear - kFirstTableYear + 1];

} // namespace

double newMoonInstant(Integer Year, Integer j)
{
    return LunationSeries(Year).instant(j);
}

NewMoonDays computeNewMoonDays(Integer Year)
{
    const LunationSeries series(Year);
    NewMoonDays days {};
    for (size_t i = 0; i < kNewMoonsPerYear; ++i)
        days[i]
            = static_cast<Integer>(std::floor(series.instant(kFirstNewMoonOfYear + static_cast<Integer>(i))));
    return days;
}

NewMoonDays newMoonDaysOfYear(Integer Year)
{
    if (Year < kFirstTableYear || Year > kLastTableYear)
        return computeNewMoonDays(Year);
    TableYear& year = newMoonTable[Year - kFirstTableYear];
    std::call_once(year.filled, [&] { year.days = computeNewMoonDays(Year); });
    return year.days;
}

// A later new moon that passes replaces an earlier one, so the day counts
// from the last new moon on or before the date.
Integer lunarDayAfterNewMoons(const NewMoonDays& newMoons, Integer dayNumber)
{
    Integer result = -1;
    for (const Integer newMoonDay : newMoons) {
        const Integer age = dayNumber - newMoonDay;
        if (age >= 0 && age <= 29)
            result = age + 1;
    }
    return result;
}

} // namespace CnCalendar
