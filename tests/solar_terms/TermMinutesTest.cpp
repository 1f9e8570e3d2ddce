// The minutes the calendar shows for the terms of 1901..2100, against the
// ERFA ephemeris with Delta T from the Espenak-Meeus polynomials alone (the
// table itself was made with observed Delta T where there is one).
#include "DeltaT.h"
#include "TermMoment.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/SolarTermFormula.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace CnCalendar;

namespace {

constexpr double kMinutesPerDay = 24 * 60;

} // namespace

TEST(TermMinutes, EveryTermOf1901To2100IsShownWithinAMinuteOfTheEphemeris)
{
    int failures = 0;
    for (Integer year = 1901; year <= 2100 && failures < 5; ++year) {
        for (Integer termIndex = 0; termIndex < 24; ++termIndex) {
            const double guess = static_cast<double>(SolarTermMomentByFormula(year, termIndex + 1));
            const auto moment = EphemerisTermMoment(year, termIndex + 1, guess, EspenakMeeusDeltaTSeconds);
            ASSERT_TRUE(moment) << year << " term " << termIndex;

            Integer month = 0, day = 0, hour = 0, minute = 0;
            ASSERT_TRUE(SolarTermDate(year, termIndex, month, day, hour, minute));
            // The minute shown, as a moment of the same count.
            const double shown = DayOfYear(year, month, day) + (hour * 60 + minute) / kMinutesPerDay;
            const double apart = std::fabs(shown - *moment) * kMinutesPerDay;
            const double toMidnight = std::min(*moment - std::floor(*moment), std::ceil(*moment) - *moment);
            // Where the ephemeris puts the term within a minute of midnight,
            // either day can be right.
            const bool dayAgrees
                = std::floor(*moment) == DayOfYear(year, month, day) || toMidnight * kMinutesPerDay < 1;
            if (apart > 1 || !dayAgrees) {
                ADD_FAILURE() << year << " term " << termIndex << ": shown " << month << '-' << day << ' '
                              << hour << ':' << minute << ", " << apart << " minutes from the ephemeris";
                ++failures;
            }
        }
    }
}
