/*
 * Builds a line for a teardown step and hands it to the installed listener; with none installed,
 * no text is formatted.
 */
#include "storage/RegionTrace.h"

#include "utility/TraceStream.h"

#include <atomic>
#include <iomanip>
#include <sstream>

namespace ZEL {

namespace {

std::atomic<RegionTraceListener> listening{nullptr};

template <class Step> void Trace(Step&& step) {
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces the
    // listener meanwhile.
    RegionTraceListener listener = listening.load();
    if (listener == nullptr) {
        return;
    }
    std::wostringstream line;
    // A difference of 1500 ticks prints as 1.5, padded to seven characters.
    line << std::setw(7) << double(GetTickCount() - TraceStartTick) / 1000 << L": ";
    step(line);
    line << GetTickCount() << L'\n';
    listener(line.str().c_str());
}

} // namespace

RegionTraceListener SetRegionTraceListener(RegionTraceListener listener) {
    return listening.exchange(listener);
}

void TraceRegionStep(const wchar_t* step) {
    Trace([step](std::wostream& line) { line << step; });
}

void TraceRegionClose(HANDLE handle) {
    Trace([handle](std::wostream& line) {
        line << L"CloseHandle(" << static_cast<const void*>(handle) << L") entered, tickCount=";
    });
}

} // namespace ZEL
