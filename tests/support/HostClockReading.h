// The library's clock read from the stand-in host's clock, for tests that run the module's code in the
// host's process: local time is UTC (such tests run in UTC), ticks are the host's.
#pragma once

#include "host/vexil/clock/CalendarFields.h"
#include "host/vexil/clock/HostClock.h"
#include "utility/Clock.h"

inline bool HostClockReading(ZEL::ClockReading reading, ZEL::ClockValue& value) {
    // The fields as Windows gives them, without a call into it for every reading.
    static CalendarFields calendar;
    HostClock& clock = HostClock::Instance();
    switch (reading) {
    case ZEL::ClockReading::LocalTime:
    case ZEL::ClockReading::UtcTime:
        return calendar.Of(clock.Now(), value.time);
    case ZEL::ClockReading::TickCount:
        value.count = clock.Ticks();
        return true;
    default:
        return false;
    }
}
