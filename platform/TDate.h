// The date value of the program and its routines: a count of days since
// 30 December 1899 whose fraction is the time of day. Dates decode by the
// proleptic Gregorian calendar, years 1 to 9999. Free of Qt on purpose: the
// calendar computations use these routines too.
//
// Those computations read a year, month and day by the Julian calendar before
// the reform of October 1582, and the program hands them the numbers a date
// value decodes to unchanged: before 1582 a date value stands for the Julian
// date with its Gregorian numbers. So the Julian 29 February of the century
// years that are no Gregorian leap years (1500, 1400, 1300, 1100, ...) has no
// date value, and no cell in the month calendar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using TDate = double;

// The years a date value decodes to.
constexpr int32_t kFirstDateYear = 1;
constexpr int32_t kLastDateYear = 9999;

// Days of a month of the proleptic Gregorian calendar, by which date values
// decode; 0 for a month outside 1..12.
int32_t GregorianDaysInMonth(int32_t year, int32_t month);

// The day a date value falls on: its whole part, truncated toward zero.
int32_t WholeDay(TDate value);

// Today at midnight, and the current local date and time.
TDate Today();
TDate Now();

// Tests fix the clock: while a source is set, Now() (and so Today()) returns
// what it gives. Returns the source set before; nullptr restores the system
// clock.
using TClockSource = TDate (*)();
TClockSource SetClockSource(TClockSource source);

// True for a finite value whose day lies in the years 1..9999.
bool IsValidDate(TDate value);

// Moves by whole days. The time of day is kept: the fraction of a date value
// is the time of day whatever its sign, so a plain sum goes wrong on either
// side of 30 December 1899. Outside 1..9999 the value is returned as is.
TDate IncDay(TDate value, int32_t days = 1);

// Year, month and day of a date value; false (and zeros) outside 1..9999.
bool DecodeDate(TDate value, int32_t& year, int32_t& month, int32_t& day);

// The date value of a valid Gregorian date of the years 1..9999.
bool TryEncodeDate(int32_t year, int32_t month, int32_t day, TDate& value);
// As TryEncodeDate, 0 for an invalid date.
TDate EncodeDate(int32_t year, int32_t month, int32_t day);

// Moves by whole months; a day past the target month's end becomes its last
// day. The time of day is kept. Outside 1..9999 the value is returned as is.
TDate IncMonth(TDate value, int32_t months = 1);

// Formats the date part by a pattern of the forms the program uses: "yyyy" or
// "YYYY" (year, at least four digits), "yy" (two), "mm"/"MM" and "dd"/"DD"
// (two digits), "m"/"M" and "d"/"D" (no padding). Other text is copied.
std::string FormatDateTime(std::string_view pattern, TDate value);
