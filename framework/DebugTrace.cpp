/*
 * Passes texts to the host's trace sink, rewinds the module's trace stream, and measures times as
 * differences between tick counts.
 */
#include "framework/DebugTrace.h"
#include "framework/FrameworkAccess.h"
#include "framework/interfaces/ZELString.h"
#include "utility/Clock.h"
#include "utility/String.h"
#include "utility/TraceStream.h"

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

std::wostream& ZELDebugTraceReset() {
    std::wostream& stream = TraceStream();
    stream.clear();
    // The state is cleared first because seekp does nothing on a failed stream.
    stream.seekp(0);
    return stream;
}

wchar_t* ZELDebugTraceBuffer() {
    return TraceBuffer();
}

unsigned long ZELMillisecondsSinceLoad() {
    return TickCount() - TraceStartTick;
}

void ZELStopwatchStart() {
    stopwatchStart = TickCount();
}

unsigned long ZELStopwatchElapsed() {
    // Unsigned subtraction survives the wrap: from 0xFFFFFFF0 to 0x10 gives 32.
    return TickCount() - stopwatchStart;
}
