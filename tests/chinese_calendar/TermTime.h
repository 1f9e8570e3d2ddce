// A solar term's date and time as SolarTermDate gives it, printable in test
// failures.
#pragma once

#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

#include <ostream>

struct TermTime
{
    CnCalendar::Integer month, day, hour, minute;
    friend bool operator==(const TermTime&, const TermTime&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const TermTime& t)
{
    return out << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute;
}

inline TermTime termTime(CnCalendar::Integer year, CnCalendar::Integer termIndex)
{
    TermTime t {-9, -9, -9, -9};
    EXPECT_TRUE(CnCalendar::SolarTermDate(year, termIndex, t.month, t.day, t.hour, t.minute))
        << year << ' ' << termIndex;
    return t;
}
