// Timing lines of the mapped region's teardown, written through the trace stream to the host's trace sink:
// seconds since the module was loaded, the step, and the tick count.
#pragma once

#include <windows.h>

namespace ZEL {

void TraceRegionStep(const wchar_t* step);
// The step of closing a handle: "CloseHandle(<handle>) entered, tickCount=".
void TraceRegionClose(HANDLE handle);

} // namespace ZEL
