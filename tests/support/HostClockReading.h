// The library's clock read from the stand-in host's clock, for tests that run the module's code in the
// host's process: local time is UTC (such tests run in UTC), ticks are the host's.
#pragma once

#include "host/vexil/clock/HostClock.h"
#include "utility/Clock.h"

inline bool HostClockReading(ZEL::ClockReading reading, ZEL::ClockValue& value) {
    HostClock& clock = HostClock::Instance();
    switch (reading) {
    case ZEL::ClockReading::LocalTime:
    case ZEL::ClockReading::UtcTime: {
        const ULONGLONG now = clock.Now();
        FILETIME time{static_cast<DWORD>(now), static_cast<DWORD>(now >> 32)};
        return FileTimeToSystemTime(&time, &value.time) != 0;
    }
    case ZEL::ClockReading::TickCount:
        value.count = clock.Ticks();
        return true;
    default:
        return false;
    }
}
