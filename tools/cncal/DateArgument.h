// Reading the command-line argument of cncal: a day "YYYY-MM-DD" or a month
// "YYYY-MM" of the years 1..9999.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DateArgument
{
    bool ok = false;
    bool wholeMonth = false; // "YYYY-MM": Day is 0
    int32_t Year = 0;
    int32_t Month = 0;
    int32_t Day = 0;
    std::string error; // why the argument was refused, when !ok
};

// A field of one to maxDigits decimal digits; -1 when it is not one. Longer
// fields are refused before they are read, so that nothing overflows.
int32_t ReadDecimalField(std::string_view field, size_t maxDigits);

// Accepts the dates the calendar shows: proleptic Gregorian, without the ten
// days 5..14 October 1582 that the calendar reform dropped.
DateArgument ParseDateArgument(std::string_view text);
