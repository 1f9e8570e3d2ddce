// New moons by the mean-lunation formula with seven periodic terms, and the
// day of the lunar month that counts from them. Internal to the lunar
// conversion; the tests use it to hold the table against the formula.
#pragma once

#include "CnCalendar.h"

#include <array>
#include <cstddef>

namespace CnCalendar {

// A year tries the new moons of lunations k - 1 to k + 13, where k is the
// lunation near the start of the year (lunation 0 is that of 1 January 1900).
constexpr Integer kFirstNewMoonOfYear = -1;
constexpr Integer kLastNewMoonOfYear = 13;
constexpr size_t kNewMoonsPerYear = kLastNewMoonOfYear - kFirstNewMoonOfYear + 1;

// Day numbers of the dates on which a year's new moons fall, in order.
using NewMoonDays = std::array<Integer, kNewMoonsPerYear>;

// Instant of new moon j (-1..13) of the year's series in UTC+8: a day number
// whose fraction is the time of day.
double newMoonInstant(Integer Year, Integer j);

// The floors of the year's instants, evaluated afresh.
NewMoonDays computeNewMoonDays(Integer Year);

// The same as computeNewMoonDays, kept after the first call for each of the
// years -849..2800; other years are evaluated afresh.
NewMoonDays newMoonDaysOfYear(Integer Year);

// Day 1..30 of the lunar month of the day number, counted from the last of
// the new moons on or before it; -1 when none lies within 29 days before it.
Integer lunarDayAfterNewMoons(const NewMoonDays& newMoons, Integer dayNumber);

} // namespace CnCalendar
