#include "storage/RegionTrace.h"

#include "framework/DebugTrace.h"
#include "utility/TraceStream.h"

#include <iomanip>

namespace ZEL {

namespace {

std::wostream& BeginLine() {
    DWORD now = GetTickCount();
    return ZELDebugTraceReset() << std::setw(7) << double(now - TraceStartTick) / 1000 << L": ";
}

void EndLine(std::wostream& line) {
    line << GetTickCount() << std::endl << std::ends;
    ZELDebugTrace(ZELDebugTraceBuffer());
}

} // namespace

void TraceRegionStep(const wchar_t* step) {
    EndLine(BeginLine() << step);
}

void TraceRegionClose(HANDLE handle) {
    EndLine(BeginLine() << L"CloseHandle(" << static_cast<const void*>(handle) << L") entered, tickCount=");
}

} // namespace ZEL
