// Timing lines of the mapped region's teardown: seconds since the module was loaded, the step, and the tick
// count. They go to a listener that the library's user installs; with none, nothing is written at all.
#pragma once

#include <windows.h>

namespace ZEL {

using RegionTraceListener = void (*)(const wchar_t* line);
// Installs the listener (null: none); the previous one is returned.
RegionTraceListener SetRegionTraceListener(RegionTraceListener listener);

void TraceRegionStep(const wchar_t* step);
// The step of closing a handle: "CloseHandle(<handle>) entered, tickCount=".
void TraceRegionClose(HANDLE handle);

} // namespace ZEL
