// The one place where the library reads the system clock.
//
// Every reading of the wall clock and of the tick counters goes through the process-wide clock function.
// By default it asks Windows directly; a test installs a clock of its own, and a host can redirect the
// module's imports of the Windows clock functions.
#pragma once

#include <windows.h>

namespace ZEL {

enum class ClockReading {
    LocalTime,        // the local wall clock, into value.time
    UtcTime,          // the UTC wall clock, into value.time
    TickCount,        // milliseconds since the system started, into value.count
    CounterFrequency, // counts per second of the high-resolution counter, into value.count
    CounterValue,     // the high-resolution counter, into value.count
};

struct ClockValue {
    SYSTEMTIME time{};
    unsigned long long count = 0;
};

// Fills value with one reading; false when the reading is not available.
using ClockFunction = bool (*)(ClockReading reading, ClockValue& value);

// The readings of Windows itself.
bool SystemClock(ClockReading reading, ClockValue& value);

// Installs a clock function (null: the system clock) and returns the one it replaces.
ClockFunction SetClockFunction(ClockFunction clock);

// One reading through the installed clock function.
bool ReadClock(ClockReading reading, ClockValue& value);

} // namespace ZEL
