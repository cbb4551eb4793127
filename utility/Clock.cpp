/*
 * Sends clock readings through one replaceable function pointer, which starts at SystemClock;
 * ReadClock hands its arguments and the answer on unchanged.
 */
#include "utility/Clock.h"

namespace ZEL {

namespace {
ClockFunction installedClock = SystemClock;
} // namespace

bool SystemClock(ClockReading reading, ClockValue& value) {
    LARGE_INTEGER number{};
    switch (reading) {
    case ClockReading::LocalTime:
        GetLocalTime(&value.time);
        return true;
    case ClockReading::UtcTime:
        GetSystemTime(&value.time);
        return true;
    case ClockReading::TickCount:
        // This 32-bit count wraps to 0 after about 49.7 days, although value.count is 64 bits
        // wide.
        value.count = GetTickCount();
        return true;
    case ClockReading::CounterFrequency:
        // A zero frequency counts as unavailable, so a successful reading can serve as a divisor.
        if (!QueryPerformanceFrequency(&number) || number.QuadPart <= 0)
            return false;
        value.count = static_cast<unsigned long long>(number.QuadPart);
        return true;
    case ClockReading::CounterValue:
        if (!QueryPerformanceCounter(&number))
            return false;
        value.count = static_cast<unsigned long long>(number.QuadPart);
        return true;
    }
    return false;
}

ClockFunction SetClockFunction(ClockFunction clock) {
    ClockFunction previous = installedClock;
    // Null is replaced here, so the pointer is never null and ReadClock calls it without a check.
    installedClock = clock ? clock : SystemClock;
    return previous;
}

bool ReadClock(ClockReading reading, ClockValue& value) {
    return installedClock(reading, value);
}

} // namespace ZEL
