#include "framework/DebugTrace.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/ZELString.h"
#include "utility/Clock.h"
#include "utility/String.h"

namespace {

unsigned long stopwatchStart;

unsigned long TickCount() {
    ZEL::ClockValue value;
    ZEL::ReadClock(ZEL::ClockReading::TickCount, value);
    return static_cast<unsigned long>(value.count);
}

} // namespace

void ZELDebugTrace(const wchar_t* text) {
    if (IKYRTraceSink* sink = KYRGetTraceSink()) {
        ZEL::String trace(text);
        sink->Trace(trace.Interface());
    }
}

void ZELStopwatchStart() {
    stopwatchStart = TickCount();
}

unsigned long ZELStopwatchElapsed() {
    return TickCount() - stopwatchStart;
}
