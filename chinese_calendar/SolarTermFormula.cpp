// An empirical fit for the moments of the 24 solar terms: a mean tropical
// year drifting slowly with the century, plus two periodic corrections. The
// arithmetic runs in long double in a fixed order so that every result is
// reproducible to the last digit.
#include "SolarTermFormula.h"

#include <cmath>

namespace CnCalendar {

namespace {

// The sixteen coefficients of the fit, c1..c16 as its table of coefficients
// numbers them, each the long double nearest to its decimal. By their place
// in the formula: c2 is the mean tropical year in days, c1 and c3 its drift
// with the century, c4 the mean interval between two terms and c5 the Julian
// Day of the fit's epoch; c6, c7 and c8 give the Sun's mean anomaly (rate a
// year, value at the epoch, step a term), c9 and c10 the amplitudes in days
// of the equation of the centre and c11, c12 their decline with the orbit's
// eccentricity; c13, c14 and c15 give the argument of a small periodic
// correction (rate a year, value at the epoch, step a term), c16 its
// amplitude.
constexpr Extended c1 = 6.4e-14L;
constexpr Extended c2 = 365.2423112L;
constexpr Extended c3 = 3.047e-8L;
constexpr Extended c4 = 15.218427L;
constexpr Extended c5 = 1721050.71301L;
constexpr Extended c6 = 0.0003L;
constexpr Extended c7 = 0.372781384L;
constexpr Extended c8 = 0.2617913325L;
constexpr Extended c9 = 1.945L;
constexpr Extended c10 = 0.01206L;
constexpr Extended c11 = 2.583e-5L;
constexpr Extended c12 = 1.048994L;
constexpr Extended c13 = 2.313908653L;
constexpr Extended c14 = 0.439822951L;
constexpr Extended c15 = 3.0443L;
constexpr Extended c16 = -0.0018L;

// Julian Day Number of the day before day number 1 (0 January of year 1).
constexpr Extended kJulianDayOfDayZero = 1721425;

} // namespace

Extended SolarTermMomentByFormula(Integer Year, Integer Term)
{
    // The fit has no year 0: 1 BC is computed as year 0, and so on.
    const Integer year = Year <= 0 ? Year + 1 : Year;
    const Extended y = year;
    const Extended k = Term;

    // Mean moment as a Julian Day.
    const Extended a = y * (c2 - c1 * (y - 100) * (y - 100) - c3 * (y - 100)) + c4 * k + c5;
    // Equation of the centre, its amplitude shrinking with the eccentricity.
    const Extended b = c6 * y - c7 - c8 * k;
    const Extended d = (c9 * std::sin(b) - c10 * std::sin(2 * b)) * (c12 - c11 * y);
    const Extended e = c16 * std::sin(c13 * y - c14 - c15 * k);
    const Extended julianDay = a + d + e;

    // Days after 31 December of the year before.
    return julianDay - static_cast<Extended>(GetDayNumber(year, 1, 0)) - kJulianDayOfDayZero;
}

} // namespace CnCalendar
