/*
 * Chooses the clock once, at construction; Read stays with it, so the difference of two readings
 * divided by countsPerSecond gives seconds.
 */
#include "utility/TickCounter.h"

#include "utility/Clock.h"

namespace ZEL {

TickCounter::TickCounter() {
    ClockValue frequency;
    highResolution = ReadClock(ClockReading::CounterFrequency, frequency) && frequency.count > 0;
    countsPerSecond = highResolution ? frequency.count : 1000;
}

unsigned long long TickCounter::Read() const {
    ClockValue value;
    ReadClock(highResolution ? ClockReading::CounterValue : ClockReading::TickCount, value);
    return value.count;
}

} // namespace ZEL
