/*
 * Makes a loaded module tell time, sleep, set timers and post messages through the host.
 * ServeHostClockTo hands RedirectImports a table that pairs each Win32 name with a function of the
 * same signature. The clock readers and Sleep go to HostClock and the timer pair to VirtualTimers,
 * while the posting functions call the real API and then stir the clock. The redirection is aimed
 * at the given module's imports, so the Win32 calls made here still reach Windows.
 */
#include "host/vexil/clock/ClockImports.h"
#include "host/vexil/clock/CalendarFields.h"
#include "host/vexil/clock/HostClock.h"
#include "host/vexil/clock/ImportTable.h"
#include "host/vexil/clock/VirtualTimers.h"
#include "host/vexil/clock/ZoneOffset.h"

namespace {

// The first conversion keeps the low 32 bits and the shift supplies the high ones, as FILETIME
// stores them.
FILETIME AsFileTime(ULONGLONG units) {
    return FILETIME{DWORD(units), DWORD(units >> 32)};
}

void WINAPI HostGetSystemTimeAsFileTime(LPFILETIME time) {
    *time = AsFileTime(HostClock::Instance().Now());
}

// The module reads the clock several times a second; each reading keeps what it worked out for the day
// and the hour, so that the next works out only its time of day.
constinit CalendarFields universalCalendar;
constinit ZoneOffset localZone;

void WINAPI HostGetSystemTime(LPSYSTEMTIME time) {
    // Of leaves the caller's structure untouched when the time is beyond its range; its result
    // cannot be passed on, since GetSystemTime returns nothing.
    universalCalendar.Of(HostClock::Instance().Now(), *time);
}

void WINAPI HostGetLocalTime(LPSYSTEMTIME time) {
    localZone.ToLocal(HostClock::Instance().Now(), *time);
}

DWORD WINAPI HostGetTickCount() {
    // In virtual time Ticks itself moves the clock on by a millisecond, so a loop that polls for a
    // tick count to be reached does end. The cast wraps at 32 bits, as GetTickCount does.
    return static_cast<DWORD>(HostClock::Instance().Ticks());
}
ULONGLONG WINAPI HostGetTickCount64() {
    return HostClock::Instance().Ticks();
}

// The counter runs at 10 MHz.
BOOL WINAPI HostQueryPerformanceCounter(LARGE_INTEGER* counter) {
    // Each virtual reading also advances the clock by 10000 units, so two successive readings
    // differ by at least one millisecond.
    counter->QuadPart = static_cast<LONGLONG>(HostClock::Instance().Counter());
    return TRUE;
}

BOOL WINAPI HostQueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    // Must stay the unit of Counter, because callers divide a difference of counts by this
    // frequency.
    frequency->QuadPart = static_cast<LONGLONG>(HostClock::UnitsPerSecond);
    return TRUE;
}

void WINAPI HostSleep(DWORD milliseconds) {
    // In virtual time nothing blocks: Sleep(250) adds 2500000 units of 100 ns and returns.
    // Widening before the product matters, since 32 bits would overflow from 429497 ms on.
    HostClock::Instance().Pass(ULONGLONG(milliseconds) * 10000);
}

UINT_PTR WINAPI HostSetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure) {
    return VirtualTimers::Instance().Set(window, id, milliseconds, procedure);
}

BOOL WINAPI HostKillTimer(HWND window, UINT_PTR id) {
    return VirtualTimers::Instance().Kill(window, id);
}

// What the extension posts is handled before the virtual clock moves on.
template <class Result> Result Stirring(Result result) {
    // A failed post leaves no message to wait for, so only a success stirs the clock. The post has
    // already been made when this runs, as it is the argument.
    if (result)
        HostClock::Instance().Stir();
    return result;
}

BOOL WINAPI HostPostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Stirring(PostMessageW(window, message, wParam, lParam));
}
BOOL WINAPI HostPostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Stirring(PostMessageA(window, message, wParam, lParam));
}
BOOL WINAPI HostPostThreadMessageW(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
    return Stirring(PostThreadMessageW(thread, message, wParam, lParam));
}
BOOL WINAPI HostPostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam) {
    return Stirring(PostThreadMessageA(thread, message, wParam, lParam));
}
BOOL WINAPI HostSendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Stirring(SendNotifyMessageW(window, message, wParam, lParam));
}
void WINAPI HostPostQuitMessage(int exitCode) {
    PostQuitMessage(exitCode);
    // PostQuitMessage reports no result, so the clock is stirred unconditionally.
    HostClock::Instance().Stir();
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
                               {"PostMessageW", Address(HostPostMessageW)},
                               {"PostMessageA", Address(HostPostMessageA)},
                               {"PostThreadMessageW", Address(HostPostThreadMessageW)},
                               {"PostThreadMessageA", Address(HostPostThreadMessageA)},
                               {"SendNotifyMessageW", Address(HostSendNotifyMessageW)},
                               {"PostQuitMessage", Address(HostPostQuitMessage)},
                           });
}
