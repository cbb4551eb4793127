#include "host/vexil/clock/ClockImports.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/clock/ImportTable.h"
#include "host/vexil/clock/VirtualTimers.h"

namespace {

FILETIME AsFileTime(ULONGLONG units) {
    return FILETIME{DWORD(units), DWORD(units >> 32)};
}

void WINAPI HostGetSystemTimeAsFileTime(LPFILETIME time) {
    *time = AsFileTime(HostClock::Instance().Now());
}

void WINAPI HostGetSystemTime(LPSYSTEMTIME time) {
    FILETIME now = AsFileTime(HostClock::Instance().Now());
    FileTimeToSystemTime(&now, time);
}

void WINAPI HostGetLocalTime(LPSYSTEMTIME time) {
    SYSTEMTIME utc;
    HostGetSystemTime(&utc);
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, time);
}

DWORD WINAPI HostGetTickCount() {
    return static_cast<DWORD>(HostClock::Instance().Ticks());
}
ULONGLONG WINAPI HostGetTickCount64() {
    return HostClock::Instance().Ticks();
}

// The counter runs at 10 MHz.
BOOL WINAPI HostQueryPerformanceCounter(LARGE_INTEGER* counter) {
    counter->QuadPart = static_cast<LONGLONG>(HostClock::Instance().Counter());
    return TRUE;
}

BOOL WINAPI HostQueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    frequency->QuadPart = static_cast<LONGLONG>(HostClock::UnitsPerSecond);
    return TRUE;
}

void WINAPI HostSleep(DWORD milliseconds) {
    HostClock::Instance().Pass(ULONGLONG(milliseconds) * 10000);
}

UINT_PTR WINAPI HostSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    return VirtualTimers::Instance().Set(window, id, milliseconds, procedure);
}

BOOL WINAPI HostKillTimer(HWND window, UINT_PTR id) {
    return VirtualTimers::Instance().Kill(window, id);
}

template <class F> void* Address(F* function) {
    return reinterpret_cast<void*>(function);
}

} // namespace

int ServeHostClockTo(HMODULE module) {
    return RedirectImports(module,
                           {
                               {"GetLocalTime", Address(HostGetLocalTime)},
                               {"GetSystemTime", Address(HostGetSystemTime)},
                               {"GetSystemTimeAsFileTime", Address(HostGetSystemTimeAsFileTime)},
                               {"GetSystemTimePreciseAsFileTime", Address(HostGetSystemTimeAsFileTime)},
                               {"GetTickCount", Address(HostGetTickCount)},
                               {"GetTickCount64", Address(HostGetTickCount64)},
                               {"QueryPerformanceCounter", Address(HostQueryPerformanceCounter)},
                               {"QueryPerformanceFrequency", Address(HostQueryPerformanceFrequency)},
                               {"Sleep", Address(HostSleep)},
                               {"SetTimer", Address(HostSetTimer)},
                               {"KillTimer", Address(HostKillTimer)},
                           });
}
