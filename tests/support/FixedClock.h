// Fixes what Now() and Today() give for the lifetime of the object; a later
// clock replaces an earlier one until it ends.
#pragma once

#include "platform/TDate.h"

#include <utility>

class FixedClock
{
public:
    explicit FixedClock(TDate now)
        : FPrevious(SetClockSource(&FixedClock::read))
        , FPreviousNow(std::exchange(current(), now))
    {
    }
    ~FixedClock()
    {
        current() = FPreviousNow;
        SetClockSource(FPrevious);
    }
    // Moves the clock, as the wall clock moves on or is set.
    void set(TDate now) { current() = now; }

    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

private:
    static TDate& current()
    {
        static TDate now = 0;
        return now;
    }
    static TDate read() { return current(); }

    TClockSource FPrevious;
    TDate FPreviousNow;
};
